/*
 * Tries the summon, then the bite, then an attack. The canSummon flag is tested first, so without
 * it neither the turn nor the living allies are looked at.
 */
#include "battle/ai/bosses/UnitBattleAIZombieKing.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIZombieKing::Rules() {
  return {
      {[this] { return canSummon && CanSummonAZombie(); }, [this] { return Cast(summon); }},
      {[this] { return Roll(biteChance); }, [this] { return Cast(bite); }},
      {Always, [this] { return Attack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIZombieKing::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, bite);
  if (canSummon) Add(out, summon);
  return out;
}

}  // namespace Orv::Vellora
