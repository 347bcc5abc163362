/*
 * Decides which ability a unit uses and on whom; the base choice is the default attack on
 * automatic targets. Derived AIs override GetItemTarget, and GetValidItemTarget wraps that choice
 * and swaps it for the default attack when the unit cannot cast it. Target picking copies the
 * unit's allies or enemies, filters them by living or fallen, and may narrow them to one by roll
 * or lowest HP. The ability overloads answer "nobody" with an empty list, while the slot overloads
 * answer with no list at all.
 */
#include "battle/ai/UnitBattleAI.h"

#include <algorithm>

#include "battle/unit/ItemTarget.h"
#include "battle/unit/UnitBattleController.h"
#include "framework/core/Tools.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Common::Tools;

namespace {

// Null stands both for a battler that is gone and for one without stats, so either kind fails the
// living test and the fallen test alike.
UnitStats* StatsOf(const Engine::Handle<UnitBattleController>& battler) {
  UnitBattleController* controller = battler.Get();
  return controller ? controller->GetUnitStats() : nullptr;
}

// Dead, and still there to be raised (a destroyed battler is neither living nor dead).
bool IsFallen(const Engine::Handle<UnitBattleController>& battler) {
  UnitStats* stats = StatsOf(battler);
  return stats && stats->IsDead();
}

template <class Keep>
BattlerList Filter(const BattlerList& list, Keep keep) {
  // Builds a new list in the same order, leaving the source untouched.
  BattlerList out;
  for (const auto& battler : list)
    if (keep(battler)) out.push_back(battler);
  return out;
}

BattlerList Living(const BattlerList& list) { return Filter(list, UnitBattleAI::IsLiving); }
BattlerList Fallen(const BattlerList& list) { return Filter(list, IsFallen); }

// The slot forms' "nothing" for no target.
std::optional<BattlerList> OrNothing(BattlerList list) {
  if (list.empty()) return std::nullopt;
  return list;
}

}  // namespace

UnitBattleAI::~UnitBattleAI() = default;

void UnitBattleAI::Awake() { Initialize(); }

// A handle may stay empty if its component is not there yet; Unit and Abilities look it up again
// on use.
void UnitBattleAI::Initialize() {
  unitAbilities = GetComponent<UnitAbilities>();
  unit = GetComponent<UnitBattleController>();
}

// Only the turn counter is reset here; counters held by derived AIs are not touched.
void UnitBattleAI::ResetAI() { turnCounter = 0; }

ItemTargetPtr UnitBattleAI::GetItemTarget() { return CastOnAutoTargets(DefaultAttack()); }

void UnitBattleAI::ExecuteItemTarget(const ItemTarget&) {}

std::vector<const Item*> UnitBattleAI::GetAbilities() { return {}; }

ItemTargetPtr UnitBattleAI::GetValidItemTarget() {
  // Asked for exactly once, since a derived choice can move counters and draw rolls.
  ItemTargetPtr choice = GetItemTarget();
  UnitBattleController* self = Unit();
  // Without a battle controller there is nothing to ask, so any non-null choice is accepted. The
  // replacement below is not put through CanCast; it is non-null, though it may carry no targets.
  if (choice && (!self || self->CanCast(choice->abilitySlot))) return choice;
  return CastOnAutoTargets(DefaultAttack());
}

bool UnitBattleAI::IsLiving(const Engine::Handle<UnitBattleController>& battler) {
  UnitStats* stats = StatsOf(battler);
  return stats && !stats->IsDead();
}

UnitBattleController* UnitBattleAI::Unit() {
  if (!unit) unit = GetComponent<UnitBattleController>();
  return unit.Get();
}

UnitAbilities* UnitBattleAI::Abilities() {
  if (!unitAbilities) unitAbilities = GetComponent<UnitAbilities>();
  return unitAbilities.Get();
}

UnitStats* UnitBattleAI::Stats() {
  UnitBattleController* self = Unit();
  return self ? self->GetUnitStats() : GetComponent<UnitStats>();
}

const AbilitySlot& UnitBattleAI::DefaultAttack() {
  UnitAbilities* abilities = Abilities();
  // The fallback is a member because a reference is returned; a temporary slot would be gone
  // before the caller could read it.
  return abilities ? abilities->GetDefaultAttack() : m_noAttack;
}

BattlerList UnitBattleAI::OwnSide() {
  UnitBattleController* self = Unit();
  const BattlerList* side = self ? self->allies() : nullptr;
  // Returned by value, so callers can filter or extend the list without changing the battle's own.
  return side ? *side : BattlerList{};
}

