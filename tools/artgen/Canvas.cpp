/*
 * Draws shapes given as signed distances, negative inside and positive outside, into a float RGBA
 * buffer. Operators such as Union or Grow wrap other shapes, so one Distance call walks down a
 * tree of them. Painter converts shapes and paints from its current frame to canvas units, then
 * fills at once or collects parts until EndFigure. Canvas::Fill works out each pixel's coverage,
 * PaintAt its lit colour, and Blend lays it over what is there. One unit is the picture's height,
 * with y pointing down. Pixels are stored with colour already multiplied by alpha, and readers
 * divide it out again.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orv::Tools::Art {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Rises from 0 at e0 to 1 at e1 with a level slope at both ends. The two edges must differ, since
// their difference is the divisor.
float SmoothStep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

// Starts inverted, so the first point sets all four sides. With no points the box stays inverted,
// which is why PolygonShape skips empty contours.
Bounds BoxOf(const std::vector<Vec2>& points) {
  Bounds b{kInfinity, kInfinity, -kInfinity, -kInfinity};
  for (const auto& p : points) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  return b;
}

class CircleShape final : public Shape {
 public:
  CircleShape(Vec2 c, float r) : m_c(c), m_r(r) {}
  float Distance(Vec2 p) const override { return Length(p - m_c) - m_r; }
  Bounds Box() const override { return {m_c.x - m_r, m_c.y - m_r, m_c.x + m_r, m_c.y + m_r}; }

 private:
  Vec2 m_c;
  float m_r;
};

// The distance is an estimate, zero on the outline and exact along the two axes. With radii 2 and
// 1, the point (4, 0) gives k0 = 2 and k1 = 1, hence 2.
class EllipseShape final : public Shape {
 public:
  // The tiny minimum keeps the divisions by the radii finite when a flat ellipse is asked for.
  EllipseShape(Vec2 c, Vec2 r, float angle) : m_c(c), m_r{std::max(r.x, 1e-5f), std::max(r.y, 1e-5f)}, m_angle(angle) {}
  float Distance(Vec2 p) const override {
    const Vec2 q = Rotate(p - m_c, -m_angle);
    const float k0 = Length({q.x / m_r.x, q.y / m_r.y});
    const float k1 = Length({q.x / (m_r.x * m_r.x), q.y / (m_r.y * m_r.y)});
    // At the centre the formula would be 0 / 0, so the depth to the nearest side is used.
    if (k1 <= 0.0f) return -std::min(m_r.x, m_r.y);
    return k0 * (k0 - 1.0f) / k1;
  }
  Bounds Box() const override {
    const float c = std::cos(m_angle), s = std::sin(m_angle);
    // Exact half extents of the turned ellipse; a quarter turn simply swaps the two radii.
    const float hx = std::sqrt(m_r.x * m_r.x * c * c + m_r.y * m_r.y * s * s);
    const float hy = std::sqrt(m_r.x * m_r.x * s * s + m_r.y * m_r.y * c * c);
    return {m_c.x - hx, m_c.y - hy, m_c.x + hx, m_c.y + hy};
  }

 private:
  Vec2 m_c, m_r;
  float m_angle;
};

class BoxShape final : public Shape {
 public:
  // The corner is limited to half the shorter side, beyond which the straight edges would vanish.
  // The half sides must not be negative, because std::clamp needs an ordered range.
  BoxShape(Vec2 c, Vec2 half, float corner, float angle)
      : m_c(c), m_half(half), m_corner(std::clamp(corner, 0.0f, std::min(half.x, half.y))), m_angle(angle) {}
  float Distance(Vec2 p) const override {
    const Vec2 q0 = Rotate(p - m_c, -m_angle);
    // Measures from an inner box smaller by the corner radius; taking the radius off at the end
    // rounds the corners. With half sides 3 and 2 and corner 1, the point (4, 0) gives q = (2, -1)
    // and a distance of 2 - 1 = 1.
    const Vec2 q{std::fabs(q0.x) - m_half.x + m_corner, std::fabs(q0.y) - m_half.y + m_corner};
    return Length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - m_corner;
  }
  Bounds Box() const override {
    // The corners are treated as square, so a turned box with rounded corners gets bounds a little
    // larger than needed, never too small.
    const float c = std::fabs(std::cos(m_angle)), s = std::fabs(std::sin(m_angle));
    const float hx = m_half.x * c + m_half.y * s, hy = m_half.x * s + m_half.y * c;
    return {m_c.x - hx, m_c.y - hy, m_c.x + hx, m_c.y + hy};
  }

 private:
  Vec2 m_c, m_half;
  float m_corner, m_angle;
};

// A line from a to b whose radius tapers from one end to the other: two round caps joined by
// straight sides that touch both.
class CapsuleShape final : public Shape {
 public:
  CapsuleShape(Vec2 a, Vec2 b, float ra, float rb) : m_a(a), m_b(b), m_ra(std::max(ra, 0.0f)), m_rb(std::max(rb, 0.0f)) {}
  float Distance(Vec2 p0) const override {
    const Vec2 p = p0 - m_a, pb = m_b - m_a;
    const float h = Dot(pb, pb);
    const float diff = m_ra - m_rb;
    // Too short to taper: the larger end alone.
    if (h <= diff * diff + 1e-12f) return m_ra >= m_rb ? Length(p) - m_ra : Length(p - pb) - m_rb;
    // In q, x is the offset across the line and y the position along it, both in units of its
    // length, so y is 0 at a and 1 at b. The absolute value folds the two mirrored sides into one.
    Vec2 q{(p.x * pb.y - p.y * pb.x) / h, Dot(p, pb) / h};
    q.x = std::fabs(q.x);
    // The early return above keeps the value under this root positive.
    const Vec2 c{std::sqrt(h - diff * diff), diff};
    // Tells which part is nearest: below 0 the cap at a, above c.x the cap at b, between them the
    // side. For a = (0, 0), b = (4, 0) and both radii 1, the point (2, 3) has q = (0.75, 0.5) and
    // k = 2, so the side gives 3 - 1 = 2.
    const float k = c.x * q.y - c.y * q.x;
    if (k < 0.0f) return std::sqrt(h * Dot(q, q)) - m_ra;
    if (k > c.x) return std::sqrt(h * (Dot(q, q) + 1.0f - 2.0f * q.y)) - m_rb;
    return Dot(c, q) - m_ra;
  }
  Bounds Box() const override {
    return Join({m_a.x - m_ra, m_a.y - m_ra, m_a.x + m_ra, m_a.y + m_ra},
                {m_b.x - m_rb, m_b.y - m_rb, m_b.x + m_rb, m_b.y + m_rb});
  }

 private:
  Vec2 m_a, m_b;
  float m_ra, m_rb;
};

// Inside is decided by the even-odd rule over all contours together, so a contour lying within
// another cuts a hole, whichever way either one winds.
class PolygonShape final : public Shape {
 public:
  explicit PolygonShape(std::vector<std::vector<Vec2>> contours) : m_contours(std::move(contours)) {
    m_box = {kInfinity, kInfinity, -kInfinity, -kInfinity};
    for (const auto& c : m_contours)
      if (!c.empty()) m_box = Join(m_box, BoxOf(c));
    // Without any points the box is still inverted and infinite; the default box replaces it.
    if (m_box.x0 > m_box.x1) m_box = {};
  }
  float Distance(Vec2 p) const override {
    float best = kInfinity;
    bool inside = false;
    for (const auto& c : m_contours) {
      const std::size_t n = c.size();
      // Starting j at the last point includes the closing edge, so contours need not repeat their
      // first point.
      for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 e = c[j] - c[i], w = p - c[i];
        const float ee = Dot(e, e);
        // Repeated points make an edge of no length, which is then measured as a single point.
        const float t = ee > 0.0f ? Clamp01(Dot(w, e) / ee) : 0.0f;
        const Vec2 b = w - e * t;
        // Squared distances are compared, leaving one square root for the end.
        best = std::min(best, Dot(b, b));
        // Counts edges crossed by a ray toward larger x. Comparing both ends with the same strict
        // test counts a shared corner once, and skips level edges, for which the division would be
        // by zero.
        if ((c[i].y > p.y) != (c[j].y > p.y) && p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
          inside = !inside;
      }
    }
    if (best == kInfinity) return kInfinity;
    return inside ? -std::sqrt(best) : std::sqrt(best);
  }
  Bounds Box() const override { return m_box; }

 private:
  std::vector<std::vector<Vec2>> m_contours;
  Bounds m_box;
};

class RingShape final : public Shape {
 public:
  RingShape(Vec2 c, float r, float w) : m_c(c), m_r(r), m_w(w) {}
  float Distance(Vec2 p) const override { return std::fabs(Length(p - m_c) - m_r) - m_w * 0.5f; }
  Bounds Box() const override {
    const float e = m_r + m_w * 0.5f;
    return {m_c.x - e, m_c.y - e, m_c.x + e, m_c.y + e};
  }

 private:
  Vec2 m_c;
  float m_r, m_w;
};

// The side of a line where dot(p, normal) > offset.
class HalfPlaneShape final : public Shape {
 public:
  // The normal must have length 1 for the result to be a true distance; Below, Above and LeftOf
  // pass such normals.
  HalfPlaneShape(Vec2 normal, float offset) : m_normal(normal), m_offset(offset) {}
  float Distance(Vec2 p) const override { return m_offset - Dot(p, m_normal); }
  // An endless shape still needs finite bounds, so that scaling and joining them gives ordinary
  // numbers.
  Bounds Box() const override { return {-1e4f, -1e4f, 1e4f, 1e4f}; }

 private:
  Vec2 m_normal;
  float m_offset;
};

// The smallest distance wins. Outside that is exact for exact parts; inside overlapping parts it
// can understate the depth. With no parts the distance is infinite everywhere, so nothing gets
// filled.
class UnionShape final : public Shape {
 public:
  explicit UnionShape(std::vector<ShapeRef> parts) : m_parts(std::move(parts)) {
    // The first part replaces the default box, since joining with it would stretch the bounds to
    // take that box in.
    for (std::size_t i = 0; i < m_parts.size(); ++i) m_box = i == 0 ? m_parts[i]->Box() : Join(m_box, m_parts[i]->Box());
  }
  float Distance(Vec2 p) const override {
    float d = kInfinity;
    for (const auto& s : m_parts) d = std::min(d, s->Distance(p));
    return d;
  }
  Bounds Box() const override { return m_box; }

 private:
  std::vector<ShapeRef> m_parts;
  Bounds m_box;
};

class SubtractShape final : public Shape {
 public:
  SubtractShape(ShapeRef a, ShapeRef b) : m_a(std::move(a)), m_b(std::move(b)) {}
  // Negating b's distance turns it inside out, so a point must lie in a and outside b.
  float Distance(Vec2 p) const override { return std::max(m_a->Distance(p), -m_b->Distance(p)); }
  // Cutting can only remove area, so a's bounds still hold.
  Bounds Box() const override { return m_a->Box(); }

 private:
  ShapeRef m_a, m_b;
};

class IntersectShape final : public Shape {
 public:
  IntersectShape(ShapeRef a, ShapeRef b) : m_a(std::move(a)), m_b(std::move(b)) {}
  float Distance(Vec2 p) const override { return std::max(m_a->Distance(p), m_b->Distance(p)); }
  Bounds Box() const override {
    const Bounds a = m_a->Box(), b = m_b->Box();
    Bounds r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    // Boxes that do not meet would leave an inverted one here.
    if (r.x0 > r.x1 || r.y0 > r.y1) r = {};
    return r;
  }

 private:
  ShapeRef m_a, m_b;
};

// Moves the outline outward by a fixed distance, which also rounds outer corners. A negative
// amount shrinks the shape, while its box keeps the old size, larger than needed but still valid.
class GrowShape final : public Shape {
 public:
  GrowShape(ShapeRef s, float by) : m_s(std::move(s)), m_by(by) {}
  float Distance(Vec2 p) const override { return m_s->Distance(p) - m_by; }
  Bounds Box() const override { return m_s->Box().Grown(std::max(m_by, 0.0f)); }

 private:
  ShapeRef m_s;
  float m_by;
};

// Keeps the shape and adds its mirror image rather than flipping it. With the axis at 0.5, a point
// at x = 0.2 is also tested at 0.8.
class MirrorShape final : public Shape {
 public:
  MirrorShape(ShapeRef s, float axis) : m_s(std::move(s)), m_axis(axis) {}
  float Distance(Vec2 p) const override {
    return std::min(m_s->Distance(p), m_s->Distance({2.0f * m_axis - p.x, p.y}));
  }
  Bounds Box() const override {
    const Bounds b = m_s->Box();
    // Mirroring reverses left and right, so the new left side comes from x1.
    return Join(b, {2.0f * m_axis - b.x1, b.y0, 2.0f * m_axis - b.x0, b.y1});
  }

 private:
  ShapeRef m_s;
  float m_axis;
};

// Maps the point back into the shape's own units, then scales the distance forward again. For a
// unit circle at scale 0.5, a point 2 away becomes 4 away, and (4 - 1) * 0.5 = 1.5. The scale must
// be greater than zero.
class PlacedShape final : public Shape {
 public:
  PlacedShape(ShapeRef s, Vec2 offset, float scale) : m_s(std::move(s)), m_offset(offset), m_scale(scale) {}
  float Distance(Vec2 p) const override { return m_s->Distance((p - m_offset) * (1.0f / m_scale)) * m_scale; }
  Bounds Box() const override {
    const Bounds b = m_s->Box();
    return {b.x0 * m_scale + m_offset.x, b.y0 * m_scale + m_offset.y, b.x1 * m_scale + m_offset.x,
            b.y1 * m_scale + m_offset.y};
  }

 private:
  ShapeRef m_s;
  Vec2 m_offset;
  float m_scale;
};

class TurnedShape final : public Shape {
 public:
  TurnedShape(ShapeRef s, Vec2 pivot, float radians) : m_s(std::move(s)), m_pivot(pivot), m_radians(radians) {}
  // Turning the point backward about the pivot equals turning the shape forward; distances are
  // unchanged.
  float Distance(Vec2 p) const override { return m_s->Distance(m_pivot + Rotate(p - m_pivot, -m_radians)); }
  Bounds Box() const override {
    const Bounds b = m_s->Box();
    Bounds out{kInfinity, kInfinity, -kInfinity, -kInfinity};
    // The bounds enclose the turned box, not the shape itself, so they can be looser than the
    // shape needs.
    for (Vec2 corner : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
      const Vec2 q = m_pivot + Rotate(corner - m_pivot, m_radians);
      out = Join(out, {q.x, q.y, q.x, q.y});
    }
    return out;
  }

 private:
  ShapeRef m_s;
  Vec2 m_pivot;
  float m_radians;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The light comes from the upper left and in front; x right, y down, z toward the viewer.
constexpr float kLightX = -0.4f, kLightY = -0.55f, kLightZ = 0.73f;

}  // namespace

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// As y points down, a positive angle turns clockwise on screen: (1, 0) turned by a quarter becomes
// (0, 1), which is below.
Vec2 Rotate(Vec2 a, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Neither t nor the result is limited here; Blend and Set limit the channels when they store them.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// From -1 for black through 0 for no change to 1 for white. Alpha is kept, so a see-through colour
// stays as see-through.
Color Tone(Color c, float amount) {
  const Color target = amount >= 0.0f ? Color{1.0f, 1.0f, 1.0f, c.a} : Color{0.0f, 0.0f, 0.0f, c.a};
  return Mix(c, target, std::fabs(amount));
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Accepts '#' followed by 3, 4, 6 or 8 hex digits, the shorter forms using one digit per channel.
// On failure out is left untouched.
bool ParseColor(std::string_view text, Color& out) {
  if (text.empty() || text[0] != '#') return false;
  text.remove_prefix(1);
  int v[8];
  // Stops at the size of v; longer text then ends in the default case and is refused.
  for (std::size_t i = 0; i < text.size() && i < 8; ++i)
    if ((v[i] = HexDigit(text[i])) < 0) return false;
  auto part = [](int n) { return static_cast<float>(n) / 255.0f; };
  switch (text.size()) {
    case 3:
    case 4:
      // Multiplying by 17 doubles the digit: 8 becomes 136, the same as "88", and f becomes 255.
      out = {part(v[0] * 17), part(v[1] * 17), part(v[2] * 17), text.size() == 4 ? part(v[3] * 17) : 1.0f};
      return true;
    case 6:
    case 8:
      out = {part(v[0] * 16 + v[1]), part(v[2] * 16 + v[3]), part(v[4] * 16 + v[5]),
             text.size() == 8 ? part(v[6] * 16 + v[7]) : 1.0f};
      return true;
    default:
      return false;
  }
}

// An inverted box gives 0 rather than a negative size.
float Bounds::HalfMin() const { return std::max(0.0f, std::min(x1 - x0, y1 - y0) * 0.5f); }

Bounds Join(Bounds a, Bounds b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

ShapeRef Circle(Vec2 center, float radius) { return std::make_shared<CircleShape>(center, radius); }
ShapeRef Ellipse(Vec2 center, Vec2 radii, float angle) { return std::make_shared<EllipseShape>(center, radii, angle); }
ShapeRef RoundBox(Vec2 center, Vec2 half, float corner, float angle) {
  return std::make_shared<BoxShape>(center, half, corner, angle);
}
ShapeRef Capsule(Vec2 a, Vec2 b, float ra, float rb) { return std::make_shared<CapsuleShape>(a, b, ra, rb); }
ShapeRef Capsule(Vec2 a, Vec2 b, float radius) { return Capsule(a, b, radius, radius); }
ShapeRef Polygon(std::vector<Vec2> points) { return Polygons({std::move(points)}); }
ShapeRef Polygons(std::vector<std::vector<Vec2>> contours) {
  // A single point has no edge and encloses no area. A contour of two points stays but encloses
  // nothing either.
  std::erase_if(contours, [](const auto& c) { return c.size() < 2; });
  return std::make_shared<PolygonShape>(std::move(contours));
}

// Runs a closed Catmull-Rom curve through every point, in order. Each span adds stepsPerSpan
// corners, so 4 points at 8 steps make 32. The indices wrap round, so the last point joins the
// first without a kink.
ShapeRef Smooth(const std::vector<Vec2>& points, int stepsPerSpan) {
  const std::size_t n = points.size();
  if (n < 3) return Polygon(points);
  std::vector<Vec2> out;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p0 = points[(i + n - 1) % n], p1 = points[i], p2 = points[(i + 1) % n], p3 = points[(i + 2) % n];
    // t stops short of 1 because the next span starts at that very point.
    for (int s = 0; s < stepsPerSpan; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(stepsPerSpan);
      const float t2 = t * t, t3 = t2 * t;
      auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * ((2.0f * b) + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                       (-a + 3.0f * b - 3.0f * c + d) * t3);
      };
      out.push_back({axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  return Polygon(std::move(out));
}

// Outer and inner corners alternate, so 5 tips take 10 corners, 36 degrees apart. The quarter turn
// taken off puts the first tip at the top when angle is 0. Fewer than 2 tips are raised to 2.
ShapeRef Star(Vec2 center, float outer, float inner, int points, float angle) {
  std::vector<Vec2> pts;
  const int n = std::max(points, 2) * 2;
  for (int i = 0; i < n; ++i) {
    const float a = angle + static_cast<float>(i) * 3.14159265f * 2.0f / static_cast<float>(n) - 1.5707963f;
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back({center.x + std::cos(a) * r, center.y + std::sin(a) * r});
  }
  return Polygon(std::move(pts));
}

ShapeRef Ring(Vec2 center, float radius, float width) { return std::make_shared<RingShape>(center, radius, width); }
// Below means further down the picture, that is, larger y. Above and LeftOf negate both normal and
// offset to keep the opposite side.
ShapeRef Below(float y) { return std::make_shared<HalfPlaneShape>(Vec2{0.0f, 1.0f}, y); }
ShapeRef Above(float y) { return std::make_shared<HalfPlaneShape>(Vec2{0.0f, -1.0f}, -y); }
ShapeRef LeftOf(float x) { return std::make_shared<HalfPlaneShape>(Vec2{-1.0f, 0.0f}, -x); }

ShapeRef Union(std::vector<ShapeRef> parts) {
  // A lone part is returned as it is, sparing every later distance call a wrapper.
  if (parts.size() == 1) return parts.front();
  return std::make_shared<UnionShape>(std::move(parts));
}
ShapeRef Subtract(ShapeRef from, ShapeRef cut) { return std::make_shared<SubtractShape>(std::move(from), std::move(cut)); }
ShapeRef Intersect(ShapeRef a, ShapeRef b) { return std::make_shared<IntersectShape>(std::move(a), std::move(b)); }
ShapeRef Grow(ShapeRef shape, float by) { return std::make_shared<GrowShape>(std::move(shape), by); }
ShapeRef MirrorX(ShapeRef shape, float axis) { return std::make_shared<MirrorShape>(std::move(shape), axis); }
ShapeRef Placed(ShapeRef shape, Vec2 offset, float scale) {
  return std::make_shared<PlacedShape>(std::move(shape), offset, scale);
}

ShapeRef Turned(ShapeRef shape, Vec2 pivot, float radians) {
  return std::make_shared<TurnedShape>(std::move(shape), pivot, radians);
}

Paint Flat(Color c) {
  Paint p;
  p.color = c;
  return p;
}

Paint Solid(Color c, float shade, float gloss) {
  Paint p;
  p.color = c;
  p.shade = shade;
  p.gloss = gloss;
  return p;
}

Paint Linear(Color a, Color b, Vec2 from, Vec2 to, float shade) {
  Paint p;
  p.color = a;
  p.color2 = b;
  p.gradient = Paint::Gradient::Linear;
  p.from = from;
  p.to = to;
  p.shade = shade;
  return p;
}

Paint Radial(Color inner, Color outer, Vec2 center, float radius, float shade) {
  // The radius is stored as the distance between from and to, so Painter's conversion of those two
  // points scales it as well.
  Paint p = Linear(inner, outer, center, {center.x + radius, center.y}, shade);
  p.gradient = Paint::Gradient::Radial;
  return p;
}

// Sides are raised to at least 1, as Fill divides by the height. All zeros means fully
// transparent, and the buffer size is multiplied in size_t so it does not overflow int.
Canvas::Canvas(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0.0f) {}

// Lays c over the pixel. c comes with plain colour, and the product with alpha is made here:
// half-opaque white on an empty pixel stores 0.5 in all four values, and a second coat raises them
// to 0.75.
void Canvas::Blend(std::size_t index, Color c, float coverage) {
  const float a = Clamp01(c.a * coverage);
  if (a <= 0.0f) return;
  float* px = &m_pixels[index * 4];
  const float keep = 1.0f - a;
  px[0] = Clamp01(c.r) * a + px[0] * keep;
  px[1] = Clamp01(c.g) * a + px[1] * keep;
  px[2] = Clamp01(c.b) * a + px[2] * keep;
  px[3] = a + px[3] * keep;
}

namespace {

// The paint's colour at p, where the shape's distance is d.
Color PaintAt(const Shape& shape, const Paint& paint, Vec2 p, float d, float pixel) {
  Color c = paint.color;
  if (paint.gradient == Paint::Gradient::Linear) {
    const Vec2 axis = paint.to - paint.from;
    const float len2 = Dot(axis, axis);
    // Projects p onto the axis; points beyond either end take that end's colour, and an axis of no
    // length gives the first one.
    c = Mix(paint.color, paint.color2, len2 > 0.0f ? Clamp01(Dot(p - paint.from, axis) / len2) : 0.0f);
  } else if (paint.gradient == Paint::Gradient::Radial) {
    const float radius = Length(paint.to - paint.from);
    c = Mix(paint.color, paint.color2, radius > 0.0f ? Clamp01(Length(p - paint.from) / radius) : 0.0f);
  }
  if (paint.shade <= 0.0f && paint.gloss <= 0.0f) return c;
  // How far in from the edge the surface keeps curving. Unless the paint sets it, half the shape's
  // shorter side is used, so the whole shape bulges; the pixel minimum avoids a division by zero.
  const float relief = paint.relief > 0.0f ? paint.relief : std::max(shape.Box().HalfMin(), pixel);
  const float e = pixel * 0.5f;
  // The slope of the distance points straight out of the nearest edge. It costs four more Distance
  // calls, which paints without shade or gloss avoid by returning above.
  Vec2 g{shape.Distance({p.x + e, p.y}) - shape.Distance({p.x - e, p.y}),
         shape.Distance({p.x, p.y + e}) - shape.Distance({p.x, p.y - e})};
  const float glen = Length(g);
  g = glen > 0.0f ? g * (1.0f / glen) : Vec2{};
  const float u = 1.0f - Clamp01(-d / relief);  // 1 at the edge, 0 where the bulge is flat
  // Completes a normal of length 1. Halfway into the relief u is 0.5 and nz about 0.87; at the
  // edge the surface faces sideways, at full depth straight at the viewer.
  const float nz = std::sqrt(std::max(0.0f, 1.0f - u * u));
  const float nx = g.x * u, ny = g.y * u;
  const float lambert = std::max(0.0f, nx * kLightX + ny * kLightY + nz * kLightZ);
  // At full shade this runs from 0.5 on the dark side to about 1.2 facing the light. A flat middle
  // has lambert 0.73 and comes to 1.01, so it nearly keeps the paint's own colour.
  const float light = 1.0f + paint.shade * (0.5f + 0.7f * lambert - 1.0f);
  // Light above 1 mixes in white instead of multiplying, so strong colours brighten without a
  // channel hitting its limit first.
  c = light >= 1.0f ? Mix(c, {1.0f, 1.0f, 1.0f, c.a}, std::min(light - 1.0f, 1.0f))
                    : Color{c.r * light, c.g * light, c.b * light, c.a};
  if (paint.gloss > 0.0f) {
    // Half vector between the light and the viewer.
    const float hx = kLightX, hy = kLightY, hz = kLightZ + 1.0f;
    const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    // The high power keeps the highlight small: where the cosine is 0.95, only about 0.13 is left.
    const float shine = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 40.0f);
    c = Mix(c, {1.0f, 1.0f, 1.0f, c.a}, Clamp01(shine * paint.gloss));
  }
  return c;
}

}  // namespace

void Canvas::Fill(const Shape& shape, const Paint& paint, const Shape* clip) {
  const float unit = static_cast<float>(m_height);
  const float pixel = 1.0f / unit;
  // The margin leaves room for the soft edge and for pixels the outline only partly covers.
  Bounds b = shape.Box().Grown(paint.soft + pixel * 2.0f);
  if (clip) {
    const Bounds c = clip->Box().Grown(pixel * 2.0f);
    b = {std::max(b.x0, c.x0), std::max(b.y0, c.y0), std::min(b.x1, c.x1), std::min(b.y1, c.y1)};
  }
  // Joins the clip to the shape for coverage alone. PaintAt gets the unclipped d, so a clipped
  // edge is not shaded as if it were the shape's rim.
  auto cut = [clip](Vec2 p, float d) { return clip ? std::max(d, clip->Distance(p)) : d; };
  // Written as negations so that a NaN in the bounds also ends here.
  if (!(b.x1 > b.x0) || !(b.y1 > b.y0)) return;
  // Clamped before the conversion, so a box far off the picture stays a valid range.
  const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
  const int x0 = static_cast<int>(std::floor(std::clamp(b.x0 * unit, 0.0f, w)));
  const int y0 = static_cast<int>(std::floor(std::clamp(b.y0 * unit, 0.0f, h)));
  const int x1 = static_cast<int>(std::ceil(std::clamp(b.x1 * unit, 0.0f, w)));
  const int y1 = static_cast<int>(std::ceil(std::clamp(b.y1 * unit, 0.0f, h)));
  // Slightly more than half a pixel's diagonal, about 0.71. Where distances are true, the outline
  // cannot cross a pixel further off than this, so just the rest need sampling.
  const float edge = pixel * 0.75f;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
      const float d = shape.Distance(p);
      const float dc = cut(p, d);
      float coverage;
      if (paint.soft > 0.0f) {
        // The fade is centred on the outline: with soft at 0.1 it is full at d = -0.05, half at 0
        // and gone at 0.05. The clip is applied separately to keep its own edge crisp.
        coverage = 1.0f - SmoothStep(-paint.soft * 0.5f, paint.soft * 0.5f, d);
        if (clip) coverage *= 1.0f - SmoothStep(-pixel * 0.5f, pixel * 0.5f, clip->Distance(p));
      } else if (dc >= edge) {
        continue;
      } else if (dc <= -edge) {
        coverage = 1.0f;
      } else {
        // Pixels on the outline are tested at 16 points; 10 of them inside gives a coverage of
        // 0.625.
        int inside = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) {
            const Vec2 s{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * 0.25f) * pixel,
                         (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * 0.25f) * pixel};
            if (cut(s, shape.Distance(s)) < 0.0f) ++inside;
          }
        coverage = static_cast<float>(inside) / 16.0f;
      }
      if (coverage <= 0.0f) continue;
      // Colour is taken once, at the pixel's centre, even where coverage came from several
      // samples.
      Blend(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x),
            PaintAt(shape, paint, p, d, pixel), coverage);
    }
  }
}

// Asks color for n by n points per pixel, in canvas units, and lays their average over the
// picture. Counts below 1 are treated as 1.
void Canvas::PaintPixels(const std::function<Color(Vec2)>& color, int samples) {
  const int n = std::max(samples, 1);
  const float pixel = 1.0f / static_cast<float>(m_height);
  const float weight = 1.0f / static_cast<float>(n * n);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          const Color c = color({(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / static_cast<float>(n)) * pixel,
                                 (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / static_cast<float>(n)) * pixel});
          const float ca = Clamp01(c.a);
          // Weighting by alpha keeps the hidden colour of clear samples out of the average.
          r += Clamp01(c.r) * ca;
          g += Clamp01(c.g) * ca;
          b += Clamp01(c.b) * ca;
          a += ca;
        }
      a *= weight;
      if (a <= 0.0f) continue;
      // Undoes that weighting. Two opaque red and two clear samples give a = 0.5 and inv = 0.5, so
      // the result is pure red at half alpha.
      const float inv = weight / a;
      Blend(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x),
            {r * inv, g * inv, b * inv, 1.0f}, a);
    }
}

// The offset is in pixels and may be negative; whatever falls outside this canvas is skipped. The
// picture is not scaled.
void Canvas::Draw(const Canvas& picture, int ox, int oy, float opacity) {
  for (int y = 0; y < picture.m_height; ++y) {
    const int ty = oy + y;
    if (ty < 0 || ty >= m_height) continue;
    for (int x = 0; x < picture.m_width; ++x) {
      const int tx = ox + x;
      if (tx < 0 || tx >= m_width) continue;
      const float* s = &picture.m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.m_width) +
                                          static_cast<std::size_t>(x)) * 4];
      if (s[3] <= 0.0f) continue;
      // Stored colour is divided by its alpha first because Blend multiplies it in again.
      Blend(static_cast<std::size_t>(ty) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(tx),
            {s[0] / s[3], s[1] / s[3], s[2] / s[3], 1.0f}, s[3] * opacity);
    }
  }
}

// Each new pixel averages the block of old ones it covers. Sides asked for larger than the present
// ones are cut back, so this never enlarges. The average is over premultiplied values, so clear
// pixels add no dark fringe.
Canvas Canvas::Shrunk(int width, int height) const {
  Canvas out(std::min(width, m_width), std::min(height, m_height));
  const float fx = static_cast<float>(m_width) / static_cast<float>(out.m_width);
  const float fy = static_cast<float>(m_height) / static_cast<float>(out.m_height);
  for (int y = 0; y < out.m_height; ++y)
    for (int x = 0; x < out.m_width; ++x) {
      // Blocks meet without gaps or overlap: going from 5 columns to 2 takes columns 0 to 1, then
      // 2 to 4. The maximum guarantees each block at least one column.
      const int sx0 = static_cast<int>(static_cast<float>(x) * fx), sx1 = std::max(sx0 + 1, static_cast<int>(static_cast<float>(x + 1) * fx));
      const int sy0 = static_cast<int>(static_cast<float>(y) * fy), sy1 = std::max(sy0 + 1, static_cast<int>(static_cast<float>(y + 1) * fy));
      float sum[4] = {0, 0, 0, 0};
      int n = 0;
      for (int sy = sy0; sy < std::min(sy1, m_height); ++sy)
        for (int sx = sx0; sx < std::min(sx1, m_width); ++sx, ++n)
          for (int c = 0; c < 4; ++c)
            sum[c] += m_pixels[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(sx)) * 4 +
                               static_cast<std::size_t>(c)];
      for (int c = 0; c < 4; ++c)
        out.m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.m_width) + static_cast<std::size_t>(x)) * 4 +
                     static_cast<std::size_t>(c)] = n > 0 ? sum[c] / static_cast<float>(n) : 0.0f;
    }
  return out;
}

// Returns plain colour with alpha divided out. Unlike Set, it does not check the position, so x
// and y must lie on the canvas.
Color Canvas::At(int x, int y) const {
  const float* px = &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4];
  if (px[3] <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
  return {px[0] / px[3], px[1] / px[3], px[2] / px[3], px[3]};
}

// Replaces the pixel, old alpha included, instead of blending over it. Positions off the canvas
// are ignored.
void Canvas::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  float* px = &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4];
  const float a = Clamp01(c.a);
  px[0] = Clamp01(c.r) * a, px[1] = Clamp01(c.g) * a, px[2] = Clamp01(c.b) * a, px[3] = a;
}

bool Canvas::Opaque() const {
  // Rounds as Rgba8 does, so an alpha of 0.999 counts as opaque just as it is written out as 255.
  for (std::size_t i = 3; i < m_pixels.size(); i += 4)
    if (static_cast<int>(Clamp01(m_pixels[i]) * 255.0f + 0.5f) < 255) return false;
  return true;
}

std::vector<uint8_t> Canvas::Rgba8() const {
  std::vector<uint8_t> out(m_pixels.size());
  for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
    const float a = Clamp01(m_pixels[i + 3]);
    const auto alpha = static_cast<uint8_t>(a * 255.0f + 0.5f);
    out[i + 3] = alpha;
    // Pixels whose alpha rounds to 0 keep zero colour, which also avoids dividing by an alpha of
    // 0.
    if (alpha == 0) continue;
    for (std::size_t c = 0; c < 3; ++c) out[i + c] = static_cast<uint8_t>(Clamp01(m_pixels[i + c] / a) * 255.0f + 0.5f);
  }
  return out;
}

// The origin is given in the current frame and the scales multiply. Within a frame at (0.5, 0)
// with scale 0.5, pushing (0.2, 0.2) and 0.5 gives (0.6, 0.1) and 0.25.
void Painter::Push(Vec2 origin, float scale) {
  const Frame top = m_frames.empty() ? Frame{} : m_frames.back();
  m_frames.push_back({top.origin + origin * top.scale, top.scale * scale});
}

void Painter::Pop() {
  if (!m_frames.empty()) m_frames.pop_back();
}

float Painter::Scale() const { return m_frames.empty() ? 1.0f : m_frames.back().scale; }

ShapeRef Painter::ToCanvas(const ShapeRef& shape) const {
  if (m_frames.empty()) return shape;
  const Frame& f = m_frames.back();
  return Placed(shape, f.origin, f.scale);
}

Paint Painter::ToCanvas(Paint paint) const {
  if (m_frames.empty()) return paint;
  const Frame& f = m_frames.back();
  // from and to are positions, so they move and scale; relief and soft are lengths and only scale.
  paint.from = f.origin + paint.from * f.scale;
  paint.to = f.origin + paint.to * f.scale;
  paint.relief *= f.scale;
  paint.soft *= f.scale;
  return paint;
}

// Converted with the frame of this moment, so later Push and Pop calls do not move the clip. Null
// removes it.
void Painter::SetClip(const ShapeRef& clip) { m_clip = clip ? ToCanvas(clip) : nullptr; }

void Painter::Fill(const ShapeRef& shape, const Paint& paint) {
  // Collected parts are stored in canvas units, so their frames may be popped before EndFigure.
  // The clip is not stored with them: the one set when the figure ends applies to all.
  if (m_inFigure) {
    m_figure.push_back({ToCanvas(shape), ToCanvas(paint)});
    return;
  }
  m_canvas.Fill(*ToCanvas(shape), ToCanvas(paint), m_clip.get());
}

void Painter::Outlined(const ShapeRef& shape, const Paint& paint, Color line, float width) {
  // The line is the grown shape laid underneath, so it shows outside the shape's edge, and also
  // through a translucent paint.
  Fill(Grow(shape, width), Flat(line));
  Fill(shape, paint);
}

void Painter::Glow(const ShapeRef& shape, Color color, float softness) {
  Paint p = Flat(color);
  p.soft = softness;
  Fill(shape, p);
}

void Painter::BeginFigure(Color line, float width, float shadow) {
  // Figures do not nest: one still open is drawn first.
  EndFigure();
  m_inFigure = true;
  m_line = line;
  // Converted now, since the frame may have changed by the time the figure ends.
  m_lineWidth = width * Scale();
  m_shadow = shadow;
  m_figureScale = Scale();
}

// Draws the collected parts as one figure: shadow first, then the line, then the parts in the
// order they came. Without an open figure it does nothing.
void Painter::EndFigure() {
  if (!m_inFigure) return;
  m_inFigure = false;
  std::vector<ShapeRef> shapes;
  // Glows and soft shadows belong to no silhouette.
  for (const auto& p : m_figure)
    if (p.paint.soft <= 0.0f) shapes.push_back(p.shape);
  // The parts are already in canvas units; the line width is in the frame of BeginFigure.
  if (!shapes.empty() && m_shadow > 0.0f) {
    Paint shadow = Flat(Color{0.0f, 0.0f, 0.0f, m_shadow});
    shadow.soft = 0.05f * m_figureScale;
    // The shadow falls to the lower right, away from the light at the upper left, and grows with
    // the figure's scale.
    const float offset = 0.025f * m_figureScale;
    m_canvas.Fill(*Placed(Grow(Union(shapes), m_lineWidth), {offset, offset * 1.2f}, 1.0f), shadow, m_clip.get());
  }
  // Growing the union, not each part, puts the line around the whole silhouette and leaves none
  // between touching parts.
  if (!shapes.empty() && m_lineWidth > 0.0f)
    m_canvas.Fill(*Grow(Union(shapes), m_lineWidth), Flat(m_line), m_clip.get());
  for (const auto& p : m_figure) m_canvas.Fill(*p.shape, p.paint, m_clip.get());
  m_figure.clear();
}

}  // namespace Orv::Tools::Art
