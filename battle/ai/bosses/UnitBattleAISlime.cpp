/*
 * Tries the stare, then the main spell, then an attack; the spell depends on a casting check, not
 * on a roll.
 */
#include "battle/ai/bosses/UnitBattleAISlime.h"

#include "battle/unit/ItemTarget.h"
#include "battle/unit/UnitBattleController.h"

namespace Orv::Vellora {

std::vector<BossRule> UnitBattleAISlime::Rules() {
  return {
      {[this] { return Roll(baseStareChance); }, [this] { return Cast(stare); }},
      {[this] {
         Rpg::UnitBattleController* self = Unit();
         // Without a controller to ask, the spell is tried anyway.
         return !self || self->CanCast(mainSpell);
       },
       [this] { return Cast(mainSpell); }},
      {Always, [this] { return Attack(); }},
  };
}

std::vector<const Rpg::Item*> UnitBattleAISlime::GetAbilities() {
  std::vector<const Rpg::Item*> out;
  Add(out, mainSpell);
  // A stare that can never be rolled is not listed.
  if (baseStareChance > 0.0f) Add(out, stare);
  return out;
}

}  // namespace Orv::Vellora
