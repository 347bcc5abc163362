/*
 * Rolls for the web first and keeps the attack as the unconditional last rule, so the spider has a
 * move when the roll fails.
 */
#include "battle/ai/bosses/UnitBattleAISpider.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAISpider::Rules() {
  return {
      {[this] { return Roll(webChance); }, [this] { return Cast(web); }},
      {Always, [this] { return Attack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAISpider::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, web);
  return out;
}

}  // namespace Orv::Vellora
