#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Orv::Engine {

// Space conventions: +X right, +Y up, +Z forward; a rotation turns local axes into world axes.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

namespace Math {

inline constexpr float Deg2Rad = 3.14159265358979f / 180.0f;
inline constexpr float Rad2Deg = 180.0f / 3.14159265358979f;

inline Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
inline Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
inline Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }

inline Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation about `axis` by `degrees`; positive turns +Z toward +X about +Y.
inline Quaternion AngleAxis(float degrees, Vector3 axis) {
  return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

// Euler angles in degrees, applied about Z, then X, then Y.
inline Quaternion Euler(float x, float y, float z) {
  return AngleAxis(y, Up()) * AngleAxis(x, Right()) * AngleAxis(z, Forward());
}
inline Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
inline Quaternion LookRotation(Vector3 forward, Vector3 up = Up()) {
  float len = glm::length(forward);
  if (len < 1e-6f) return Identity();
  Vector3 z = forward / len;
  Vector3 x = glm::cross(up, z);
  float xl = glm::length(x);
  if (xl < 1e-6f) {
    // Looking straight along `up`: pick any perpendicular right axis.
    x = glm::cross(std::fabs(z.y) < 0.9f ? Up() : Forward(), z);
    xl = glm::length(x);
  }
  x /= xl;
  Vector3 y = glm::cross(z, x);
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

// The angle in degrees between two rotations (0 to 180).
inline float Angle(Quaternion a, Quaternion b) {
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(d > 1.0f ? 1.0f : d) * Rad2Deg;
}
// Turns `from` toward `to` by at most `maxDegrees`, along the shorter way.
inline Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0.0f) return to;
  return glm::normalize(glm::slerp(from, to, maxDegrees / angle));
}

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
// From `from` to `to` as t runs from 0 to 1 (clamped), easing in and out: 3t^2 - 2t^3.
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = glm::length(d);
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}
inline float Distance(Vector3 a, Vector3 b) { return glm::length(b - a); }
inline Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
  float sq = glm::dot(normal, normal);
  if (sq < 1e-12f) return v;
  return v - normal * (glm::dot(v, normal) / sq);
}

// Float to int conversions saturate: out-of-range values clamp, NaN gives 0.
template <class Int = int32_t>
inline Int SaturateCast(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (v >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(v);
}
inline int32_t FloorToInt(float v) { return SaturateCast<int32_t>(std::floor(v)); }
inline int32_t CeilToInt(float v) { return SaturateCast<int32_t>(std::ceil(v)); }
// Rounds half to even, like the banker's rounding that tuning values were balanced with.
inline int32_t RoundToInt(float v) { return SaturateCast<int32_t>(std::nearbyint(v)); }

}  // namespace Math
}  // namespace Orv::Engine
