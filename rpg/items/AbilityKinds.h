#pragma once
#include <string>
#include <vector>

#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/units/StatChange.h"
#include "rpg/units/StatSlot.h"

namespace Orv::Rpg {

// The concrete ability kinds. Every ability item carries exactly one; the battle drives each
// through the same steps, so a kind only overrides the steps that make it what it is. Kinds
// without fields of their own read and write the base's.

// The base of the kinds that can be used; only the consumable and move kinds cannot.
class UsableAbilityItemAttribute : public AbilityItemAttribute {
 public:
  bool Usable(UnitStats*, const std::vector<UnitStats*>&) const override { return true; }
};

// Differs from the base only by being usable.
class AreaAbilityItemAttribute : public UsableAbilityItemAttribute {
 public:
  std::string GetItemAttributeName() const override { return "Area of Effect"; }
  ORV_ASSET_FIELDS()
};

// Items and bombs used as abilities: the base behaviour.
class ConsumableAbilityItemAttribute : public AbilityItemAttribute {
 public:
  std::string GetItemAttributeName() const override { return "Consumable"; }
  ORV_ASSET_FIELDS()
};

// Applies the ability, then changes each target's base stats for good.
class ConsumableStatChangeItemAttribute : public UsableAbilityItemAttribute {
 public:
  std::vector<StatSlot> statSlots;  // no rule reads it
  StatChange statChange;

  std::string GetItemAttributeName() const override { return "Consumable Stat Change"; }
  void Calculate(const AbilitySlot& abilitySlot, IBattleUnit& owner, const BattleUnitList& targets,
                 bool showCombatText) const override;
  template <class V>
  void Fields(V& v) {
    AbilityItemAttribute::Fields(v);
    v("statSlots", statSlots);
    v("statChange", statChange);
  }
  ORV_ASSET_FIELDS()
};

// Shows its effects, then the owner's side flees when its roll comes up; never in a boss battle.
class FleeAbilityItemAttribute : public UsableAbilityItemAttribute {
 public:
  std::string GetItemAttributeName() const override { return "Flee"; }
  void Execute(IBattleUnit& owner, const BattleUnitList& targets) const override;
  void Flee(IBattleUnit& owner) const;
  // False without a roll or a text in a boss battle or outside a battle; else the owner's roll.
  bool CalculateFleeChance(IBattleUnit& owner) const;
  ORV_ASSET_FIELDS()
};

// A movement ability: the base behaviour; its fields are carried for the data.
class MoveAbilityItemAttribute : public AbilityItemAttribute {
 public:
  float distance = 5.0f;
  float speed = 12.0f;
  bool blink = false;

  std::string GetItemAttributeName() const override { return "Move"; }
  template <class V>
  void Fields(V& v) {
    AbilityItemAttribute::Fields(v);
    v("distance", distance);
    v("speed", speed);
    v("blink", blink);
  }
  ORV_ASSET_FIELDS()
};

// Launches a projectile at the first target instead of showing the effects; the projectile
// shows them where it lands (Projectile).
class ProjectileAbilityItemAttribute : public UsableAbilityItemAttribute {
 public:
  std::string projectile;     // template of an object with a Projectile
  float speed = 9.0f;         // units per second
  float rotateSpeed = 200.0f;  // degrees per physics step
  float deathTimer = 3.0f;    // seconds it lives
  bool homing = true;         // no rule reads it

  std::string GetItemAttributeName() const override { return "Projectile"; }
  void Execute(IBattleUnit& owner, const BattleUnitList& targets) const override;
  template <class V>
  void Fields(V& v) {
    AbilityItemAttribute::Fields(v);
    v("projectile", projectile);
    v("speed", speed);
    v("rotateSpeed", rotateSpeed);
    v("deathTimer", deathTimer);
    v("homing", homing);
  }
  ORV_ASSET_FIELDS()
};

// Differs from the base only by being usable.
class QuickCastAbilityItemAttribute : public UsableAbilityItemAttribute {
 public:
  std::string GetItemAttributeName() const override { return "Quick Cast"; }
  ORV_ASSET_FIELDS()
};

// Applies the ability, then refunds every target's tech tree.
class ResetTechAbilityItemAttribute : public UsableAbilityItemAttribute {
 public:
  std::string GetItemAttributeName() const override { return "Reset Tech"; }
  void Calculate(const AbilitySlot& abilitySlot, IBattleUnit& owner, const BattleUnitList& targets,
                 bool showCombatText) const override;
  ORV_ASSET_FIELDS()
};

// Shows its effects, then tries to steal each target's steal slot into the party inventory.
class StealAbilityItemAttribute : public UsableAbilityItemAttribute {
 public:
  std::string GetItemAttributeName() const override { return "Steal"; }
  void Execute(IBattleUnit& owner, const BattleUnitList& targets) const override;
  // One try: "No item to steal!" without a steal slot; else a roll of the slot's chance plus the
  // HP the target has lost (in percent) plus the owner's luck. A piece the party's bag refuses
  // stays with the target and the player is told.
  void Steal(IBattleUnit& owner, IBattleUnit& target) const;
  ORV_ASSET_FIELDS()
};

// Shows its effects, then a new battler joins the owner's battle.
class SummonAbilityItemAttribute : public UsableAbilityItemAttribute {
 public:
  std::string summon;  // template of a battler

  std::string GetItemAttributeName() const override { return "Summon"; }
  void Execute(IBattleUnit& owner, const BattleUnitList& targets) const override;
  template <class V>
  void Fields(V& v) {
    AbilityItemAttribute::Fields(v);
    v("summon", summon);
  }
  ORV_ASSET_FIELDS()
};

// Registers the ten kinds under their class names.
void RegisterAbilityKinds();

}  // namespace Orv::Rpg
