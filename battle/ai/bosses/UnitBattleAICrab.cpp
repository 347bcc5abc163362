/*
 * Only a failed attack roll leads to the weighing, so the two skills share what the attack leaves.
 */
#include "battle/ai/bosses/UnitBattleAICrab.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

// By default 60% attack, 28% bubble (40% x 70%) and 12% slam, while both skills can be chosen.
std::vector<BossRule> UnitBattleAICrab::Rules() {
  return {
      {[this] { return Roll(attackChance); }, [this] { return Attack(); }},
      {Always, [this] { return Weigh({Candidate(bubble, bubbleChance), Candidate(slam, slamChance)}); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAICrab::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, bubble);
  Add(out, slam);
  return out;
}

}  // namespace Orv::Vellora
