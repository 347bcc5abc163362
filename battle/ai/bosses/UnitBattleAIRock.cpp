#include "battle/ai/bosses/UnitBattleAIRock.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIRock::Rules() {
  return {
      {[this] { return !Roll(magChance); }, [this] { return Attack(); }},
      {Always,
       [this] {
         // The counter stance joins the weighing only while the rock does not hold it, so its
         // targets are not worked out (nor drawn for) otherwise.
         std::vector<std::shared_ptr<Rpg::ItemTargetWeight>> candidates{
             Candidate(throwRock, throwRockChance),
             Candidate(shockwave, quakeCooldownCtr >= quakeCooldown ? shockwaveChance : 0.0f),
             Candidate(harden, hardenChance)};
         if (!CarriesStatusesOf(counter)) candidates.push_back(Candidate(counter, counterChance));
         ItemTargetPtr pick = Weigh(candidates);
         if (pick && shockwave.item && pick->abilitySlot.item.Get() == shockwave.item.Get()) quakeCooldownCtr = 0;
         return pick;
       }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIRock::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, throwRock);
  Add(out, shockwave);
  Add(out, harden);
  Add(out, counter);
  return out;
}

}  // namespace Orv::Vellora
