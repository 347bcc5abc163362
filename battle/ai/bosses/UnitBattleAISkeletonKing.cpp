/*
 * Puts the inherited summon rule ahead of the double slice and the attack, so the slice is rolled
 * for only when no summon is made.
 */
#include "battle/ai/bosses/UnitBattleAISkeletonKing.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAISkeletonKing::Rules() {
  return {
      SummonRule(),
      {[this] { return Roll(doubleSliceChance); }, [this] { return Cast(doubleSlice); }},
      {Always, [this] { return Attack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAISkeletonKing::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, Summons());
  return out;
}

}  // namespace Orv::Vellora
