#pragma once
#include <cstdint>
#include <vector>

#include "rpg/items/AbilitySlot.h"
#include "rpg/items/ItemAttribute.h"
#include "rpg/units/StatChange.h"

namespace Orv::Rpg {

// The passive effect of a tech item: stats, abilities taught, abilities replaced.
class PassiveItemAttribute : public ItemAttribute {
 public:
  std::vector<StatSlot> statSlots;
  std::vector<Engine::AssetRef<Item>> abilityLearn;
  std::vector<AbilitySwap> abilitySwaps;

  std::string GetItemAttributeName() const override { return "Passive Status"; }

  // A fresh record of every stat slot at `level`.
  StatChange GetStatChange(int32_t level) const;
  // One slot per taught ability, each at level 1 whatever the tech's level.
  std::vector<AbilitySlot> GetAbilityLearns(int32_t level) const;

  template <class V>
  void Fields(V& v) {
    ItemAttribute::Fields(v);
    v("statSlots", statSlots);
    v("abilityLearn", abilityLearn);
    v("abilitySwaps", abilitySwaps);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
