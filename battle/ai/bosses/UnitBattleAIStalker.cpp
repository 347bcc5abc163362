/*
 * Chooses a burst or a low attack; the turn is tested before the roll, so with burstTurn at 2 odd
 * turns make no roll.
 */
#include "battle/ai/bosses/UnitBattleAIStalker.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIStalker::Rules() {
  return {
      {[this] { return TurnRemainderZero(burstTurn) && Roll(burstsChance); }, [this] { return Cast(AnyOf(bursts)); }},
      {Always, [this] { return LowAttack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIStalker::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, bursts);
  return out;
}

}  // namespace Orv::Vellora
