/*
 * Rolls for the buff first; the last rule, Mag, makes a second roll of its own between the spell
 * and an attack.
 */
#include "battle/ai/bosses/UnitBattleAIWisp.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIWisp::Rules() {
  return {
      {[this] { return Roll(buffChance); }, [this] { return Buff(); }},
      {Always, [this] { return Mag(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIWisp::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, mag);
  Add(out, buff);
  return out;
}

}  // namespace Orv::Vellora
