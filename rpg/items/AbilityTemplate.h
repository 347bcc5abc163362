/*
 * Defines a flat ability record and the asset that wraps it, both as plain data whose Fields
 * methods hand each member to a visitor under a text key.
 */
#pragma once
#include <vector>

#include "engine/core/Assets.h"
#include "rpg/items/AbilityEnums.h"
#include "rpg/units/StatusEffect.h"

namespace Orv::Rpg {

// The flat record of the older ability form; no rule reads it.
struct Ability {
  // These initial values are what a fresh record holds: no amounts or percentages, one repeat, and
  // an attack aimed at an enemy.
  float baseValue = 0.0f;
  float atkStatMultiplier = 0.0f;
  float magStatMultiplier = 0.0f;
  float percValue = 0.0f;
  float variance = 1.0f;
  bool isHeal = false;
  DispellType dispellType = DispellType::none;
  float baseValueMP = 0.0f;
  float percValueMP = 0.0f;
  int32_t numRepeat = 1;
  TargetType targetType = TargetType::enemy;
  AbilityType abilityType = AbilityType::attack;
  ElementType elementType = ElementType::none;
  AnimationType animationType = AnimationType::attack;
  RangeType rangeType = RangeType::ranged;
  AbilityCategory category = AbilityCategory::none;
  std::vector<StatusEffectChance> statusEffectChances;

  // The keys are separate from the member names, so renaming a member alone leaves its key as it
  // was. A new member needs a line here to reach the visitor.
  template <class V>
  void Fields(V& v) {
    v("baseValue", baseValue);
    v("atkStatMultiplier", atkStatMultiplier);
    v("magStatMultiplier", magStatMultiplier);
    v("percValue", percValue);
    v("variance", variance);
    v("isHeal", isHeal);
    v("dispellType", dispellType);
    v("baseValueMP", baseValueMP);
    v("percValueMP", percValueMP);
    v("numRepeat", numRepeat);
    v("targetType", targetType);
    v("abilityType", abilityType);
    v("elementType", elementType);
    v("animationType", animationType);
    v("rangeType", rangeType);
    v("category", category);
    v("statusEffectChances", statusEffectChances);
  }
};

// A data asset holding one older-form ability record; no rule reads it.
class AbilityTemplate : public Engine::Asset {
 public:
  Ability ability;

  // The base asset's fields are visited first, then the whole record goes under one key instead of
  // being spread among them.
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("ability", ability);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
