/*
 * Makes one tactic's decisions for a unit: whether it applies, which ability to use and whom to
 * aim it at. ChooseAbility gathers the slots that fit the action and draws one at random.
 * GetTarget takes the ability's side, leaves out the fallen and picks by distance, by health or at
 * random. The methods keep no state between calls, and GetTarget may return null, which the caller
 * has to handle.
 */
#include "battle/ai/AbilityTactic.h"

#include <limits>

#include "battle/unit/UnitBattleController.h"
#include "engine/core/Transform.h"
#include "framework/core/Tools.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Common::Tools;

// The unit plays no part: a tactic with any condition other than `any` is not valid.
bool AbilityTactic::IsValid(const UnitBattleController&) const { return condition == AbilityTacticCondition::any; }

AbilitySlot AbilityTactic::ChooseAbility(const UnitAbilities& unitAbilities) const {
  std::vector<AbilitySlot> candidates;
  auto append = [&](std::vector<AbilitySlot> slots) { candidates.insert(candidates.end(), slots.begin(), slots.end()); };
  switch (action) {
    case AbilityTacticAction::any:
      // The default attack is added separately from the ability slots, so `any` and `attack` have
      // at least one candidate.
      candidates.push_back(unitAbilities.GetDefaultAttack());
      append(unitAbilities.GetAbilitySlots());
      break;
    case AbilityTacticAction::defaultAttack:
      return unitAbilities.GetDefaultAttack();
    case AbilityTacticAction::attack:
      candidates.push_back(unitAbilities.GetDefaultAttack());
      append(unitAbilities.GetAbilitySlotsWithType(AbilityType::attack));
      break;
    case AbilityTacticAction::magic: append(unitAbilities.GetAbilitySlotsWithType(AbilityType::magic)); break;
    case AbilityTacticAction::nerf: append(unitAbilities.GetAbilitySlotsWithType(AbilityType::nerf)); break;
    case AbilityTacticAction::buff: append(unitAbilities.GetAbilitySlotsWithType(AbilityType::buff)); break;
    case AbilityTacticAction::heal: append(unitAbilities.GetAbilitySlotsWithType(AbilityType::heal)); break;
    case AbilityTacticAction::tags: append(unitAbilities.GetAbilitySlotsWithTags(abilityTags)); break;
  }
  // A unit without a fitting ability, such as a heal tactic on a unit with no heals, falls back to
  // its default attack. An action value outside the enumeration ends here too.
  if (candidates.empty()) return unitAbilities.GetDefaultAttack();
  // The upper bound has to be exclusive for the index to fit: three candidates need 0 to 2.
  return candidates[static_cast<std::size_t>(Tools::Random(0, static_cast<int32_t>(candidates.size())))];
}

UnitBattleController* AbilityTactic::GetTarget(UnitBattleController& unit, const AbilityItemAttribute& ability) const {
  const BattlerList* side = nullptr;
  if (ability.targetType == TargetType::ally) side = unit.allies();
  else if (ability.targetType == TargetType::enemy) side = unit.enemies();
  // A target type other than ally or enemy has no side to pick from.
  if (!side) return nullptr;
  // Neither kind of ability is aimed at the dead, so a fallen unit is never the pick (the
  // lowest-health picks would otherwise always find it).
  std::vector<UnitBattleController*> candidates;
  for (const auto& battler : *side) {
    // Empty handles and battlers without stats are dropped here, so the pickers below can use each
    // pointer without a check.
    UnitStats* stats = battler ? battler->GetUnitStats() : nullptr;
    if (stats && !stats->IsDead()) candidates.push_back(battler.Get());
  }
  if (candidates.empty()) return nullptr;
  switch (targetCondition) {
    case AbilityTacticTargetCondition::closest: return GetDistance(unit, candidates, true);
    case AbilityTacticTargetCondition::furthest: return GetDistance(unit, candidates, false);
    case AbilityTacticTargetCondition::lowestHealth: return GetTargetHealth(candidates, false, false);
    case AbilityTacticTargetCondition::highestHealth: return GetTargetHealth(candidates, true, false);
    case AbilityTacticTargetCondition::lowestHealthPct: return GetTargetHealth(candidates, false, true);
    case AbilityTacticTargetCondition::highestHealthPct: return GetTargetHealth(candidates, true, true);
    case AbilityTacticTargetCondition::any: break;
  }
  // Reached for `any` and for a value outside the enumeration: every living candidate is in the
  // draw.
  return Tools::Roll(candidates);
}

// The comparison is strict, so the first of several equally distant units wins. For the furthest
// pick the search starts at 0, so a candidate at the unit's own position, the unit itself
// included, is not taken; null when no other is there.
UnitBattleController* AbilityTactic::GetDistance(const UnitBattleController& unit,
                                                 const std::vector<UnitBattleController*>& candidates, bool closest) {
  UnitBattleController* pick = nullptr;
  float best = closest ? std::numeric_limits<float>::max() : 0.0f;
  const Engine::Vector3 from = unit.transform().position();
  for (UnitBattleController* candidate : candidates) {
    const float distance = Engine::Math::Distance(candidate->transform().position(), from);
    if (closest ? distance < best : distance > best) {
      best = distance;
      pick = candidate;
    }
  }
  return pick;
}

// Starts from the first candidate and moves on only for a strictly better value, so ties keep the
// earlier unit. With units at 50 of 200 and 40 of 50 health, the lowest health is the second one
// (40), but the lowest share is the first one (a quarter against four fifths).
UnitBattleController* AbilityTactic::GetTargetHealth(const std::vector<UnitBattleController*>& candidates, bool highest,
                                                     bool pct) {
  auto health = [pct](UnitBattleController* candidate) {
    UnitStats* stats = candidate->GetUnitStats();
    // Missing stats count as zero health, which makes such a unit a likely lowest pick; GetTarget
    // has filtered them out beforehand.
    if (!stats) return 0.0f;
    return pct ? stats->GetHpPct() : stats->GetHp();
  };
  if (candidates.empty()) return nullptr;
  UnitBattleController* pick = candidates.front();
  float best = health(pick);
  for (UnitBattleController* candidate : candidates) {
    const float value = health(candidate);
    if (highest ? value > best : value < best) {
      best = value;
      pick = candidate;
    }
  }
  return pick;
}

}  // namespace Orv::Rpg