BattlerList UnitBattleAI::Opponents() {
  UnitBattleController* self = Unit();
  const BattlerList* side = self ? self->enemies() : nullptr;
  return side ? *side : BattlerList{};
}

ItemTargetPtr UnitBattleAI::CastOnAutoTargets(const AbilitySlot& abilitySlot) {
  // The action is non-null even when the slot has no ability or nobody can be targeted; callers
  // that need a target must look at the target list.
  return std::make_shared<ItemTarget>(abilitySlot, GetAutoTargets(abilitySlot));
}

BattlerList UnitBattleAI::PickOne(const BattlerList& list) {
  if (list.empty()) return {};
  return {Tools::Roll(list)};
}

BattlerList UnitBattleAI::PickLowestHpOne(const BattlerList& list) {
  Engine::Handle<UnitBattleController> lowest;
  float lowestHp = 0.0f;
  for (const auto& battler : list) {
    if (!IsLiving(battler)) continue;
    // The living test above has already proved that the stats exist, so the pointer needs no
    // second check.
    const float hp = StatsOf(battler)->GetHp();
    // The first living battler is taken whatever its HP, so the starting value of 0 is not
    // compared. After that only a strictly lower HP replaces it: with 40, 15 and 15 the second is
    // chosen.
    if (!lowest || hp < lowestHp) {
      lowest = battler;
      lowestHp = hp;
    }
  }
  if (!lowest) return {};
  return {lowest};
}

BattlerList UnitBattleAI::GetAutoTargets(const AbilityItemAttribute& ability) {
  switch (ability.targetType) {
    case TargetType::user: {
      UnitBattleController* self = Unit();
      if (!self) return {};
      return {Engine::Handle<UnitBattleController>(self)};
    }
    // The plain and random forms draw alike here; they differ in GetRepeatTargets, where the plain
    // form keeps its earlier target and the random form draws anew.
    case TargetType::ally:
    case TargetType::randomAlly:
      return PickOne(Living(OwnSide()));
    case TargetType::enemy:
    case TargetType::randomEnemy:
      return PickOne(Living(Opponents()));
    case TargetType::allAllies:
      return Living(OwnSide());
    case TargetType::allEnemies:
      return Living(Opponents());
    case TargetType::allyDead:
      return PickOne(Fallen(OwnSide()));
    case TargetType::allAlliesDead:
      return Fallen(OwnSide());
    case TargetType::all: {
      // Living allies come first and living opponents after them, each side in its own order.
      BattlerList targets = Living(OwnSide());
      BattlerList opponents = Living(Opponents());
      targets.insert(targets.end(), opponents.begin(), opponents.end());
      return targets;
    }
  }
  return {};
}

std::optional<BattlerList> UnitBattleAI::GetAutoTargets(const AbilitySlot& abilitySlot) {
  const AbilityItemAttribute* ability = abilitySlot.ability();
  // No ability and no eligible target give the same answer, so a caller cannot tell them apart
  // from the result.
  if (!ability) return std::nullopt;
  return OrNothing(GetAutoTargets(*ability));
}

BattlerList UnitBattleAI::GetLowestHpTarget(const AbilityItemAttribute& ability) {
  switch (ability.targetType) {
    case TargetType::ally:
    case TargetType::randomAlly:
      return PickLowestHpOne(OwnSide());
    case TargetType::enemy:
    case TargetType::randomEnemy:
      return PickLowestHpOne(Opponents());
    case TargetType::allAllies:
      return Living(OwnSide());
    case TargetType::allyDead:
      // The candidates are the dead, and the pick takes the living only.
      return {};
    // The remaining types aim at the user or at a whole group, so there is no single lowest-HP
    // pick to make.
    default:
      return GetAutoTargets(ability);
  }
}

std::optional<BattlerList> UnitBattleAI::GetLowestHpTarget(const AbilitySlot& abilitySlot) {
  const AbilityItemAttribute* ability = abilitySlot.ability();
  if (!ability) return std::nullopt;
  return OrNothing(GetLowestHpTarget(*ability));
}

