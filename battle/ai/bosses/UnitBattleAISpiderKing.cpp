/*
 * Puts summoning before the bite-or-web roll and the attack. CanSummon reads the ally count that
 * BeginChoice stored, so that count must be taken before the rules are tried.
 */
#include "battle/ai/bosses/UnitBattleAISpiderKing.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAISpiderKing::Rules() {
  return {
      {[this] { return CanSummon(); }, [this] { return Cast(summonSpiderling); }},
      {[this] { return Roll(magChance); }, [this] { return Nerf(AnyOf(ItemList{poisonBite, web})); }},
      {Always, [this] { return Attack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAISpiderKing::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, web);
  Add(out, poisonBite);
  if (allowSummon) Add(out, summonSpiderling);
  return out;
}

}  // namespace Orv::Vellora
