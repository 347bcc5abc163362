#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "rpg/items/AbilitySlot.h"

namespace Orv::Rpg {

class AbilityItemAttribute;
class Item;
class ItemTarget;
class ItemTargetWeight;
class UnitAbilities;
class UnitBattleController;
class UnitStats;

using BattlerList = std::vector<Engine::Handle<UnitBattleController>>;
using ItemTargetPtr = std::shared_ptr<ItemTarget>;

// Decides what a battler does when its turn comes without the player: every hero and enemy
// carries one of this family beside its UnitBattleController. The base gives the shared
// targeting rules and a default attack on automatic targets; subclasses give their own choice.
// "Living" is UnitStats::IsDead false; the sides are the controller's allies (itself included)
// and enemies, in arena order, dead units included. The slot forms answer nullopt ("nothing")
// where the ability forms answer an empty list. Only used in a battle: outside one the unit has
// no sides and every rule finds no target.
class UnitBattleAI : public Engine::Component {
 public:
  Engine::Handle<UnitAbilities> unitAbilities;
  Engine::Handle<UnitBattleController> unit;
  int32_t turnCounter = 0;  // 0 after ResetAI, +1 at every entry into the choose state

  UnitBattleAI() { DoesNotStep(); }
  ~UnitBattleAI() override;
  // Calls Initialize once the component is created.
  void Awake() override;

  // Caches the sibling abilities and controller.
  virtual void Initialize();
  virtual void ResetAI();
  // The AI's choice. Base: the default attack on its automatic targets.
  virtual ItemTargetPtr GetItemTarget();
  // Called when the chosen action fires (on the cast event). Base: nothing.
  virtual void ExecuteItemTarget(const ItemTarget& itemTarget);
  // The special abilities the bestiary shows for this unit. Base: none.
  virtual std::vector<const Item*> GetAbilities();

  void IncrementTurnCounter() { ++turnCounter; }
  // GetItemTarget, replaced by the default attack on its automatic targets when the unit
  // cannot cast the choice now (silence, costs).
  ItemTargetPtr GetValidItemTarget();

  // Automatic targets by the ability's target type (a slot without an ability has none).
  BattlerList GetAutoTargets(const AbilityItemAttribute& ability);
  std::optional<BattlerList> GetAutoTargets(const AbilitySlot& abilitySlot);
  BattlerList GetLowestHpTarget(const AbilityItemAttribute& ability);
  std::optional<BattlerList> GetLowestHpTarget(const AbilitySlot& abilitySlot);
  // Targets for the next execution of a repeating ability.
  BattlerList GetRepeatTargets(const AbilityItemAttribute& ability, const BattlerList& previous);
  // A confused unit's action: the default attack on one unit drawn from both sides.
  ItemTargetPtr GetConfuseItemTarget();
  BattlerList GetConfuseTarget();
  // Shuffles `slots` in place; the first slot that has automatic targets, else null.
  ItemTargetPtr GetValidRandomAbility(std::vector<AbilitySlot>& slots);
  std::shared_ptr<ItemTargetWeight> CreateItemTargetWeight(const AbilitySlot& abilitySlot, float chance);
  // Before every execution: drops dead targets (living ones for abilities aimed at the dead, and
  // destroyed ones always); a single-target ability keeps one random survivor or takes its
  // automatic targets. No list counts as an empty one.
  void CleanupItemTarget(ItemTarget& itemTarget);
  // The ability on own-side (Buff) or opposing (Nerf) units that still lack one of its
  // statuses, cleaned up; null when no target is left.
  ItemTargetPtr Buff(const AbilitySlot& abilitySlot);
  ItemTargetPtr Nerf(const AbilitySlot& abilitySlot);

  // A new list of one random element (empty for an empty list).
  static BattlerList PickOne(const BattlerList& list);
  // A new list of the living element with the lowest HP (the first on a tie), or empty.
  static BattlerList PickLowestHpOne(const BattlerList& list);

  static bool IsLiving(const Engine::Handle<UnitBattleController>& battler);

 protected:
  // The controller and abilities, fetched again when the cache is empty (a component added
  // before its siblings).
  UnitBattleController* Unit();
  UnitAbilities* Abilities();
  UnitStats* Stats();
  // The unit's default attack; an empty slot when the unit has no ability list.
  const AbilitySlot& DefaultAttack();
  // A new ItemTarget of the slot on its automatic targets.
  ItemTargetPtr CastOnAutoTargets(const AbilitySlot& abilitySlot);
  BattlerList OwnSide();
  BattlerList Opponents();

 private:
  AbilitySlot m_noAttack;
  ItemTargetPtr SelectWithoutStatus(const AbilitySlot& abilitySlot, const BattlerList& side);
};

}  // namespace Orv::Rpg
