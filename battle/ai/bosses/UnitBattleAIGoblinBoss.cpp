/*
 * Sets a bomb by the turn count against plain attacks, with no roll of its own.
 */
#include "battle/ai/bosses/UnitBattleAIGoblinBoss.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIGoblinBoss::Rules() {
  // The default `bombTurn` of 5 puts the bomb on turns 1, 5, 10 and 15.
  return {
      {[this] { return TurnIs(1) || TurnMultipleOf(bombTurn); }, [this] { return Cast(bomb); }},
      {Always, [this] { return Attack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIGoblinBoss::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, bomb);
  return out;
}

}  // namespace Orv::Vellora
