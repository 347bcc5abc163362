/*
 * Walks the skill list one cast per choice, first setting the health of its own side to suit the
 * skill, and ends on the base attack.
 */
#include "battle/ai/UnitBattleAITestSkills.h"

#include "battle/unit/ItemTarget.h"
#include "battle/unit/UnitBattleController.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

ItemTargetPtr UnitBattleAITestSkills::GetItemTarget() {
  while (index >= 0 && index < static_cast<int32_t>(skills.size())) {
    const AbilitySlot slot(skills[static_cast<std::size_t>(index)].Get(), 1);
    const AbilityItemAttribute* ability = slot.ability();
    // An entry without an ability is passed over within the same choice, so it costs no turn.
    if (!ability) {
      ++index;
      continue;
    }
    const BattlerList side = OwnSide();
    for (const auto& battler : side)
      if (UnitStats* stats = battler ? battler->GetUnitStats() : nullptr) stats->HealFull();
    if (ability->IsDeadTarget())
      for (std::size_t i = 2; i < side.size(); ++i)
        if (UnitStats* stats = side[i] ? side[i]->GetUnitStats() : nullptr) stats->Kill();
    // Advances before the cast is built, so a skill that finds no targets is not retried.
    ++index;
    return CastOnAutoTargets(slot);
  }
  return UnitBattleAI::GetItemTarget();
}

}  // namespace Orv::Rpg
