/*
 * Turns a status effect's slots and flags into one modifier record, and keeps its stack limit at 1
 * or more.
 */
#include "rpg/units/StatusEffect.h"

#include <algorithm>

namespace Orv::Rpg {

StatChange StatusEffect::GetStatChange(int32_t level) const {
  StatChange change;
  change.AddStatSlots(statSlots, level);
  const std::pair<bool, float StatChange::*> flags[] = {
      {stun, &StatChange::stun},         {silence, &StatChange::silence},
      {confuse, &StatChange::confuse},   {charm, &StatChange::charm},
      {sleep, &StatChange::sleep},       {guard, &StatChange::guard},
      {autoRaise, &StatChange::autoRaise}, {firstStrike, &StatChange::firstStrike},
      {counter, &StatChange::counter},
  };
  // Flags add to what the slots gave: a stun slot worth 1 plus the stun flag makes 2.
  for (const auto& [set, member] : flags)
    if (set) change.*member += 1.0f;
  return change;
}

int32_t StatusEffect::GetStackLimit() const { return std::max(stackLimit, 1); }

}  // namespace Orv::Rpg
