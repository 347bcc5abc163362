/*
 * Rolls for the charm and passes it through Fresh and Nerf to find a target, with an attack as the
 * last rule.
 */
#include "battle/ai/bosses/UnitBattleAISuccubus.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAISuccubus::Rules() {
  return {
      {[this] { return Roll(charmChance); }, [this] { return Nerf(Fresh(charm)); }},
      {Always, [this] { return Attack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAISuccubus::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, charm);
  return out;
}

}  // namespace Orv::Vellora
