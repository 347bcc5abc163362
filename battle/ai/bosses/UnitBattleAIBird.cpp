/*
 * Chains its rolls, so a spell on all is rolled for only once the first roll has let spells
 * through.
 */
#include "battle/ai/bosses/UnitBattleAIBird.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIBird::Rules() {
  // Past the opening flight, the defaults give 25% attacks, 15% spells on all (75% x 20%) and 60%
  // single spells.
  return {
      {[this] { return TurnIs(1) && canFly; }, [this] { return Cast(fly); }},
      {[this] { return !Roll(magChance); }, [this] { return Attack(); }},
      {[this] { return Roll(multiMagChance); }, [this] { return Cast(AnyOf(multiMags)); }},
      {Always, [this] { return Cast(AnyOf(singleMags)); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIBird::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, singleMags);
  Add(out, multiMags);
  if (canFly) Add(out, fly);
  return out;
}

}  // namespace Orv::Vellora
