#pragma once
#include "engine/core/Math.h"

// Shape tests of the 3D collision world: world-space shapes, separation, ray casts.
namespace Orv::Engine::Geometry {

struct Aabb {
  Vector3 min{0.0f};
  Vector3 max{0.0f};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
  }
  Aabb Merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
  Aabb Inflated(float by) const { return {min - Vector3(by), max + Vector3(by)}; }
};

// A box (oriented), or a round shape: the points within `radius` of a vertical segment
// centre ± (0, halfSegment, 0). A sphere is a round shape with no segment.
struct Shape {
  enum class Kind { Box, Round };
  Kind kind = Kind::Round;
  Vector3 center{0.0f};
  glm::mat3 axes{1.0f};   // box: world directions of its local axes (columns)
  Vector3 half{0.5f};     // box: half extents along its axes
  float radius = 0.5f;    // round
  float halfSegment = 0.0f;

  static Shape Box(Vector3 center, glm::mat3 axes, Vector3 half);
  static Shape Round(Vector3 center, float radius, float halfSegment);
  Aabb Bounds() const;
  Shape MovedTo(Vector3 c) const {
    Shape s = *this;
    s.center = c;
    return s;
  }
  float SmallestExtent() const;
};

struct Separation {
  float distance = 0.0f;   // negative when the shapes overlap: the depth
  Vector3 normal{0.0f, 1.0f, 0.0f};  // from b towards a: the way a leaves b
  Vector3 point{0.0f};     // a point on b's surface nearest to a
};

// Separation of a from b; only meaningful for distances up to a small margin (boxes against
// boxes give a lower bound once apart).
Separation Separate(const Shape& a, const Shape& b);

// Nearest hit of the ray origin + t·dir (dir of unit length), 0 <= t <= maxDistance. A ray that
// starts inside the shape does not hit it.
bool Raycast(const Shape& s, Vector3 origin, Vector3 dir, float maxDistance, float& t, Vector3& normal);

}  // namespace Orv::Engine::Geometry
