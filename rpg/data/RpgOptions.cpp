/*
 * Turns the battle command setting into a time scale and finds the options in force, falling back
 * to defaults without a live component.
 */
#include "rpg/data/RpgOptions.h"

#include "rpg/data/LiveOrDefaults.h"

namespace Orv::Rpg {

float RpgOptionsData::GetBattleCommandTimeScale() const {
  switch (battleCommandTime) {
    case 1:
      return 0.25f;
    case 2:
      return 0.5f;
    case 3:
      return 0.75f;
    case 4:
      return 1.0f;
    default:
      return 0.0f;
  }
}

const RpgOptionsData& RpgOptions::Current() { return LiveOrDefaults<RpgOptions, RpgOptionsData>(); }

}  // namespace Orv::Rpg
