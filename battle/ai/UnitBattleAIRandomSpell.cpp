/*
 * Gathers the candidate slots into a local list, which the base shuffles in place and searches for
 * the first with targets.
 */
#include "battle/ai/UnitBattleAIRandomSpell.h"

#include "battle/unit/ItemTarget.h"
#include "rpg/units/UnitAbilities.h"

namespace Orv::Rpg {

ItemTargetPtr UnitBattleAIRandomSpell::GetItemTarget() {
  std::vector<AbilitySlot> slots;
  if (!spellOnly) slots.push_back(DefaultAttack());
  if (UnitAbilities* abilities = Abilities())
    for (AbilitySlot& slot : abilities->GetAbilitySlots()) slots.push_back(std::move(slot));
  if (ItemTargetPtr choice = GetValidRandomAbility(slots)) return choice;
  // Also reached with `slots` empty, as for `spellOnly` without an ability list.
  return UnitBattleAI::GetItemTarget();
}

}  // namespace Orv::Rpg
