/*
 * Plays Rita's turn from an ordered rule list: the opening summon, the third-turn support move,
 * then the specials, spell and attack.
 */
#include "battle/ai/bosses/UnitBattleAIRita.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAIRita::Rules() {
  // On turns 3, 6 and 9 one buff and one nerf are picked first, then weighed at 20 against 20 by
  // default.
  return {
      {[this] { return TurnIs(1); }, [this] { return Cast(summonKing); }},
      {[this] { return TurnMultipleOf(3); },
       [this] { return Weigh({Candidate(AnyOf(buffs), buffChance), Candidate(AnyOf(nerfs), nerfChance)}); }},
      SpecialOneRule(),
      SpecialTwoRule(),
      MagRule(),
      {Always, [this] { return Attack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAIRita::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, mags);
  Add(out, nerfs);
  Add(out, buffs);
  Add(out, summonKing);
  AddSpecials(out);
  return out;
}

}  // namespace Orv::Vellora
