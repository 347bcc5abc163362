#include "rpg/data/RpgOptions.h"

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

const RpgOptionsData& RpgOptions::Current() {
  static const RpgOptionsData defaults;
  if (!Engine::World::HasCurrent()) return defaults;
  const RpgOptions* live = Instance();
  return live ? static_cast<const RpgOptionsData&>(*live) : defaults;
}

}  // namespace Orv::Rpg
