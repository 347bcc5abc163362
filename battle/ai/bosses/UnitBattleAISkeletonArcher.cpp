/*
 * Chooses between a special arrow and an attack; which arrow is flown is drawn from the list only
 * after the roll succeeds.
 */
#include "battle/ai/bosses/UnitBattleAISkeletonArcher.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAISkeletonArcher::Rules() {
  return {
      {[this] { return Roll(specialChance); }, [this] { return Cast(AnyOf(specialArrow)); }},
      {Always, [this] { return Attack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAISkeletonArcher::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, specialArrow);
  return out;
}

}  // namespace Orv::Vellora
