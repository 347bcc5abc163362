/*
 * Reads enemy experience from a table indexed directly by level: entry 0 belongs to level 0, so
 * ten entries serve levels 0 to 9.
 */
#include "rpg/units/ExpTemplate.h"

#include "engine/core/Log.h"

namespace Orv::Rpg {

float ExpTemplate::CalculateExp(int32_t level, float multiplier) const {
  if (level < 0 || static_cast<std::size_t>(level) >= enemyExp.size()) {
    Engine::Log::Error("Exp template '" + name + "': no enemy experience for level " + std::to_string(level));
    return 0.0f;
  }
  return enemyExp[static_cast<std::size_t>(level)] * multiplier;
}

}  // namespace Orv::Rpg
