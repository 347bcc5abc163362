/*
 * Does the vector and speed arithmetic of field movement, keeping no state of its own. Normalized
 * turns tiny or non-finite vectors into zero, and CameraRelative and Angle build on that zero
 * instead of dividing by a length themselves. RotateTowards treats direction and length separately
 * and falls back to a straight move where no turn is defined.
 */
#include "world/field/FieldMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RandomPoints.h"
#include "framework/core/Tools.h"

namespace Orv::Rpg {

using Engine::Vector3;

namespace {
constexpr float kTiny = 1e-6f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Rodrigues' turn of a unit vector about a unit axis.
Vector3 Turn(Vector3 v, Vector3 axis, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return v * c + glm::cross(axis, v) * s + axis * (glm::dot(axis, v) * (1.0f - c));
}
}  // namespace

Vector3 FieldMovement::Normalized(Vector3 v) {
  if (!Finite(v)) return Vector3(0.0f);
  const float length = glm::length(v);
  return length > kTiny ? v / length : Vector3(0.0f);
}

Vector3 FieldMovement::CameraRelative(float h, float v, Vector3 cameraForward) {
  cameraForward.y = 0.0f;
  const Vector3 forward = Normalized(cameraForward);
  // The forward turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0). A zero forward
  // gives a zero right, and so no movement.
  const Vector3 right(forward.z, 0.0f, -forward.x);
  if (!std::isfinite(h) || !std::isfinite(v)) return Vector3(0.0f);
  return h * right + v * forward;
}

float FieldMovement::SpeedShare(float length) {
  const float share = std::min(length, 1.0f);
  // A length of 0.1 gives 0, 0.5 stays 0.5 and 3 gives 1.
  return share < kDeadZone ? 0.0f : share;
}

float FieldMovement::BlendSpeed(float current, float target, float smoothing, float deltaTime) {
  // With smoothing 10 and a frame of 0.02 s, a fifth of the gap closes: 0 towards 5 becomes 1.
  return Engine::Math::Lerp(current, target, smoothing * deltaTime);
}

Vector3 FieldMovement::RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitude) {
  const float currentLength = glm::length(current);
  const float targetLength = glm::length(target);
  if (currentLength <= kTiny || targetLength <= kTiny) return Engine::Math::MoveTowards(current, target, maxMagnitude);
  const Vector3 from = current / currentLength;
  const Vector3 to = target / targetLength;
  // Rounding can push the dot product of unit vectors just past 1, where acos returns not a
  // number.
  const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  Vector3 axis = glm::cross(from, to);
  if (glm::length(axis) <= kTiny) {
    // No usable axis and a positive cosine mean the directions already agree, so only the length
    // is left to change.
    if (cosine > 0.0f) return Engine::Math::MoveTowards(current, target, maxMagnitude);
    // Opposite: any axis square to the direction will do; the vertical keeps a ground turn on
    // the ground.
    axis = std::fabs(from.y) < 0.99f ? Engine::Math::Up() : Engine::Math::Right();
    // Removes the part along the direction, since Turn needs a unit axis and a half turn needs one
    // square to it.
    axis = Normalized(axis - from * glm::dot(axis, from));
  } else {
    axis = glm::normalize(axis);
  }
  // Capped at the angle between the two, so a large step stops on the target direction; a negative
  // limit turns nothing.
  const Vector3 direction = Turn(from, axis, std::min(std::max(maxRadians, 0.0f), angle));
  return direction * Engine::Math::MoveTowards(currentLength, targetLength, maxMagnitude);
}

float FieldMovement::Angle(Vector3 a, Vector3 b) {
  const Vector3 na = Normalized(a);
  const Vector3 nb = Normalized(b);
  if (na == Vector3(0.0f) || nb == Vector3(0.0f)) return 0.0f;
  return std::acos(std::clamp(glm::dot(na, nb), -1.0f, 1.0f)) * Engine::Math::Rad2Deg;
}

Vector3 FieldMovement::RandomInsideSphere(float radius) {
  return Engine::Math::InsideUnitSphere([](float min, float max) { return Common::Tools::Random(min, max); }) * radius;
}

}  // namespace Orv::Rpg