BattlerList UnitBattleAI::GetRepeatTargets(const AbilityItemAttribute& ability, const BattlerList& previous) {
  switch (ability.targetType) {
    case TargetType::user:
    case TargetType::ally:
    case TargetType::enemy:
    case TargetType::allAllies:
    case TargetType::allEnemies:
    case TargetType::allyDead:
    case TargetType::all:
      // Fixed targets are kept as long as they live. If the one enemy hit earlier has died, the
      // result is empty, whereas the random form below would move on to another. For a dead-ally
      // ability this keeps those who have been raised since.
      return Living(previous);
    case TargetType::allAlliesDead:
      return {};
    case TargetType::randomEnemy:
      return PickOne(Living(Opponents()));
    case TargetType::randomAlly:
      return PickOne(Living(OwnSide()));
  }
  return {};
}

ItemTargetPtr UnitBattleAI::GetConfuseItemTarget() {
  return std::make_shared<ItemTarget>(DefaultAttack(), GetConfuseTarget());
}

BattlerList UnitBattleAI::GetConfuseTarget() {
  BattlerList everyone = Opponents();
  // A battler listed on both sides is entered once, so its odds in the draw are not doubled.
  for (const auto& battler : OwnSide())
    if (std::find(everyone.begin(), everyone.end(), battler) == everyone.end()) everyone.push_back(battler);
  return PickOne(everyone);
}

ItemTargetPtr UnitBattleAI::GetValidRandomAbility(std::vector<AbilitySlot>& slots) {
  // Reorders the caller's own vector. Taking the first slot with targets after a shuffle gives
  // each slot that has targets an equal chance; the result is null when none has any.
  Tools::Shuffle(slots);
  for (const AbilitySlot& slot : slots)
    if (auto targets = GetAutoTargets(slot)) return std::make_shared<ItemTarget>(slot, std::move(targets));
  return nullptr;
}

std::shared_ptr<ItemTargetWeight> UnitBattleAI::CreateItemTargetWeight(const AbilitySlot& abilitySlot, float chance) {
  auto weight = std::make_shared<ItemTargetWeight>();
  // Targets are drawn now, even if this candidate later loses the weighing.
  weight->itemTarget = CastOnAutoTargets(abilitySlot);
  weight->chance = chance;
  return weight;
}

void UnitBattleAI::CleanupItemTarget(ItemTarget& itemTarget) {
  const AbilityItemAttribute* ability = itemTarget.abilitySlot.ability();
  const bool deadTarget = ability && ability->IsDeadTarget();
  // Turns "no list" into an empty list, so the reference taken next has something to refer to.
  if (!itemTarget.targets) itemTarget.targets.emplace();
  BattlerList& targets = *itemTarget.targets;
  // Walks from the end because erasing shifts later elements down: removing index 2 leaves indices
  // 1 and 0, still to be visited, in place.
  for (std::size_t i = targets.size(); i-- > 0;)
    if (deadTarget ? !IsFallen(targets[i]) : !IsLiving(targets[i])) targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
  if (!ability || !ability->IsSingleTarget()) return;
  // A single-target ability draws one of the survivors. With none left it takes fresh automatic
  // targets, which can leave the list unset again, so callers must test for both unset and empty.
  if (!targets.empty()) targets = PickOne(targets);
  else itemTarget.targets = GetAutoTargets(itemTarget.abilitySlot);
}

ItemTargetPtr UnitBattleAI::SelectWithoutStatus(const AbilitySlot& abilitySlot, const BattlerList& side) {
  // Keeps the battlers for whom the ability would bring something new; life and death are sorted
  // out by the cleanup below.
  BattlerList candidates = Filter(side, [&](const Engine::Handle<UnitBattleController>& battler) {
    UnitBattleController* controller = battler.Get();
    return controller && !controller->HasStatusFromAbilitySlot(abilitySlot);
  });
  auto itemTarget = std::make_shared<ItemTarget>(abilitySlot, std::move(candidates));
  CleanupItemTarget(*itemTarget);
  // A group ability with no candidates ends here as null. A single-target one has had automatic
  // targets tried by the cleanup first, so it is null only if those found nobody either.
  if (!itemTarget->targets || itemTarget->targets->empty()) return nullptr;
  return itemTarget;
}

// The candidates' side is fixed by the method, while the automatic targets tried in cleanup follow
// the ability's own target type.
ItemTargetPtr UnitBattleAI::Buff(const AbilitySlot& abilitySlot) { return SelectWithoutStatus(abilitySlot, OwnSide()); }

ItemTargetPtr UnitBattleAI::Nerf(const AbilitySlot& abilitySlot) { return SelectWithoutStatus(abilitySlot, Opponents()); }

}  // namespace Orv::Rpg
