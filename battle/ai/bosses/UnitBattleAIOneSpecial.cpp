/*
 * Decides between one special and an attack by a single roll, whatever the turn.
 */
#include "battle/ai/bosses/UnitBattleAIOneSpecial.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIOneSpecial::Rules() {
  // The roll is made anew at each choice, so specials can come back to back.
  return {
      {[this] { return Roll(specialChance); }, [this] { return Cast(special); }},
      {Always, [this] { return Attack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIOneSpecial::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, special);
  return out;
}

}  // namespace Orv::Vellora
