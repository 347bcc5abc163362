/*
 * A failed nerf roll means an attack; on a pass, Nerf may return null when nobody lacks the drawn
 * status, which leaves the choice to the weighing.
 */
#include "battle/ai/bosses/UnitBattleAIBatKing.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIBatKing::Rules() {
  return {
      {[this] { return !Roll(nerfChance); }, [this] { return Attack(); }},
      {Always, [this] { return Nerf(AnyOf(SlotList{blind, silence})); }},
      {Always, [this] { return Weigh({Candidate(blind, 50.0f), Candidate(silence, 50.0f)}); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIBatKing::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, blind);
  Add(out, silence);
  return out;
}

}  // namespace Orv::Vellora
