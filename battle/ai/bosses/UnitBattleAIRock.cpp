#include "battle/ai/bosses/UnitBattleAIRock.h"

#include "battle/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIRock::Rules() {
  return {
      {[this] { return !Roll(magChance); }, [this] { return Attack(); }},
      {Always,
       [this] {
         ItemTargetPtr pick =
             Weigh({Candidate(throwRock, throwRockChance),
                    Candidate(shockwave, quakeCooldownCtr >= quakeCooldown ? shockwaveChance : 0.0f),
                    Candidate(harden, hardenChance), Candidate(counter, CarriesStatusesOf(counter) ? 0.0f : counterChance)});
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
