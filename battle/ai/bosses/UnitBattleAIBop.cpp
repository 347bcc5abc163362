/*
 * Rolls for an attack first and otherwise hands over to Mag, which narrows three lists to one
 * weighed choice.
 */
#include "battle/ai/bosses/UnitBattleAIBop.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIBop::Rules() {
  return {
      {[this] { return Roll(attackChance); }, [this] { return Attack(); }},
      {Always, [this] { return Mag(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIBop::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, buffs);
  Add(out, mags);
  Add(out, summons);
  return out;
}

// Drawing one from each list first keeps the weights per kind: ten buffs together still weigh only
// `buffChance`.
ItemTargetPtr UnitBattleAIBop::Mag() {
  const AbilitySlot buff = AnyOf(buffs);
  const AbilitySlot mag = AnyOf(mags);
  const AbilitySlot summon = AnyOf(summons);
  return Weigh({Candidate(buff, buffChance), Candidate(mag, magChance), Candidate(summon, summonChance)});
}

}  // namespace Orv::Vellora
