/*
 * Buffs on turns 1, 5, 10 and so on, and otherwise weighs four options, one of them a status
 * attack drawn beforehand.
 */
#include "battle/ai/bosses/UnitBattleAIKoohii.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIKoohii::Rules() {
  return {
      {[this] { return TurnIs(1) || TurnMultipleOf(5); }, [this] { return Cast(AnyOf(buffs)); }},
      {Always,
       [this] {
         // The default weights total 100: while all four can be chosen, the grenade on all gets
         // 10% and the others 30% each.
         return Weigh({Candidate(DefaultAttack(), attackChance), Candidate(AnyOf(statusAttacks), statusChance),
                       Candidate(Fresh(grenadeAttack), grenadeChance),
                       Candidate(Fresh(grenadeAllAttack), grenadeAllChance)});
       }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIKoohii::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, grenadeAttack);
  Add(out, grenadeAllAttack);
  Add(out, statusAttacks);
  Add(out, buffs);
  return out;
}

}  // namespace Orv::Vellora
