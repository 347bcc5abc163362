/*
 * Rolls for the roar first and ends in a low attack, the rule that needs neither a roll nor a turn
 * number.
 */
#include "battle/ai/bosses/UnitBattleAIWolf.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIWolf::Rules() {
  return {
      {[this] { return Roll(roarChance); }, [this] { return Cast(roar); }},
      {Always, [this] { return LowAttack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIWolf::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, roar);
  return out;
}

}  // namespace Orv::Vellora
