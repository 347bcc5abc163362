#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rpg/items/ItemAttribute.h"
#include "rpg/units/StatChange.h"
#include "rpg/units/StatusEffect.h"

namespace Orv::Rpg {

// The tuning of a status effect carried by an item. No battle rule reads it: statuses in battle
// always come from StatusEffect assets.
class StatusEffectItemAttribute : public ItemAttribute {
 public:
  float minDuration = 4.0f;
  float maxDuration = 4.0f;
  float durationDispellChance = 100.0f;
  float baseSlipDmg = 0.0f;
  float atkStatMultSlipDmg = 0.0f;
  float magStatMultSlipDmg = 0.0f;
  bool isHeal = false;
  bool dispellOnAttack = false;
  bool dispellOnMagic = false;
  int32_t priority = 1;
  int32_t stackLimit = 1;
  StatusEffectCategory statusEffectCategory = StatusEffectCategory::nerf;
  StatusEffectType statusType = StatusEffectType::magic;
  StatusEffectTick statusTick = StatusEffectTick::unitTurn;
  std::vector<StatSlot> statSlots;
  StatChange statChange;
  std::string fx;
  AreaPointsLocation location = AreaPointsLocation::top;

  std::string GetItemAttributeName() const override { return "Status Effect"; }

  template <class V>
  void Fields(V& v) {
    ItemAttribute::Fields(v);
    v("minDuration", minDuration);
    v("maxDuration", maxDuration);
    v("durationDispellChance", durationDispellChance);
    v("baseSlipDmg", baseSlipDmg);
    v("atkStatMultSlipDmg", atkStatMultSlipDmg);
    v("magStatMultSlipDmg", magStatMultSlipDmg);
    v("isHeal", isHeal);
    v("dispellOnAttack", dispellOnAttack);
    v("dispellOnMagic", dispellOnMagic);
    v("priority", priority);
    v("stackLimit", stackLimit);
    v("statusEffectCategory", statusEffectCategory);
    v("statusType", statusType);
    v("statusTick", statusTick);
    v("statSlots", statSlots);
    v("statChange", statChange);
    v("fx", fx);
    v("location", location);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
