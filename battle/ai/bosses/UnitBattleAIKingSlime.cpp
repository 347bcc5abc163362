/*
 * Tries a defensive move on fixed turns, then a stare roll, then a drawn ability. The alternation
 * rests on `prev`, which DefensiveMove reads and rewrites, and the stare's chance on the stats
 * that Awake fetches.
 */
#include "battle/ai/bosses/UnitBattleAIKingSlime.h"

#include "battle/unit/ItemTarget.h"
#include "battle/unit/UnitBattleController.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIKingSlime::Rules() {
  return {
      {[this] { return TurnIs(1) || TurnMultipleOf(4); }, [this] { return DefensiveMove(); }},
      {[this] { return Roll(StareChance()); }, [this] { return Cast(stare); }},
      {Always,
       [this] {
         const AbilitySlot ability = AnyOf(abilities);
         Rpg::UnitBattleController* self = Unit();
         // A draw the unit cannot cast now becomes an attack, not a second draw.
         if (self && !self->CanCast(ability)) return Attack();
         return Cast(ability);
       }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIKingSlime::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, stare);
  Add(out, harden);
  Add(out, soften);
  Add(out, abilities);
  return out;
}

void UnitBattleAIKingSlime::Awake() {
  unitStats = GetComponent<Rpg::UnitStats>();
  BossAI::Awake();
}

float UnitBattleAIKingSlime::StareChance() {
  Rpg::UnitStats* stats = unitStats.Get();
  const int32_t level = stats ? stats->GetLevel() : 1;
  // With the defaults, level 1 gives 25 and level 4 gives 13; from level 8 the result is negative.
  return baseStareChance - levelStareChance * static_cast<float>(level - 1);
}

ItemTargetPtr UnitBattleAIKingSlime::DefensiveMove() {
  AbilitySlot move;
  if (!prev) move = Roll(50.0f) ? harden : soften;
  else move = *prev == soften ? harden : soften;
  // Recorded before the targets are known, so a move that ends as an attack still counts in the
  // alternation.
  prev = move;
  if (auto targets = GetAutoTargets(move)) return std::make_shared<Rpg::ItemTarget>(move, std::move(targets));
  return Attack();
}

}  // namespace Orv::Vellora
