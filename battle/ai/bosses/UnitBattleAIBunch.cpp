/*
 * Puts summoning ahead of the spells on all and the weighed attack, judging it by the side count
 * that BeginChoice stores.
 */
#include "battle/ai/bosses/UnitBattleAIBunch.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIBunch::Rules() {
  // Turn 6 is both even and a third turn: it summons with two or fewer standing and otherwise goes
  // to the spells on all.
  return {
      {[this] { return CanSummon(); }, [this] { return Cast(AnyOf(SlotList{summonSkeletonArmor, summonSkeletonMage})); }},
      {[this] { return TurnMultipleOf(3); },
       [this] { return Weigh({Candidate(Fresh(iceAll), 50.0f), Candidate(Fresh(earthAll), 50.0f)}); }},
      {Always,
       [this] {
         return Weigh({Candidate(DefaultAttack(), attackChance), Candidate(Fresh(ice), 50.0f),
                       Candidate(Fresh(earth), 50.0f)});
       }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIBunch::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, summonSkeletonArmor);
  Add(out, summonSkeletonMage);
  Add(out, ice);
  Add(out, iceAll);
  Add(out, earth);
  Add(out, earthAll);
  return out;
}

}  // namespace Orv::Vellora
