/*
 * Casts lightning on all on turns 1, 4, 8 and so on, and weighs four options on the others.
 */
#include "battle/ai/bosses/UnitBattleAIFury.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIFury::Rules() {
  return {
      {[this] { return TurnIs(1) || TurnMultipleOf(4); }, [this] { return Cast(lightningAll); }},
      {Always,
       [this] {
         // The default weights total 100. The status attack is drawn first, so the length of its
         // list does not change its weight of 30.
         return Weigh({Candidate(DefaultAttack(), attackChance), Candidate(AnyOf(statusAttacks), statusChance),
                       Candidate(Fresh(grenadeAttack), grenadeChance), Candidate(Fresh(lightning), lightningChance)});
       }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIFury::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, lightning);
  Add(out, lightningAll);
  Add(out, statusAttacks);
  Add(out, grenadeAttack);
  return out;
}

}  // namespace Orv::Vellora
