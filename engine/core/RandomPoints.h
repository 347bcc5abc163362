#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace Orv::Engine::Math {

// Uniform points inside the unit circle (x, y) and the unit ball, made from uniform draws of
// `range(min, max)` (both bounds included), so that each caller keeps its own random source.
// The circle draws a turn then a distance; the ball a height, a turn, then a distance.
template <class Range>
Vector2 InsideUnitCircle(Range&& range) {
  const float turn = range(0.0f, 2.0f * 3.14159265358979f);
  const float distance = std::sqrt(range(0.0f, 1.0f));
  return Vector2(std::cos(turn), std::sin(turn)) * distance;
}
template <class Range>
Vector3 InsideUnitSphere(Range&& range) {
  const float height = range(-1.0f, 1.0f);
  const float turn = range(0.0f, 2.0f * 3.14159265358979f);
  const float distance = std::cbrt(range(0.0f, 1.0f));
  const float ring = std::sqrt(std::max(0.0f, 1.0f - height * height));
  return Vector3(ring * std::cos(turn), height, ring * std::sin(turn)) * distance;
}

}  // namespace Orv::Engine::Math
