#include "battle/unit/ItemTarget.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "battle/unit/UnitBattleController.h"

namespace Orv::Rpg {

ItemTarget::ItemTarget(const AbilitySlot& itemSlot, std::optional<BattlerList> targets)
    : abilitySlot(itemSlot), targets(std::move(targets)), numRepeat(itemSlot.GetNumRepeat()) {}

ItemTarget::ItemTarget(const AbilitySlot& itemSlot, const std::vector<UnitBattleController*>& units)
    : ItemTarget(itemSlot, BattlerList{}) {
  for (UnitBattleController* unit : units)
    if (unit) targets->emplace_back(unit);
}

void ItemTarget::UseRepeat() {
  repeating = true;
  // Saturates: a first execution always runs, so numRepeat may start at the bottom of the range.
  if (numRepeat > std::numeric_limits<int32_t>::min()) --numRepeat;
}

}  // namespace Orv::Rpg
