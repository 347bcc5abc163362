/*
 * Opens with an enrage, then makes up to three separate rolls in list order. Each later roll is
 * reached only when the earlier rules gave no move, so reordering them changes how often each
 * ability appears.
 */
#include "battle/ai/bosses/UnitBattleAIWolfKing.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIWolfKing::Rules() {
  return {
      {[this] { return TurnIs(1); }, [this] { return Cast(enrage); }},
      {[this] { return Roll(barrageChance); }, [this] { return Cast(barrage); }},
      {[this] { return Roll(enrageChance); }, [this] { return Buff(Fresh(enrage)); }},
      {[this] { return Roll(roarChance); }, [this] { return Cast(roar); }},
      {Always, [this] { return LowAttack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIWolfKing::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, enrage);
  Add(out, roar);
  return out;
}

}  // namespace Orv::Vellora
