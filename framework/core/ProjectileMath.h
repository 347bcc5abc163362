#pragma once
#include <cmath>

namespace Orv::Common {

namespace ProjectileMath {
// Launch speed at angle `angle` (radians) that carries a projectile a horizontal `distance`
// under `gravity`, launched `yOffset` above its target.
inline float LaunchSpeed(float distance, float yOffset, float gravity, float angle) {
  float c = std::cos(angle);
  return distance * std::sqrt(gravity) * std::sqrt(1.0f / c) /
         std::sqrt(2.0f * distance * std::sin(angle) + 2.0f * yOffset * c);
}
}  // namespace ProjectileMath

}  // namespace Orv::Common
