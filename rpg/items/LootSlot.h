#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Assets.h"
#include "framework/core/IWeightedItem.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/Item.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Rpg {

// The terms of one loot roll.
struct LootInfo {
  bool reroll = true;  // false: equipment stays common at level 1 with its main enchantments only
  bool useFloorLevel = true;  // the base level is the level root's floor level, else `level`
  int32_t level = 1;
  InventorySlotQuality minimumQuality = InventorySlotQuality::common;
  InventorySlotQuality maximumQuality = InventorySlotQuality::legendary;

  template <class V>
  void Fields(V& v) {
    v("reroll", reroll);
    v("useFloorLevel", useFloorLevel);
    Engine::RangedField(v, "level", level, kItemLevelRange);
    v("minimumQuality", minimumQuality);
    v("maximumQuality", maximumQuality);
  }
};

// The weights of the loot rolls.
struct LootValues {
  static constexpr float equipT1Chance = 40;  // common
  static constexpr float equipT2Chance = 35;  // rare
  static constexpr float equipT3Chance = 20;  // epic
  static constexpr float equipT4Chance = 4;   // legendary
  static constexpr float equipT5Chance = 1;   // divine
  // Level weights. The entry one level below the base takes lvlm2Chance and the one two below
  // lvlm1Chance; the enchantment levels pair em2Chance and em1Chance the same way.
  static constexpr float lvlm2Chance = 1;
  static constexpr float lvlm1Chance = 20;
  static constexpr float lvl0Chance = 74;
  static constexpr float lvla1Chance = 5;
  static constexpr float lvla2Chance = 0;
  static constexpr float em2Chance = 1;
  static constexpr float em1Chance = 16;
  static constexpr float e0Chance = 66;
  static constexpr float ea1Chance = 16;
  static constexpr float ea2Chance = 1;
  // Quality weight added per point of party luck.
  static constexpr float T2luck = 0.15f;
  static constexpr float T3luck = 0.175f;
  static constexpr float T4luck = 0.2f;
  static constexpr float T5luck = 0.2f;
};

// One weighted entry of a loot list; also the one way concrete loot is made (GetTreasure).
class LootSlot : public Common::IWeightedItem {
 public:
  Engine::AssetRef<Item> treasure;
  float chance = 100.0f;  // the weight in a pick, the percent chance in a drop or steal roll

  LootSlot() = default;
  explicit LootSlot(const Item* item, float chance = 100.0f);

  float GetChance() const override { return chance; }
  bool IsValid() const { return treasure.Get() != nullptr; }

  // A new owned piece of `treasure` within the terms: equipment gets its quality, level and
  // random enchantments (with `reroll`) and always its main ones; an unidentified piece a seed,
  // a quality within its own bounds and the base level; anything else is one at level 1.
  // Without an item the slot has none.
  static InventorySlotPtr GetTreasure(const LootInfo& lootInfo, const Item* treasure);

  // A quality between the bounds, tilted by the party's luck. `unique` is never rolled.
  static InventorySlotQuality RollQuality(InventorySlotQuality minimumQuality, InventorySlotQuality maximumQuality);
  // The weights of common to divine for the bounds and a luck; none below 0.
  static std::array<float, 5> QualityWeights(InventorySlotQuality minimumQuality, InventorySlotQuality maximumQuality,
                                             float luck);
  static int32_t RollLevel(int32_t level);
  static int32_t RollEnchantmentLevel(int32_t level, int32_t enchMaxLevel, int32_t equipMaxLevel);
  // A new list of random enchantments by quality (rare 1 ... divine 4) from the equipment's
  // table. A roll that finds no table or an empty one adds nothing.
  static void AddEnchantments(InventorySlot& slot);
  // Appends the equipment's fixed enchantments at max(1, level x their maximum / 6).
  static void AddMainEnchantments(InventorySlot& slot);

  // The party's luck as the rolls read it; 0 without a party.
  static float PartyLuck();
  // The base level of the terms: the level root's floor level, or `level` without a root.
  static int32_t BaseLevel(const LootInfo& lootInfo);

  template <class V>
  void Fields(V& v) {
    v("treasure", treasure);
    v("chance", chance);
  }
};

// A shared loot list (data asset "LootTableData").
class LootTableData : public Engine::Asset {
 public:
  std::vector<Engine::AssetRef<Item>> editor_items;  // an authoring aid; no rule reads it
  std::vector<LootSlot> loot;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("editor_items", editor_items);
    v("loot", loot);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
