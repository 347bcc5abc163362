/*
 * Offers its rules in order of priority: turn 12 meets both turn conditions, and the buff comes
 * before the fire on all.
 */
#include "battle/ai/bosses/UnitBattleAIBahumot.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIBahumot::Rules() {
  return {
      {[this] { return TurnIs(1) || TurnMultipleOf(4); }, [this] { return Cast(AnyOf(buffs)); }},
      {[this] { return TurnMultipleOf(3); }, [this] { return Cast(fireAll); }},
      {Always,
       [this] {
         // One status attack is drawn before the weighing; by default it and the fire each weigh
         // three times the plain attack.
         return Weigh({Candidate(DefaultAttack(), attackChance), Candidate(AnyOf(statusAttacks), statusChance),
                       Candidate(Fresh(fire), fireChance)});
       }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIBahumot::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, statusAttacks);
  Add(out, buffs);
  Add(out, fire);
  Add(out, fireAll);
  return out;
}

}  // namespace Orv::Vellora
