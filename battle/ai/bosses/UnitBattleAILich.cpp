/*
 * Puts the inherited summon rule ahead of a spell roll, with a plain attack when both pass.
 */
#include "battle/ai/bosses/UnitBattleAILich.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAILich::Rules() {
  // By default, spells take 40% of the choices that get past the summon rule.
  return {
      SummonRule(),
      {[this] { return Roll(magicChance); }, [this] { return Cast(AnyOf(magic)); }},
      {Always, [this] { return Attack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAILich::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, Summons());
  return out;
}

}  // namespace Orv::Vellora
