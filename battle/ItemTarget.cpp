#include "battle/ItemTarget.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace Orv::Rpg {

ItemTarget::ItemTarget(const AbilitySlot& itemSlot, std::optional<BattlerList> targets)
    : abilitySlot(itemSlot), targets(std::move(targets)), numRepeat(itemSlot.GetNumRepeat()) {}

void ItemTarget::UseRepeat() {
  repeating = true;
  // Saturates: a first execution always runs, so numRepeat may start at the bottom of the range.
  if (numRepeat > std::numeric_limits<int32_t>::min()) --numRepeat;
}

}  // namespace Orv::Rpg
