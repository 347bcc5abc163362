#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Orv::Engine {
class Animator;
class GameObject;
}  // namespace Orv::Engine

namespace Orv::Rpg {

class AbilityItemAttribute;
class AbilitySlot;
class AreaPoints;
class ProjectileAbilityItemAttribute;
class UnitStats;

// What abilities and statuses ask of the battle arena a unit fights in. The battle library's
// arena implements it.
class IBattleArena {
 public:
  virtual ~IBattleArena() = default;
  // A boss battle, which cannot be fled.
  virtual bool IsBoss() const = 0;
  // Switches the battle straight to flight.
  virtual void Flee() = 0;
  // A new battler (a summon) joins the side its tag names and takes a free spot.
  virtual void AddBattler(Engine::GameObject& battler) = 0;
};

// A hero or enemy as a battler: the component the battle library's unit controller derives
// from. Abilities drive their owner and targets through it and statuses keep their caster as a
// handle to it, so the RPG core needs nothing of the battle library itself.
class IBattleUnit : public Engine::Component {
 public:
  // The sibling parts of the unit; any may be missing.
  virtual UnitStats* GetUnitStats() const = 0;
  virtual AreaPoints* GetAreaPoints() const = 0;
  virtual Engine::Animator* GetAnimator() const = 0;
  // The arena while the unit is in a battle, else nullptr.
  virtual IBattleArena* GetBattleArena() const = 0;

  // One hit of an ability on this unit, from `owner`: the stat formula, dispels, auto-raise,
  // hit reaction, status rolls and counter.
  virtual void ApplyAbility(const AbilitySlot& abilitySlot, IBattleUnit& owner, bool showCombatText) = 0;
  // The ability's visual effects on the targets (skipping targets that are gone).
  virtual void ShowFx(const AbilityItemAttribute& ability, const std::vector<IBattleUnit*>& targets) = 0;
  // A copy of the projectile template launched from this unit's body anchor at the target.
  virtual void ShowProjectile(const ProjectileAbilityItemAttribute& ability, const std::string& projectile,
                              IBattleUnit& target) = 0;
  // A boss's next form (its next phase), or nullptr; a steal empties the steal slot of every
  // later form too.
  virtual Engine::GameObject* GetNextPhase() const = 0;
};

using BattleUnitList = std::vector<IBattleUnit*>;

}  // namespace Orv::Rpg
