#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "framework/core/IWeightedItem.h"
#include "framework/text/LocalizedText.h"
#include "rpg/data/RuleLimits.h"
#include "rpg/units/StatSlot.h"

namespace Orv::Rpg {

// A stat bonus that an equipment piece carries at a level. Its id is the asset's name.
class Enchantment : public Engine::Asset {
 public:
  Common::LocalizedText prefix;
  Common::LocalizedText suffix;
  StatSlot statSlot;
  int32_t maxLevel = 50;  // the highest level a roll may give it

  const std::string& id() const { return name; }

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("prefix", prefix);
    v("suffix", suffix);
    v("statSlot", statSlot);
    Engine::RangedField(v, "maxLevel", maxLevel, kItemLevelRange);
  }
  ORV_ASSET_FIELDS()
};

// An enchantment on an owned piece, at a level.
struct EnchantmentSlot {
  Engine::AssetRef<Enchantment> enchantment;
  int32_t level = 1;

  template <class V>
  void Fields(V& v) {
    v("enchantment", enchantment);
    // A roll scaled by no equipment maximum gives 0.
    Engine::RangedField(v, "level", level, Engine::Range{0, kMaxItemLevel});
  }
};

// One weighted entry of an enchantment table.
class EnchantmentChance : public Common::IWeightedItem {
 public:
  Engine::AssetRef<Enchantment> enchantment;
  float chance = 100.0f;

  float GetChance() const override { return chance; }
  template <class V>
  void Fields(V& v) {
    v("enchantment", enchantment);
    v("chance", chance);
  }
};

// The weighted list that random enchantments of a piece are rolled from.
class EnchantmentTable : public Engine::Asset {
 public:
  std::vector<EnchantmentChance> enchantmentChances;

  // One pick, each entry by its chance over the sum of the chances; nullptr for an empty table.
  const Enchantment* RollEnchantment() const;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("enchantmentChances", enchantmentChances);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
