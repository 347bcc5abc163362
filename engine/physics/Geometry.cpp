/*
 * Measures how far apart two world-space shapes are and where a ray first enters one. Separate
 * picks a routine by the pair of kinds. Where a box is involved, points are taken into its own
 * frame with ToLocal and results are turned back by its axes. A round shape is treated as a bare
 * core segment first, and its radius is subtracted at the end. Nothing is kept between calls. Box
 * axes must be orthonormal and ray directions of unit length, since the sums rely on both.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Orv::Engine::Geometry {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

// The transpose undoes the rotation only because the axes are orthonormal; a scaled matrix would
// give wrong lengths.
Vector3 ToLocal(const Shape& box, Vector3 world) { return glm::transpose(box.axes) * (world - box.center); }

// Squared distance from a box-frame point to the box; exactly 0 inside or on a face, which Raycast
// uses as its inside test.
float OutsideSq(Vector3 q, Vector3 half) {
  float f = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float o = std::fabs(q[i]) - half[i];
    if (o > 0.0f) f += o * o;
  }
  return f;
}

// Round shape a against box b.
Separation RoundBox(const Shape& a, const Shape& b) {
  // In the box's frame the core segment is q0 + t * u, with t from -ha to ha.
  Vector3 q0 = ToLocal(b, a.center);
  Vector3 u = glm::transpose(b.axes) * Math::Up();
  float ha = a.halfSegment;
  // The squared distance from the segment to the box is convex and quadratic between the
  // parameters where a coordinate crosses a face plane: minimise it on each piece.
  float best = 0.0f;
  if (ha > 0.0f) {
    // Room for both ends of the segment and two crossings on each of three axes: 2 + 6 = 8.
    std::array<float, 8> cuts{};
    int n = 0;
    cuts[n++] = -ha;
    for (int i = 0; i < 3; ++i) {
      // A segment parallel to this pair of faces never crosses them, and dividing by u[i] would
      // blow up.
      if (std::fabs(u[i]) < 1e-9f) continue;
      for (float side : {-b.half[i], b.half[i]}) {
        float t = (side - q0[i]) / u[i];
        if (t > -ha && t < ha) cuts[n++] = t;
      }
    }
    cuts[n++] = ha;
    for (int i = 1; i < n; ++i)  // a handful of values: insertion sort
      for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
    float bestF = kInf;
    for (int k = 0; k + 1 < n; ++k) {
      float lo = cuts[k], hi = cuts[k + 1];
      // No face plane is crossed within a piece, so its midpoint tells which faces the whole piece
      // lies beyond.
      float mid = (lo + hi) * 0.5f;
      float num = 0.0f, den = 0.0f;
      for (int i = 0; i < 3; ++i) {
        float x = q0[i] + mid * u[i];
        if (x > b.half[i] || x < -b.half[i]) {
          float target = x > 0.0f ? b.half[i] : -b.half[i];
          // Setting the derivative of the summed (q0 + t * u - target)² to zero gives t = -num /
          // den, taken over the axes that are outside.
          num += (q0[i] - target) * u[i];
          den += u[i] * u[i];
        }
      }
      // With den at 0 the distance is constant along the piece, so either end will do.
      float t = den > 0.0f ? Math::Clamp(-num / den, lo, hi) : lo;
      float f = OutsideSq(q0 + t * u, b.half);
      if (f < bestF) {
        bestF = f;
        best = t;
      }
    }
  }
  Vector3 q = q0 + best * u;
  Vector3 clamped = glm::clamp(q, -b.half, b.half);
  Vector3 d = q - clamped;
  float f = glm::dot(d, d);
  Separation s;
  // The core is outside the box, so the nearest box point gives the direction. The distance can
  // still be negative: a core 0.3 away with radius 0.5 gives -0.2.
  if (f > 1e-12f) {
    float dist = std::sqrt(f);
    s.distance = dist - a.radius;
    s.normal = b.axes * (d / dist);
    s.point = b.center + b.axes * clamped;
    return s;
  }
  // The core is inside the box: leave through the face that needs the shortest push.
  float depth = kInf;
  // Each push must clear the far end of the core and the radius too. With half 1, radius 0.5, q0
  // 0.8 and no reach, up is 0.7 and down is 2.3, so the shape leaves through the positive face
  // with distance -0.7.
  for (int i = 0; i < 3; ++i) {
    float reach = ha * std::fabs(u[i]);
    float up = b.half[i] + a.radius - (q0[i] - reach);
    float down = (q0[i] + reach) + b.half[i] + a.radius;
    if (up < depth) {
      depth = up;
      s.normal = b.axes[i];
      Vector3 p = q;
      p[i] = b.half[i];
      s.point = b.center + b.axes * p;
    }
    if (down < depth) {
      depth = down;
      s.normal = -b.axes[i];
      Vector3 p = q;
      p[i] = -b.half[i];
      s.point = b.center + b.axes * p;
    }
  }
  s.distance = -depth;
  return s;
}

// Both cores are vertical, so the nearest points differ in height only when the height ranges do
// not meet.
Separation RoundRound(const Shape& a, const Shape& b) {
  float aLo = a.center.y - a.halfSegment, aHi = a.center.y + a.halfSegment;
  float bLo = b.center.y - b.halfSegment, bHi = b.center.y + b.halfSegment;
  float ya, yb;
  if (aLo > bHi) {
    ya = aLo;
    yb = bHi;
  } else if (bLo > aHi) {
    ya = aHi;
    yb = bLo;
  } else {
    // Any height in the shared range gives the same horizontal distance; the one nearest a's
    // centre is taken. Ranges 0..2 and 1..5 share 1..2, so a's centre at 1 stays at 1.
    ya = yb = Math::Clamp(a.center.y, std::max(aLo, bLo), std::min(aHi, bHi));
  }
  Vector3 v(a.center.x - b.center.x, ya - yb, a.center.z - b.center.z);
  float len = glm::length(v);
  Separation s;
  // Coinciding core points give no direction, and dividing by their length would yield NaN.
  s.normal = len > 1e-6f ? v / len : Math::Up();
  s.distance = len - a.radius - b.radius;
  s.point = Vector3(b.center.x, yb, b.center.z) + s.normal * b.radius;
  return s;
}

// Separating axis test: the boxes are apart as soon as one axis shows a gap between their
// projections; otherwise the axis of least overlap gives the depth.
Separation BoxBox(const Shape& a, const Shape& b) {
  Vector3 d = a.center - b.center;
  float minOverlap = kInf, maxGap = -kInf;
  Vector3 bestAxis = Math::Up();
  auto test = [&](Vector3 axis) {
    float len = glm::length(axis);
    // The cross product of parallel edges is close to zero and names no direction; the face axes
    // cover that case.
    if (len < 1e-6f) return;
    axis /= len;
    float ra = 0.0f, rb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      ra += a.half[i] * std::fabs(glm::dot(a.axes[i], axis));
      rb += b.half[i] * std::fabs(glm::dot(b.axes[i], axis));
    }
    float dist = glm::dot(d, axis);
    float overlap = ra + rb - std::fabs(dist);
    if (overlap < 0.0f) {
      maxGap = std::max(maxGap, -overlap);
    } else if (overlap < minOverlap) {
      minOverlap = overlap;
      // The axis is turned to point from b towards a, as Separation requires.
      bestAxis = dist < 0.0f ? -axis : axis;
    }
  };
  for (int i = 0; i < 3; ++i) test(a.axes[i]);
  for (int i = 0; i < 3; ++i) test(b.axes[i]);
  // Two boxes can be apart with only an edge-to-edge axis showing it, so the face axes alone are
  // not enough.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) test(glm::cross(a.axes[i], b.axes[j]));
  Separation s;
  s.normal = bestAxis;
  s.distance = maxGap > -kInf ? maxGap : -minOverlap;
  Vector3 local = glm::clamp(ToLocal(b, a.center), -b.half, b.half);
  s.point = b.center + b.axes * local;
  return s;
}

// With dir of unit length the quadratic's leading factor is 1. From 3 away, aimed at the centre of
// a sphere of radius 1: bq = -3, cq = 8, disc = 1, so t = 2. Only the entry root counts; from
// inside it is negative and the ray misses.
bool RaySphere(Vector3 center, float r, Vector3 o, Vector3 dir, float& t) {
  Vector3 m = o - center;
  float bq = glm::dot(m, dir);
  float cq = glm::dot(m, m) - r * r;
  float disc = bq * bq - cq;
  if (disc < 0.0f) return false;
  t = -bq - std::sqrt(disc);
  return t >= 0.0f;
}
}  // namespace

Shape Shape::Box(Vector3 center, glm::mat3 axes, Vector3 half) {
  Shape s;
  s.kind = Kind::Box;
  s.center = center;
  s.axes = axes;
  s.half = glm::abs(half);
  return s;
}

// A negative segment length becomes 0, which leaves a sphere.
Shape Shape::Round(Vector3 center, float radius, float halfSegment) {
  Shape s;
  s.kind = Kind::Round;
  s.center = center;
  s.radius = std::fabs(radius);
  s.halfSegment = std::max(0.0f, halfSegment);
  return s;
}

Aabb Shape::Bounds() const {
  if (kind == Kind::Round) {
    Vector3 e(radius, halfSegment + radius, radius);
    return {center - e, center + e};
  }
  Vector3 e(0.0f);
  // Each axis adds its reach along the world axes. Half extents of 1 turned 45 degrees about y
  // reach 0.707 + 0.707 = 1.414 along x and z.
  for (int i = 0; i < 3; ++i) e += glm::abs(axes[i]) * half[i];
  return {center - e, center + e};
}

// Half extents, not full widths: a box 2 by 4 by 6 gives 1.
float Shape::SmallestExtent() const {
  if (kind == Kind::Round) return radius;
  return std::min({half.x, half.y, half.z});
}

Separation Separate(const Shape& a, const Shape& b) {
  using K = Shape::Kind;
  if (a.kind == K::Round && b.kind == K::Round) return RoundRound(a, b);
  if (a.kind == K::Round) return RoundBox(a, b);
  if (b.kind == K::Box) return BoxBox(a, b);
  Separation s = RoundBox(b, a);
  // RoundBox answered for b against a, so its point lies on a and its normal leads to b. Going the
  // distance along it reaches b's surface: a face at x = 1 and a sphere of radius 0.5 at x = 3
  // give 1 + 1.5 = 2.5. This must happen before the normal is flipped.
  s.point = s.point + s.normal * s.distance;
  s.normal = -s.normal;
  return s;
}

bool Raycast(const Shape& s, Vector3 origin, Vector3 dir, float maxDistance, float& t, Vector3& normal) {
  if (s.kind == Shape::Kind::Box) {
    Vector3 o = ToLocal(s, origin);
    Vector3 d = glm::transpose(s.axes) * dir;
    if (OutsideSq(o, s.half) == 0.0f) return false;
    float tmin = -kInf, tmax = kInf;
    int axis = 0;
    for (int i = 0; i < 3; ++i) {
      // A ray parallel to a slab either stays within it for its whole length or never enters it.
      if (std::fabs(d[i]) < 1e-12f) {
        if (std::fabs(o[i]) > s.half[i]) return false;
        continue;
      }
      float t1 = (-s.half[i] - o[i]) / d[i], t2 = (s.half[i] - o[i]) / d[i];
      if (t1 > t2) std::swap(t1, t2);
      // The ray is inside the box once it has entered all three slabs, so the last entry is the
      // hit and its axis gives the face.
      if (t1 > tmin) {
        tmin = t1;
        axis = i;
      }
      tmax = std::min(tmax, t2);
    }
    if (tmin > tmax || tmin < 0.0f || tmin > maxDistance) return false;
    t = tmin;
    normal = s.axes[axis] * (d[axis] > 0.0f ? -1.0f : 1.0f);
    return true;
  }
  // Round: the first entry into the side of the cylinder or either end sphere.
  if (!(s.radius > 0.0f)) return false;
  float yLo = s.center.y - s.halfSegment, yHi = s.center.y + s.halfSegment;
  Vector3 nearest(s.center.x, Math::Clamp(origin.y, yLo, yHi), s.center.z);
  if (glm::dot(origin - nearest, origin - nearest) <= s.radius * s.radius) return false;
  float best = kInf;
  Vector3 bestNormal(0.0f);
  float ox = origin.x - s.center.x, oz = origin.z - s.center.z;
  float a = dir.x * dir.x + dir.z * dir.z;
  // A vertical ray cannot enter through the side; the end spheres handle it.
  if (s.halfSegment > 0.0f && a > 1e-12f) {
    float b = 2.0f * (ox * dir.x + oz * dir.z);
    float c = ox * ox + oz * oz - s.radius * s.radius;
    float disc = b * b - 4.0f * a * c;
    if (disc >= 0.0f) {
      float tc = (-b - std::sqrt(disc)) / (2.0f * a);
      float y = origin.y + tc * dir.y;
      // A hit on the endless cylinder beyond the segment's ends is not on this shape; an end
      // sphere may still be hit there.
      if (tc >= 0.0f && y >= yLo && y <= yHi) {
        best = tc;
        bestNormal = Vector3(ox + tc * dir.x, 0.0f, oz + tc * dir.z) / s.radius;
      }
    }
  }
  for (float y : {yLo, yHi}) {
    Vector3 c(s.center.x, y, s.center.z);
    float ts;
    if (RaySphere(c, s.radius, origin, dir, ts) && ts < best) {
      best = ts;
      bestNormal = (origin + dir * ts - c) / s.radius;
    }
    // Without a segment both ends are the same sphere.
    if (s.halfSegment == 0.0f) break;
  }
  if (best > maxDistance) return false;
  t = best;
  normal = bestNormal;
  return true;
}

}  // namespace Orv::Engine::Geometry
