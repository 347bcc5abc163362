/*
 * Tests separate rolls in a chain, so a later skill gets only what the earlier ones leave.
 */
#include "battle/ai/bosses/UnitBattleAIFish.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

// While the casts find targets, the defaults give barrage 20%, bubbles 16% (80% x 20%), nerf 16%
// (64% x 25%) and attack 48%.
std::vector<BossRule> UnitBattleAIFish::Rules() {
  return {
      {[this] { return Roll(barrageChance); }, [this] { return Cast(barrage); }},
      {[this] { return Roll(bubblesChance); }, [this] { return Cast(bubbles); }},
      {[this] { return Roll(nerfChance); }, [this] { return Cast(nerf); }},
      {Always, [this] { return LowAttack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIFish::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, barrage);
  Add(out, nerf);
  Add(out, bubbles);
  return out;
}

}  // namespace Orv::Vellora
