/*
 * Makes up to two rolls: the first, negated, sends a failed spell roll straight to the attack, and
 * the second picks the wide or the single earth spell.
 */
#include "battle/ai/bosses/UnitBattleAIWorm.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIWorm::Rules() {
  return {
      {[this] { return !Roll(magChance); }, [this] { return Attack(); }},
      {[this] { return Roll(earthAllChance); }, [this] { return Cast(earthAll); }},
      {Always, [this] { return Cast(earth); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIWorm::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, earth);
  if (earthAllChance > 0.0f) Add(out, earthAll);
  return out;
}

}  // namespace Orv::Vellora
