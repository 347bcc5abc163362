/*
 * Checks the fixed turns first, the openers and then the turn cycle, and only afterwards the
 * inherited special and spell rules, with the attack as the rule that always holds.
 */
#include "battle/ai/bosses/UnitBattleAIDargon.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIDargon::Rules() {
  return {
      {[this] { return TurnIs(1) && canSpecial2; }, [this] { return CastSpecial2(); }},
      {[this] { return TurnIs(1) && canSpecial1; }, [this] { return CastSpecial1(); }},
      {[this] { return TurnMultipleOf(3); },
       [this] {
         // Turn 12 is a multiple of both 3 and 4; this rule stands before the summoning one, so a
         // buff or nerf is tried first.
         const AbilitySlot buff = AnyOf(buffs);
         const AbilitySlot nerf = AnyOf(nerfs);
         return Weigh({Candidate(buff, buffChance), Candidate(nerf, nerfChance)});
       }},
      {[this] { return TurnMultipleOf(4); }, [this] { return Cast(AnyOf(summons)); }},
      SpecialOneRule(),
      SpecialTwoRule(),
      MagRule(),
      {Always, [this] { return Attack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIDargon::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, mags);
  Add(out, nerfs);
  Add(out, buffs);
  Add(out, summons);
  AddSpecials(out);
  return out;
}

}  // namespace Orv::Vellora
