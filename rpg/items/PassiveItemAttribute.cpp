/*
 * Turns a passive's data into results: its stat slots go into a new StatChange at the given level,
 * while taught abilities become fresh slots that ignore the level.
 */
#include "rpg/items/PassiveItemAttribute.h"

namespace Orv::Rpg {

StatChange PassiveItemAttribute::GetStatChange(int32_t level) const {
  StatChange change;
  change.AddStatSlots(statSlots, level);
  return change;
}

std::vector<AbilitySlot> PassiveItemAttribute::GetAbilityLearns(int32_t) const {
  std::vector<AbilitySlot> slots;
  slots.reserve(abilityLearn.size());
  for (const auto& learn : abilityLearn) {
    AbilitySlot slot;
    slot.item = learn;
    slots.push_back(std::move(slot));
  }
  return slots;
}

}  // namespace Orv::Rpg
