/*
 * Picks the samurai king's move from an ordered rule list that ends in an attack, the one rule
 * with no condition.
 */
#include "battle/ai/bosses/UnitBattleAISamuraiKing.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAISamuraiKing::Rules() {
  // The roll stands before the status check, so the stance is looked up only after a successful
  // roll.
  return {
      {[this] { return Roll(counterChance) && !CarriesStatusesOf(Fresh(counter)); }, [this] { return Cast(counter); }},
      {[this] { return Roll(nerfChance); }, [this] { return Nerf(Fresh(armorDown)); }},
      {[this] { return Roll(cleaveChance); }, [this] { return Cast(cleave); }},
      {Always, [this] { return Attack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAISamuraiKing::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, cleave);
  Add(out, armorDown);
  return out;
}

}  // namespace Orv::Vellora
