/*
 * Draws item, ability and status icons on the unit square, with y running down, from a style read
 * out of a recipe. ReadIcon picks the names and colours; DrawIcon paints the quality frame, takes
 * default colours from the Kinds table, applies any overrides and calls the one function that
 * draws the chosen icon. The figures are painted back to front, so later parts hide the ends of
 * earlier ones and the order of calls is part of each picture. The corner mark and the glyph go on
 * last, outside the figure's scaling.
 */
#include "tools/artgen/Icons.h"

#include <cmath>
#include <tuple>

#include "tools/artgen/Style.h"

namespace Orv::Tools::Art {

namespace {

// Ink line width handed to Outlined for the main parts, as a fraction of the icon's side. Small
// details pass a width of their own, such as the amulet's beads with 0.008.
constexpr float kSeam = 0.014f;
constexpr Color kSteel{0.78f, 0.81f, 0.87f, 1.0f};
constexpr Color kWood{0.58f, 0.37f, 0.2f, 1.0f};
constexpr Color kGold{0.97f, 0.78f, 0.28f, 1.0f};
constexpr Color kLeather{0.42f, 0.26f, 0.17f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};


// The numbers after the colour are what tell these three materials apart, so a change here alters
// every figure that uses the material.
Paint MetalPaint(Color c) { return Solid(c, 0.85f, 0.9f); }
Paint WoodPaint(Color c) { return Solid(c, 0.6f, 0.15f); }
Paint GemPaint(Color c) { return Solid(c, 0.8f, 1.0f); }

// Draws the parts of a figure turned about the icon's centre.
class Turner {
 public:
  // Keeps a reference to the painter, so a Turner must not outlive it; the figures make one as a
  // local. They can then be laid out upright, with simple coordinates, and tilted as a whole.
  Turner(Painter& p, float radians) : m_p(p), m_radians(radians) {}
  ShapeRef operator()(const ShapeRef& s) const { return Turned(s, {0.5f, 0.5f}, m_radians); }
  // The shape is turned but the paint is passed on as it is, so the end points of a Linear
  // gradient stay where they were given.
  void Fill(const ShapeRef& s, const Paint& paint) const { m_p.Fill((*this)(s), paint); }
  void Fill(const ShapeRef& s, Color c) const { m_p.Fill((*this)(s), c); }
  void Seam(const ShapeRef& s, const Paint& paint) const { m_p.Outlined((*this)(s), paint, kInk, kSeam); }

 private:
  Painter& m_p;
  float m_radians;
};

struct Colors {
  Color main, accent;
};

// Laid out upright with the tip at the top. The guard spans y 0.646 to 0.714 and so covers both
// the blade's end at 0.66 and the grip's top at 0.69; the pommel, from 0.865, covers the grip's
// end at 0.89. Both must therefore come after the blade and the grip.
void Sword(Painter& p, Colors c) {
  Turner t(p, 0.785f);
  const ShapeRef blade = Polygon({{0.5f, 0.04f}, {0.565f, 0.15f}, {0.565f, 0.66f}, {0.435f, 0.66f}, {0.435f, 0.15f}});
  t.Seam(blade, MetalPaint(c.main));
  // The intersection keeps the lighter half inside the blade. LeftOf is turned along with it, so
  // the split follows the blade's own middle and not the icon's vertical.
  t.Fill(Intersect(blade, LeftOf(0.5f)), WithAlpha(kWhite, 0.28f));
  t.Fill(Capsule({0.5f, 0.2f}, {0.5f, 0.6f}, 0.011f), WithAlpha(Tone(c.main, -0.5f), 0.6f));
  t.Seam(RoundBox({0.5f, 0.79f}, {0.037f, 0.1f}, 0.02f), WoodPaint(kLeather));
  // Each wrap drops by 0.03 from left to right, which makes it a slanted band across the grip.
  for (float y : {0.73f, 0.79f, 0.85f}) t.Fill(Capsule({0.465f, y - 0.015f}, {0.535f, y + 0.015f}, 0.008f), Tone(kLeather, -0.4f));
  t.Seam(RoundBox({0.5f, 0.68f}, {0.17f, 0.034f}, 0.03f), MetalPaint(c.accent));
  t.Seam(Circle({0.5f, 0.92f}, 0.055f), MetalPaint(c.accent));
}

// The shaft runs along x = 0.46, off the centre, to leave room for the blade on the right. Blade
// and back spike both end at x = 0.47, and the collar painted last, from 0.4 to 0.52, hides where
// they meet the shaft.
void Axe(Painter& p, Colors c) {
  Turner t(p, 0.6f);
  t.Seam(Capsule({0.46f, 0.1f}, {0.46f, 0.95f}, 0.04f, 0.035f), WoodPaint(kWood));
  const ShapeRef head = Smooth({{0.47f, 0.2f}, {0.66f, 0.15f}, {0.83f, 0.04f}, {0.9f, 0.3f}, {0.83f, 0.58f}, {0.66f, 0.46f}, {0.47f, 0.41f}}, 6);
  t.Seam(head, MetalPaint(c.main));
  // A crescent along the cutting edge: at y = 0.31 the large circle reaches x = 0.92 and the small
  // one 0.79, so what remains begins at 0.79 and is cut off by the head's outline.
  t.Fill(Intersect(head, Subtract(Circle({0.5f, 0.31f}, 0.42f), Circle({0.46f, 0.31f}, 0.33f))), WithAlpha(kWhite, 0.35f));
  t.Seam(Polygon({{0.47f, 0.24f}, {0.3f, 0.31f}, {0.47f, 0.38f}}), MetalPaint(Tone(c.main, -0.15f)));
  t.Seam(RoundBox({0.46f, 0.31f}, {0.06f, 0.1f}, 0.02f), MetalPaint(c.accent));
}

// The head hides the top of the shaft. Its two end plates are taller than the head, with a half
// height of 0.155 against 0.13, so they stand out above and below it.
void Hammer(Painter& p, Colors c) {
  Turner t(p, 0.6f);
  t.Seam(Capsule({0.5f, 0.3f}, {0.5f, 0.95f}, 0.04f, 0.035f), WoodPaint(kWood));
  t.Seam(RoundBox({0.5f, 0.86f}, {0.048f, 0.08f}, 0.02f), WoodPaint(kLeather));
  t.Seam(RoundBox({0.5f, 0.25f}, {0.25f, 0.13f}, 0.04f), MetalPaint(c.main));
  for (float x : {0.27f, 0.73f}) t.Seam(RoundBox({x, 0.25f}, {0.045f, 0.155f}, 0.03f), MetalPaint(Tone(c.main, -0.15f)));
  t.Seam(RoundBox({0.5f, 0.25f}, {0.06f, 0.14f}, 0.02f), MetalPaint(c.accent));
}

// The shaft starts at y = 0.3, just under the head's lower end at 0.32. The gold binding covers
// 0.31 to 0.37, which hides that joint and the upper ends of the two tassel strands.
void Spear(Painter& p, Colors c) {
  Turner t(p, 0.785f);
  t.Seam(Capsule({0.5f, 0.3f}, {0.5f, 0.97f}, 0.028f), WoodPaint(kWood));
  const ShapeRef head = Smooth({{0.5f, 0.0f}, {0.565f, 0.12f}, {0.57f, 0.22f}, {0.5f, 0.32f}, {0.43f, 0.22f}, {0.435f, 0.12f}}, 6);
  t.Seam(head, MetalPaint(c.main));
  t.Fill(Intersect(head, LeftOf(0.5f)), WithAlpha(kWhite, 0.3f));
  t.Seam(Union({Capsule({0.5f, 0.35f}, {0.45f, 0.5f}, 0.025f, 0.015f), Capsule({0.5f, 0.35f}, {0.56f, 0.5f}, 0.025f, 0.015f)}),
         Solid(c.accent, 0.5f));
  t.Seam(RoundBox({0.5f, 0.34f}, {0.05f, 0.03f}, 0.015f), MetalPaint(kGold));
}

void Bow(Painter& p, Colors c) {
  Turner t(p, 0.785f);
  // Keeps the part of the ring with x above 0.3. At that x the ring's centre line is at 0.5 plus
  // or minus the root of 0.44² - 0.14², about 0.417, so the string from 0.085 to 0.915 meets the
  // limb's tips. Moving the ring or the cut means moving the string too.
  const ShapeRef limb = Intersect(Ring({0.16f, 0.5f}, 0.44f, 0.07f), Subtract(Below(0.0f), LeftOf(0.3f)));
  t.Fill(Capsule({0.3f, 0.085f}, {0.3f, 0.915f}, 0.009f), Color{0.93f, 0.9f, 0.82f, 1.0f});
  t.Seam(limb, WoodPaint(c.main));
  // The grip's centre is the ring's rightmost point: 0.16 + 0.44 = 0.6.
  t.Seam(RoundBox({0.6f, 0.5f}, {0.04f, 0.08f}, 0.02f), WoodPaint(c.accent));
  // An arrow on the string.
  t.Seam(Capsule({0.14f, 0.5f}, {0.8f, 0.5f}, 0.013f), WoodPaint(kWood));
  t.Seam(Polygon({{0.9f, 0.5f}, {0.79f, 0.45f}, {0.81f, 0.5f}, {0.79f, 0.55f}}), MetalPaint(kSteel));
  t.Seam(Polygon({{0.12f, 0.5f}, {0.06f, 0.43f}, {0.2f, 0.43f}, {0.26f, 0.5f}, {0.2f, 0.57f}, {0.06f, 0.57f}}),
         Solid(Color{0.9f, 0.3f, 0.25f, 1.0f}, 0.4f));
}

void Staff(Painter& p, Colors c) {
  Turner t(p, 0.5f);
  t.Seam(Capsule({0.5f, 0.28f}, {0.5f, 0.97f}, 0.032f, 0.028f), WoodPaint(kWood));
  // s is -1 and then 1, which mirrors one prong about x = 0.5. Its two capsules share the point at
  // y = 0.2, so the bend has no gap, and the union gives them one outline.
  for (int s = -1; s <= 1; s += 2)
    t.Seam(Union({Capsule({0.5f, 0.33f}, {0.5f + 0.1f * static_cast<float>(s), 0.2f}, 0.025f, 0.018f),
                  Capsule({0.5f + 0.1f * static_cast<float>(s), 0.2f}, {0.5f + 0.05f * static_cast<float>(s), 0.08f}, 0.018f, 0.008f)}),
           MetalPaint(c.accent));
  // Turner has no call for Glow, so the circle is turned by hand. It comes before the gem, which
  // therefore stays crisp on top of the light.
  p.Glow(t(Circle({0.5f, 0.19f}, 0.15f)), WithAlpha(c.main, 0.6f), 0.12f);
  t.Seam(Circle({0.5f, 0.19f}, 0.1f), GemPaint(c.main));
  t.Seam(RoundBox({0.5f, 0.36f}, {0.05f, 0.03f}, 0.015f), MetalPaint(c.accent));
}

// Shared by the shield icon, the crest and the shield symbol, so a change to it shows in all
// three.
ShapeRef ShieldShape() {
  // Two circles of radius 0.72 overlap in a pointed oval. At y = 0.3 it runs from x = 0.18 to
  // 0.82, and it closes in a point near y = 0.9. Cutting it at 0.11 gives the flat top.
  const ShapeRef vesica = Intersect(Circle({0.9f, 0.3f}, 0.72f), Circle({0.1f, 0.3f}, 0.72f));
  return Grow(Grow(Intersect(vesica, Below(0.11f)), -0.04f), 0.04f);
}

void Shield(Painter& p, Colors c) {
  const ShapeRef shield = ShieldShape();
  p.Outlined(shield, MetalPaint(kSteel), kInk, kSeam);
  // Shrinking the same shape leaves a steel rim of 0.055 that follows the outline, with no second
  // set of points to keep in step.
  const ShapeRef field = Grow(shield, -0.055f);
  p.Outlined(field, Solid(c.main, 0.6f), kInk, kSeam);
  p.Fill(Intersect(field, LeftOf(0.5f)), WithAlpha(Tone(c.main, -0.5f), 0.25f));
  p.Outlined(Union({RoundBox({0.5f, 0.45f}, {0.045f, 0.26f}, 0.02f), RoundBox({0.5f, 0.38f}, {0.2f, 0.045f}, 0.02f)}),
             MetalPaint(c.accent), kInk, kSeam);
}

void Armor(Painter& p, Colors c) {
  // The ellipse reaches down to y = 0.24 while the plate starts at about 0.16, so subtracting it
  // leaves the neck opening.
  const ShapeRef plate = Subtract(Smooth({{0.23f, 0.22f}, {0.4f, 0.16f}, {0.6f, 0.16f}, {0.77f, 0.22f}, {0.76f, 0.55f},
                                          {0.68f, 0.84f}, {0.5f, 0.9f}, {0.32f, 0.84f}, {0.24f, 0.55f}}, 6),
                                  Ellipse({0.5f, 0.13f}, {0.13f, 0.11f}));
  p.Outlined(plate, MetalPaint(c.main), kInk, kSeam);
  p.Fill(Capsule({0.5f, 0.3f}, {0.5f, 0.7f}, 0.012f), WithAlpha(Tone(c.main, -0.5f), 0.5f));
  // Below and Above together select a strip, here y 0.66 to 0.74. Intersecting it with the plate
  // makes the belt end at the plate's curved sides.
  p.Outlined(Intersect(plate, Intersect(Below(0.66f), Above(0.74f))), MetalPaint(c.accent), kInk, kSeam);
  // Mirrors the shoulder piece: s changes the sign of both the sideways offset and the tilt. These
  // come last and overlap the plate's upper corners.
  for (int s = -1; s <= 1; s += 2)
    p.Outlined(Ellipse({0.5f + 0.28f * static_cast<float>(s), 0.26f}, {0.15f, 0.1f}, 0.35f * static_cast<float>(s)),
               MetalPaint(Tone(c.main, 0.1f)), kInk, kSeam);
}

// A cut stone of a given size about `at`, used alone and as the ring's setting. The facets scale
// with `size` but the ink line does not, so a small stone has a relatively heavier outline.
void Gem(Painter& p, Vec2 at, float size, Color c) {
  auto pt = [&](float x, float y) { return Vec2{at.x + x * size, at.y + y * size}; };
  const ShapeRef gem = Polygon({pt(-0.5f, -0.15f), pt(-0.25f, -0.45f), pt(0.25f, -0.45f), pt(0.5f, -0.15f), pt(0.0f, 0.55f)});
  p.Outlined(gem, GemPaint(c), kInk, kSeam);
  // The top facet is lightened and the lower right one darkened with translucent layers, so both
  // follow the stone's colour without paints of their own.
  p.Fill(Polygon({pt(-0.25f, -0.45f), pt(0.25f, -0.45f), pt(0.15f, -0.15f), pt(-0.15f, -0.15f)}), WithAlpha(kWhite, 0.35f));
  p.Fill(Polygon({pt(0.15f, -0.15f), pt(0.5f, -0.15f), pt(0.0f, 0.55f)}), WithAlpha(Tone(c, -0.6f), 0.35f));
}

void RingIcon(Painter& p, Colors c) {
  // Band first, then the collar over its top, then the stone. With size 0.28 the stone's point is
  // at y = 0.28 + 0.55 * 0.28 = 0.434, so it covers the middle of the collar, which spans 0.34 to
  // 0.42.
  p.Outlined(Ring({0.5f, 0.6f}, 0.23f, 0.08f), MetalPaint(c.accent), kInk, kSeam);
  p.Outlined(Polygon({{0.4f, 0.42f}, {0.6f, 0.42f}, {0.56f, 0.34f}, {0.44f, 0.34f}}), MetalPaint(c.accent), kInk, kSeam);
  Gem(p, {0.5f, 0.28f}, 0.28f, c.main);
}

void Amulet(Painter& p, Colors c) {
  for (int i = 0; i <= 12; ++i) {
    // As y runs down, angles between pi and 2 pi lie on the upper half. The beads go from 3.3 to
    // 6.12 radians, and bead 6 is at 4.71, the top of the chain at (0.5, 0.1). Neighbours are
    // about 0.07 apart, more than a bead's 0.044 diameter, so they do not touch.
    const float a = 3.3f + static_cast<float>(i) * 0.235f;
    p.Outlined(Circle({0.5f + std::cos(a) * 0.3f, 0.4f + std::sin(a) * 0.3f}, 0.022f), MetalPaint(c.accent), kInk, 0.008f);
  }
  p.Outlined(Ring({0.5f, 0.5f}, 0.045f, 0.025f), MetalPaint(c.accent), kInk, kSeam);
  p.Outlined(Smooth({{0.5f, 0.54f}, {0.68f, 0.62f}, {0.66f, 0.78f}, {0.5f, 0.92f}, {0.34f, 0.78f}, {0.32f, 0.62f}}, 6),
             MetalPaint(c.accent), kInk, kSeam);
  p.Outlined(Smooth({{0.5f, 0.6f}, {0.61f, 0.65f}, {0.6f, 0.76f}, {0.5f, 0.85f}, {0.4f, 0.76f}, {0.39f, 0.65f}}, 6),
             GemPaint(c.main), kInk, kSeam);
}

// A glass vessel with liquid up to `level`.
void Flask(Painter& p, const ShapeRef& body, const ShapeRef& neck, float level, Color liquid, Color cork) {
  // Joining body and neck first gives the glass one outline, with no ink line across the opening
  // between them.
  const ShapeRef glass = Union({body, neck});
  p.Outlined(glass, Solid(Color{0.85f, 0.92f, 0.97f, 0.45f}, 0.3f), kInk, kSeam);
  // `level` is a y coordinate, so a larger value means less liquid. The liquid is cut from the
  // shrunken body alone: a band of glass stays visible around it and the neck remains empty
  // whatever the level.
  const ShapeRef inside = Intersect(Grow(body, -0.03f), Below(level));
  p.Fill(inside, Solid(liquid, 0.7f, 0.6f));
  // A lighter strip 0.025 deep at the top of the liquid, which reads as its surface.
  p.Fill(Intersect(inside, Above(level + 0.025f)), WithAlpha(Tone(liquid, 0.45f), 0.8f));
  // The glint and the cork are placed from the bounding boxes, so a vessel of another shape needs
  // no extra coordinates. The glint is the upper left part of a ring whose radius is 36 percent of
  // the body's width.
  const Bounds b = body->Box();
  p.Fill(Intersect(Ring({(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f}, (b.x1 - b.x0) * 0.36f, 0.035f),
                   Intersect(LeftOf((b.x0 + b.x1) * 0.5f - 0.02f), Above((b.y0 + b.y1) * 0.5f))),
         WithAlpha(kWhite, 0.7f));
  const Bounds n = neck->Box();
  // The cork's half width is 0.42 of the neck's width, which makes it 84 percent as wide as the
  // neck.
  p.Outlined(RoundBox({(n.x0 + n.x1) * 0.5f, n.y0 - 0.02f}, {(n.x1 - n.x0) * 0.42f, 0.055f}, 0.025f), WoodPaint(cork), kInk,
             kSeam);
}

void Potion(Painter& p, Colors c) {
  // The circle's top is at y = 0.35 and the neck reaches down to 0.4. This overlap is needed:
  // without it the vessel would fall into two separately outlined pieces.
  Flask(p, Circle({0.5f, 0.62f}, 0.27f), RoundBox({0.5f, 0.3f}, {0.085f, 0.1f}, 0.03f), 0.52f, c.main, c.accent);
  for (Vec2 b : {Vec2{0.58f, 0.66f}, Vec2{0.45f, 0.75f}, Vec2{0.62f, 0.78f}}) p.Fill(Circle(b, 0.022f), WithAlpha(kWhite, 0.55f));
}

void Ether(Painter& p, Colors c) {
  // Growing the polygon by 0.04 moves its top edge from y = 0.42 up to 0.38, where it overlaps the
  // neck's lower end at 0.42.
  Flask(p, Grow(Polygon({{0.43f, 0.42f}, {0.57f, 0.42f}, {0.73f, 0.84f}, {0.27f, 0.84f}}), 0.04f),
        RoundBox({0.5f, 0.3f}, {0.065f, 0.12f}, 0.03f), 0.56f, c.main, c.accent);
  p.Fill(Star({0.73f, 0.3f}, 0.08f, 0.025f, 4), WithAlpha(kWhite, 0.9f));
  p.Fill(Star({0.24f, 0.5f}, 0.05f, 0.015f, 4), WithAlpha(kWhite, 0.8f));
}

void Revive(Painter& p, Colors c) {
  Turner t(p, 0.6f);
  const ShapeRef vane = Smooth({{0.5f, 0.04f}, {0.62f, 0.18f}, {0.66f, 0.42f}, {0.6f, 0.66f}, {0.52f, 0.78f},
                                {0.44f, 0.7f}, {0.36f, 0.45f}, {0.38f, 0.2f}}, 6);
  const ShapeRef cut = Union({Polygon({{0.7f, 0.36f}, {0.6f, 0.42f}, {0.7f, 0.4f}}), Polygon({{0.3f, 0.52f}, {0.42f, 0.55f}, {0.3f, 0.57f}})});
  // The vane is turned but its gradient is not, so the colour runs from accent at the top of the
  // picture to main further down, and not along the feather.
  t.Seam(Subtract(vane, cut), Linear(c.accent, c.main, {0.5f, 0.05f}, {0.5f, 0.75f}, 0.5f));
  // Five pairs of fine lines rise outwards from the middle, with i = 0 to 4 placing y from 0.2 to
  // 0.64. The quill painted afterwards covers their inner ends.
  for (int i = 0; i < 5; ++i) {
    const float y = 0.2f + static_cast<float>(i) * 0.11f;
    t.Fill(Capsule({0.5f, y + 0.06f}, {0.61f, y - 0.02f}, 0.006f), WithAlpha(Tone(c.main, -0.4f), 0.5f));
    t.Fill(Capsule({0.5f, y + 0.06f}, {0.4f, y - 0.01f}, 0.006f), WithAlpha(Tone(c.main, -0.4f), 0.5f));
  }
  t.Seam(Capsule({0.5f, 0.08f}, {0.5f, 0.96f}, 0.008f, 0.02f), Solid(Color{0.96f, 0.92f, 0.8f, 1.0f}, 0.4f));
  // Painted through p and not t, so the sparkles stay upright while the feather leans.
  p.Fill(Star({0.22f, 0.28f}, 0.08f, 0.025f, 4), WithAlpha(kWhite, 0.95f));
  p.Fill(Star({0.78f, 0.74f}, 0.06f, 0.02f, 4), WithAlpha(kWhite, 0.9f));
}

void Bomb(Painter& p, Colors c) {
  // The ball comes first, so that the neck sits on its edge. The fuse then starts at (0.7, 0.32),
  // within the neck, and bends at (0.75, 0.2), a point its two pieces share.
  p.Outlined(Circle({0.46f, 0.6f}, 0.3f), Solid(c.main, 0.85f, 0.9f), kInk, kSeam);
  p.Outlined(RoundBox({0.67f, 0.36f}, {0.08f, 0.06f}, 0.02f, -0.75f), MetalPaint(Tone(c.main, 0.35f)), kInk, kSeam);
  p.Outlined(Union({Capsule({0.7f, 0.32f}, {0.75f, 0.2f}, 0.018f), Capsule({0.75f, 0.2f}, {0.84f, 0.15f}, 0.018f)}),
             WoodPaint(Color{0.8f, 0.7f, 0.5f, 1.0f}), kInk, kSeam);
  // Glow, large star and small white star share one centre just beyond the fuse's end, from widest
  // to narrowest. In any other order the larger ones would cover the smaller.
  p.Glow(Circle({0.86f, 0.13f}, 0.08f), Color{1.0f, 0.6f, 0.1f, 0.8f}, 0.1f);
  p.Fill(Star({0.86f, 0.13f}, 0.1f, 0.035f, 8), c.accent);
  p.Fill(Star({0.86f, 0.13f}, 0.05f, 0.02f, 8), kWhite);
}

// The seed shapes the rock alone; the crystals have fixed places. The same seed gives the same
// rock, provided that the number and order of the Range calls stay as they are.
void Ore(Painter& p, Colors c, uint64_t seed) {
  Random rnd(seed);
  std::vector<Vec2> rock;
  for (int i = 0; i < 9; ++i) {
    // 0.698 radians is 40 degrees, so nine steps close the circle. The radius varies between 0.26
    // and 0.34 and is then stretched by 1.15 across and squeezed to 0.7 down, for a low, wide
    // lump.
    const float a = static_cast<float>(i) * 0.698f;
    const float r = 0.3f + rnd.Range(-0.04f, 0.04f);
    rock.push_back({0.5f + std::cos(a) * r * 1.15f, 0.66f + std::sin(a) * r * 0.7f});
  }
  p.Outlined(Polygon(rock), Solid(c.accent, 0.7f), kInk, kSeam);
  const Vec2 bases[3] = {{0.36f, 0.58f}, {0.52f, 0.55f}, {0.66f, 0.6f}};
  const float tilts[3] = {-0.45f, 0.05f, 0.5f};
  const float lengths[3] = {0.28f, 0.42f, 0.3f};
  for (int i = 0; i < 3; ++i) {
    const float w = 0.075f;
    const float l = lengths[i];
    // Each crystal is built upright on its base point and then turned about that point, so its
    // foot stays on the rock whatever the tilt. The middle one, with length 0.42, has its tip at y
    // = 0.13 before turning.
    const ShapeRef crystal = Turned(Polygon({{bases[i].x - w, bases[i].y}, {bases[i].x - w, bases[i].y - l + w},
                                             {bases[i].x, bases[i].y - l}, {bases[i].x + w, bases[i].y - l + w},
                                             {bases[i].x + w, bases[i].y}}),
                                    bases[i], tilts[i]);
    p.Outlined(crystal, GemPaint(c.main), kInk, kSeam);
    // The half plane is turned about the same point by the same angle, so the light side ends at
    // the crystal's own axis. With a plain LeftOf the split would run straight down the picture.
    p.Fill(Intersect(crystal, Turned(LeftOf(bases[i].x), bases[i], tilts[i])), WithAlpha(kWhite, 0.3f));
  }
}

void GemIcon(Painter& p, Colors c) { Gem(p, {0.5f, 0.5f}, 0.72f, c.main); }

void Herb(Painter& p, Colors c) {
  // Builds a leaf pointing up from `base` and turns it about that point, which keeps its foot on
  // the stem at any angle.
  auto leaf = [](Vec2 base, float angle, float len) {
    return Turned(Smooth({{base.x, base.y}, {base.x + 0.09f, base.y - len * 0.4f}, {base.x, base.y - len},
                          {base.x - 0.09f, base.y - len * 0.4f}}, 8),
                  base, angle);
  };
  p.Outlined(Capsule({0.5f, 0.9f}, {0.5f, 0.45f}, 0.02f), Solid(Tone(c.main, -0.25f), 0.5f), kInk, kSeam);
  // Ordered from the lowest leaf to the top one, so that the upper leaves lie over the lower. The
  // last has angle 0 and its tip at 0.45 - 0.36 = 0.09, right where the flower's centre is placed
  // at 0.1.
  for (auto [angle, len, y] : {std::tuple{-0.9f, 0.32f, 0.72f}, std::tuple{0.9f, 0.32f, 0.66f}, std::tuple{-0.5f, 0.3f, 0.55f},
                               std::tuple{0.5f, 0.3f, 0.5f}, std::tuple{0.0f, 0.36f, 0.45f}}) {
    const ShapeRef l = leaf({0.5f, y}, angle, len);
    p.Outlined(l, Solid(c.main, 0.6f, 0.3f), kInk, kSeam);
    // The vein takes the leaf's angle and pivot, so it follows the leaf's middle, and stops at 80
    // percent of its length, short of the tip.
    p.Fill(Turned(Capsule({0.5f, y}, {0.5f, y - len * 0.8f}, 0.006f), {0.5f, y}, angle), WithAlpha(Tone(c.main, -0.45f), 0.6f));
  }
  p.Outlined(Circle({0.5f, 0.1f}, 0.06f), Solid(c.accent, 0.5f, 0.4f), kInk, kSeam);
}

void Fish(Painter& p, Colors c) {
  Turner t(p, -0.25f);
  // Tail and back fin come before the body, which covers their roots: it reaches x = 0.76 while
  // the tail starts at 0.7.
  t.Seam(Polygon({{0.7f, 0.52f}, {0.93f, 0.32f}, {0.87f, 0.52f}, {0.93f, 0.72f}}), Solid(Tone(c.main, -0.15f), 0.5f));
  t.Seam(Polygon({{0.36f, 0.4f}, {0.5f, 0.24f}, {0.62f, 0.4f}}), Solid(Tone(c.main, -0.15f), 0.5f));
  const ShapeRef body = Ellipse({0.45f, 0.52f}, {0.31f, 0.17f});
  t.Seam(body, Linear(c.main, c.accent, {0.45f, 0.38f}, {0.45f, 0.66f}, 0.6f));
  // Rings clipped to the body leave curved scale marks without spilling over the edge. The next
  // line draws the gill in the same way, with its right side at x = 0.34, between the eye and the
  // scales.
  for (float x : {0.46f, 0.56f, 0.66f}) t.Fill(Intersect(body, Ring({x, 0.52f}, 0.08f, 0.012f)), WithAlpha(Tone(c.main, -0.4f), 0.35f));
  t.Fill(Intersect(body, Ring({0.2f, 0.52f}, 0.14f, 0.016f)), WithAlpha(kInk, 0.55f));
  t.Fill(Circle({0.25f, 0.48f}, 0.04f), kWhite);
  t.Fill(Circle({0.24f, 0.48f}, 0.022f), kInk);
}

void Rod(Painter& p, Colors c) {
  // The line is drawn first and ends at y = 0.62, inside the float, whose top is at 0.595. It
  // starts at the rod's tip, so the two points have to move together.
  p.Fill(Capsule({0.86f, 0.1f}, {0.8f, 0.62f}, 0.006f), Color{0.92f, 0.92f, 0.92f, 0.9f});
  p.Outlined(Capsule({0.16f, 0.92f}, {0.86f, 0.1f}, 0.03f, 0.012f), Solid(c.main, 0.6f, 0.4f), kInk, kSeam);
  // Begins at the same point as the rod but is thicker, which turns the lower end into a handle.
  p.Outlined(Capsule({0.16f, 0.92f}, {0.28f, 0.78f}, 0.04f), WoodPaint(Color{0.8f, 0.62f, 0.42f, 1.0f}), kInk, kSeam);
  p.Outlined(Circle({0.36f, 0.76f}, 0.075f), MetalPaint(kSteel), kInk, kSeam);
  p.Fill(Capsule({0.36f, 0.76f}, {0.44f, 0.82f}, 0.014f), Tone(kSteel, -0.4f));
  const ShapeRef bobber = Circle({0.8f, 0.66f}, 0.065f);
  p.Outlined(bobber, Solid(kWhite, 0.6f, 0.5f), kInk, kSeam);
  p.Fill(Intersect(bobber, Above(0.66f)), Solid(c.accent, 0.6f, 0.5f));
}

void Coin(Painter& p, Colors c, const Font& font) {
  // The back coin comes first and the larger front one covers part of it. The inner ring and the
  // letter are sized from r, so both coins keep the same proportions.
  for (auto [at, r] : {std::pair{Vec2{0.63f, 0.4f}, 0.24f}, std::pair{Vec2{0.43f, 0.58f}, 0.29f}}) {
    const ShapeRef coin = Circle(at, r);
    p.Outlined(coin, MetalPaint(c.main), kInk, kSeam);
    p.Fill(Ring(at, r * 0.78f, 0.02f), WithAlpha(Tone(c.main, -0.45f), 0.6f));
    p.Fill(font.Text("G", {at.x, at.y}, r * 1.0f), Solid(Tone(c.main, -0.3f), 0.6f, 0.4f));
  }
}

void Scroll(Painter& p, Colors c) {
  const Color paper = c.main;
  p.Outlined(RoundBox({0.5f, 0.5f}, {0.26f, 0.3f}, 0.02f), Solid(paper, 0.3f), kInk, kSeam);
  // The last line stops at x = 0.52 to leave room for the seal, whose left edge is at 0.565. The
  // equality test holds because both sides are the same float literal; a computed y could miss it.
  for (float y : {0.34f, 0.42f, 0.5f, 0.58f})
    p.Fill(Capsule({0.32f, y}, {y == 0.58f ? 0.52f : 0.68f, y}, 0.012f), WithAlpha(Tone(paper, -0.55f), 0.7f));
  // The rolls are centred on the sheet's upper and lower edges, y = 0.2 and 0.8, and hide them, so
  // they must follow the sheet.
  for (float y : {0.2f, 0.8f}) p.Outlined(Capsule({0.19f, y}, {0.81f, y}, 0.07f), Solid(Tone(paper, -0.15f), 0.8f), kInk, kSeam);
  p.Outlined(Circle({0.64f, 0.66f}, 0.075f), Solid(c.accent, 0.7f, 0.6f), kInk, kSeam);
  p.Fill(Star({0.64f, 0.66f}, 0.04f, 0.02f, 5), Tone(c.accent, -0.35f));
}

void Unknown(Painter& p, Colors c, const Font& font) {
  // The gathered top is painted before the sack, and the tie after both, so it lies over the
  // sack's upper edge. The question mark needs the font, hence the extra parameter.
  p.Outlined(Polygon({{0.36f, 0.22f}, {0.42f, 0.1f}, {0.5f, 0.2f}, {0.58f, 0.1f}, {0.64f, 0.22f}}), Solid(c.main, 0.5f), kInk, kSeam);
  p.Outlined(Smooth({{0.5f, 0.28f}, {0.72f, 0.38f}, {0.82f, 0.64f}, {0.74f, 0.88f}, {0.26f, 0.88f}, {0.18f, 0.64f}, {0.28f, 0.38f}}, 8),
             Solid(c.main, 0.65f), kInk, kSeam);
  p.Outlined(RoundBox({0.5f, 0.27f}, {0.13f, 0.035f}, 0.03f), Solid(Tone(c.main, -0.3f), 0.5f), kInk, kSeam);
  p.Outlined(font.Text("?", {0.5f, 0.62f}, 0.42f), Solid(c.accent, 0.5f, 0.6f), kInk, 0.02f);
}

void Key(Painter& p, Colors c) {
  Turner t(p, -0.785f);
  // Subtracting the inner circle leaves a real hole, through which the background shows. The shaft
  // starts at y = 0.36, above the head's lower edge at 0.4, so the two overlap.
  t.Seam(Subtract(Circle({0.5f, 0.24f}, 0.16f), Circle({0.5f, 0.24f}, 0.07f)), MetalPaint(c.main));
  // One union for the shaft and both teeth, so no ink line separates them.
  t.Seam(Union({RoundBox({0.5f, 0.62f}, {0.035f, 0.26f}, 0.02f), RoundBox({0.58f, 0.8f}, {0.07f, 0.03f}, 0.01f),
                RoundBox({0.56f, 0.7f}, {0.05f, 0.025f}, 0.01f)}),
         MetalPaint(c.main));
  t.Fill(Circle({0.5f, 0.24f}, 0.035f), WithAlpha(Tone(c.main, -0.5f), 0.5f));
}

void Cup(Painter& p, Colors c) {
  for (float x : {0.38f, 0.52f}) {
    // The edge softness is not an argument of Flat, so it is set on the paint before use. The
    // steam has no ink line, which would give it a hard edge.
    Paint steam = Flat(Color{1.0f, 1.0f, 1.0f, 0.45f});
    steam.soft = 0.03f;
    p.Fill(Union({Capsule({x, 0.3f}, {x + 0.05f, 0.2f}, 0.02f), Capsule({x + 0.05f, 0.2f}, {x, 0.1f}, 0.02f)}), steam);
  }
  // The handle is a full ring. The mug drawn next reaches x = 0.66 and hides the ring's left side,
  // so only the loop outside it shows.
  p.Outlined(Ring({0.7f, 0.58f}, 0.1f, 0.045f), Solid(c.accent, 0.6f, 0.4f), kInk, kSeam);
  const ShapeRef mug = RoundBox({0.45f, 0.6f}, {0.21f, 0.25f}, 0.06f);
  p.Outlined(mug, Solid(c.accent, 0.6f, 0.4f), kInk, kSeam);
  p.Fill(Ellipse({0.45f, 0.39f}, {0.17f, 0.045f}), Solid(c.main, 0.4f, 0.3f));
  // A strip from y 0.58 to 0.66, clipped to the mug so that it ends at the sides.
  p.Fill(Intersect(mug, Intersect(Below(0.58f), Above(0.66f))), WithAlpha(Tone(c.accent, -0.3f), 0.5f));
}

void Meal(Painter& p, Colors c) {
  p.Outlined(Ellipse({0.5f, 0.7f}, {0.4f, 0.15f}), Solid(Color{0.95f, 0.95f, 0.93f, 1.0f}, 0.5f, 0.4f), kInk, kSeam);
  p.Fill(Ellipse({0.5f, 0.68f}, {0.3f, 0.1f}), Color{0.85f, 0.86f, 0.86f, 1.0f});
  p.Outlined(Ellipse({0.42f, 0.58f}, {0.2f, 0.14f}), Solid(c.main, 0.7f, 0.4f), kInk, kSeam);
  // The bone is one union, so its shaft and two knobs share an outline. The second piece of meat,
  // drawn after it, covers its lower end.
  p.Outlined(Union({Capsule({0.56f, 0.56f}, {0.76f, 0.42f}, 0.025f), Circle({0.78f, 0.4f}, 0.035f), Circle({0.75f, 0.37f}, 0.03f)}),
             Solid(Color{0.97f, 0.95f, 0.88f, 1.0f}, 0.5f), kInk, kSeam);
  p.Outlined(Ellipse({0.62f, 0.6f}, {0.13f, 0.09f}, -0.5f), Solid(Tone(c.main, -0.15f), 0.7f, 0.3f), kInk, kSeam);
  p.Outlined(Circle({0.3f, 0.66f}, 0.05f), Solid(c.accent, 0.6f, 0.3f), kInk, kSeam);
}

void Card(Painter& p, Colors c) {
  // The box is tilted by its own last argument, about its centre. The details below are laid out
  // upright and turned by the same -0.2 about the same point, so they keep their places on the
  // card; a change of angle must be made in all of them.
  const ShapeRef card = RoundBox({0.5f, 0.52f}, {0.34f, 0.22f}, 0.04f, -0.2f);
  p.Outlined(card, Solid(c.main, 0.5f, 0.4f), kInk, kSeam);
  p.Fill(Intersect(card, Turned(Intersect(Below(0.36f), Above(0.43f)), {0.5f, 0.52f}, -0.2f)), Tone(c.main, -0.4f));
  p.Outlined(Turned(RoundBox({0.33f, 0.6f}, {0.07f, 0.05f}, 0.015f), {0.5f, 0.52f}, -0.2f), MetalPaint(kGold), kInk, kSeam);
  p.Outlined(Turned(Circle({0.66f, 0.62f}, 0.06f), {0.5f, 0.52f}, -0.2f), Solid(c.accent, 0.5f, 0.5f), kInk, kSeam);
}


void Boots(Painter& p, Colors c) {
  // The offsets go from the far boot to the near one, which overlaps it. A positive dx marks the
  // far boot, and it gets the darker tone.
  for (float dx : {0.14f, -0.06f}) {
    // Leg and foot are joined before the outline is drawn, so no line crosses the ankle.
    const ShapeRef boot = Union({RoundBox({0.42f + dx, 0.42f}, {0.11f, 0.2f}, 0.05f), RoundBox({0.5f + dx, 0.66f}, {0.2f, 0.1f}, 0.08f)});
    p.Outlined(boot, Solid(dx > 0.0f ? Tone(c.main, -0.2f) : c.main, 0.6f, 0.2f), kInk, kSeam);
    p.Fill(RoundBox({0.5f + dx, 0.75f}, {0.2f, 0.025f}, 0.01f), Tone(c.main, -0.55f));
    p.Outlined(RoundBox({0.42f + dx, 0.25f}, {0.13f, 0.04f}, 0.02f), Solid(c.accent, 0.6f, 0.4f), kInk, kSeam);
  }
  // Wings at the heel: the boots are quick.
  p.Outlined(Polygon({{0.26f, 0.36f}, {0.08f, 0.26f}, {0.14f, 0.36f}, {0.06f, 0.4f}, {0.16f, 0.44f}, {0.26f, 0.44f}}),
             Solid(kWhite, 0.4f), kInk, kSeam);
}

void Fang(Painter& p, Colors c) {
  // The blunt top edge at y = 0.22 lies under the band, which covers 0.14 to 0.26 and is painted
  // afterwards.
  const ShapeRef fang = Smooth({{0.34f, 0.22f}, {0.66f, 0.22f}, {0.62f, 0.5f}, {0.52f, 0.78f}, {0.46f, 0.88f}, {0.42f, 0.66f}, {0.36f, 0.42f}}, 6);
  p.Outlined(fang, Solid(c.main, 0.7f, 0.5f), kInk, kSeam);
  p.Outlined(RoundBox({0.5f, 0.2f}, {0.2f, 0.06f}, 0.05f), Solid(c.accent, 0.6f), kInk, kSeam);
}

void Bone(Painter& p, Colors c) {
  Turner t(p, 0.785f);
  // The four knobs overlap the shaft and their neighbours, and the union gives the whole bone a
  // single outline.
  t.Seam(Union({Capsule({0.5f, 0.26f}, {0.5f, 0.74f}, 0.07f), Circle({0.42f, 0.2f}, 0.08f), Circle({0.58f, 0.2f}, 0.08f),
                Circle({0.42f, 0.8f}, 0.08f), Circle({0.58f, 0.8f}, 0.08f)}),
         Solid(c.main, 0.6f, 0.2f));
}

void Gel(Painter& p, Colors c) {
  const ShapeRef blob = Smooth({{0.5f, 0.22f}, {0.64f, 0.4f}, {0.8f, 0.58f}, {0.76f, 0.8f}, {0.5f, 0.86f}, {0.24f, 0.8f}, {0.2f, 0.58f}, {0.36f, 0.4f}}, 8);
  // Slightly see-through at alpha 0.9, so a little of the background tints it. The highlights come
  // after, as plain translucent white.
  p.Outlined(blob, Solid(WithAlpha(c.main, 0.9f), 0.8f, 1.0f), kInk, kSeam);
  p.Fill(Ellipse({0.38f, 0.56f}, {0.04f, 0.08f}, 0.5f), WithAlpha(kWhite, 0.7f));
  for (Vec2 d : {Vec2{0.58f, 0.68f}, Vec2{0.5f, 0.6f}}) p.Fill(Circle(d, 0.025f), WithAlpha(kWhite, 0.5f));
}

void Cloth(Painter& p, Colors c) {
  const ShapeRef cloth = Smooth({{0.22f, 0.26f}, {0.5f, 0.2f}, {0.78f, 0.26f}, {0.74f, 0.5f}, {0.8f, 0.76f}, {0.5f, 0.82f}, {0.2f, 0.78f}, {0.26f, 0.5f}}, 6);
  p.Outlined(cloth, Solid(c.main, 0.6f, 0.3f), kInk, kSeam);
  // The folds and the accent stripe run past the cloth on purpose and are clipped to it, so they
  // end at its wavy edge.
  for (float y : {0.38f, 0.56f}) p.Fill(Intersect(cloth, Capsule({0.2f, y}, {0.8f, y + 0.06f}, 0.012f)), WithAlpha(Tone(c.main, -0.5f), 0.5f));
  p.Fill(Intersect(cloth, Capsule({0.2f, 0.7f}, {0.8f, 0.76f}, 0.03f)), c.accent);
}

void Beans(Painter& p, Colors c) {
  for (auto [at, angle] : {std::pair{Vec2{0.38f, 0.46f}, -0.5f}, std::pair{Vec2{0.62f, 0.42f}, 0.4f}, std::pair{Vec2{0.5f, 0.66f}, 0.1f}}) {
    const ShapeRef bean = Ellipse(at, {0.14f, 0.19f}, angle);
    p.Outlined(bean, Solid(c.main, 0.7f, 0.6f), kInk, kSeam);
    // The crease is drawn upright through the bean's centre and turned by the bean's own angle, so
    // it follows the long axis.
    p.Fill(Intersect(bean, Turned(Capsule({at.x, at.y - 0.14f}, {at.x, at.y + 0.14f}, 0.012f), at, angle)), Tone(c.main, -0.55f));
  }
}

// Also draws the "wing" symbol, there with the symbol's colours, so a change here shows in both.
void Wing(Painter& p, Colors c) {
  const ShapeRef wing = Polygon({{0.2f, 0.3f}, {0.5f, 0.2f}, {0.86f, 0.24f}, {0.78f, 0.5f}, {0.7f, 0.44f}, {0.62f, 0.64f},
                                 {0.52f, 0.56f}, {0.42f, 0.76f}, {0.34f, 0.6f}, {0.22f, 0.66f}});
  p.Outlined(wing, Solid(c.main, 0.5f), kInk, kSeam);
  // The ribs end at three of the wing's own corner points, so these must be changed along with the
  // polygon. Their common start is hidden by the arm painted last.
  for (Vec2 tip : {Vec2{0.78f, 0.5f}, Vec2{0.62f, 0.64f}, Vec2{0.42f, 0.76f}})
    p.Fill(Capsule({0.22f, 0.3f}, tip, 0.01f), Tone(c.main, -0.45f));
  p.Outlined(Capsule({0.2f, 0.3f}, {0.86f, 0.24f}, 0.025f), Solid(c.accent, 0.5f), kInk, kSeam);
}

void Pouch(Painter& p, Colors c) {
  p.Outlined(Smooth({{0.5f, 0.34f}, {0.74f, 0.44f}, {0.8f, 0.68f}, {0.7f, 0.86f}, {0.3f, 0.86f}, {0.2f, 0.68f}, {0.26f, 0.44f}}, 8),
             Solid(c.main, 0.65f), kInk, kSeam);
  p.Outlined(Polygon({{0.38f, 0.3f}, {0.44f, 0.16f}, {0.5f, 0.26f}, {0.56f, 0.16f}, {0.62f, 0.3f}}), Solid(c.main, 0.5f), kInk, kSeam);
  // The tie spans y 0.29 to 0.35 and so covers both the lower edge of the gathered top at 0.3 and
  // the upper edge of the sack at 0.34. It has to come after both.
  p.Outlined(RoundBox({0.5f, 0.32f}, {0.12f, 0.03f}, 0.03f), Solid(c.accent, 0.5f), kInk, kSeam);
  for (Vec2 d : {Vec2{0.42f, 0.6f}, Vec2{0.58f, 0.66f}, Vec2{0.5f, 0.74f}}) p.Fill(Star(d, 0.05f, 0.018f, 4), WithAlpha(c.accent, 0.9f));
}

void Crest(Painter& p, Colors c) {
  // At scale 0.8 an offset of 0.1 keeps the middle in place: 0.1 + 0.8 * 0.5 = 0.5.
  const ShapeRef shield = Placed(ShieldShape(), {0.1f, 0.1f}, 0.8f);
  p.Outlined(shield, MetalPaint(c.accent), kInk, kSeam);
  p.Outlined(Grow(shield, -0.05f), Solid(c.main, 0.6f), kInk, kSeam);
  p.Outlined(Star({0.5f, 0.44f}, 0.17f, 0.075f, 5), MetalPaint(c.accent), kInk, kSeam);
}

// The values the `symbol` field may take. Each needs a branch of the same name in Symbol, which
// draws nothing for a name it does not know.
const std::vector<std::string> kSymbols{"flame", "snowflake", "bolt", "rock", "leaf", "drop", "heart", "cross",
                                        "swords", "sword", "arrow", "shield", "fist", "wing", "eye", "skull",
                                        "sleep", "swirl", "star", "hourglass", "note", "web", "wind", "claw",
                                        "burst", "moon", "book", "coin"};

// An emblem for abilities, statuses and talents, drawn in c.main with c.accent details.
void Symbol(Painter& p, const std::string& name, Colors c, const Font& font) {
  const Paint main = Solid(c.main, 0.6f, 0.4f);
  // Shorthand for a part with the standard ink line. Parts painted with p.Fill instead have none,
  // which suits details lying inside an outlined part.
  auto seam = [&](const ShapeRef& s, const Paint& paint) { p.Outlined(s, paint, kInk, kSeam); };
  if (name == "flame") {
    seam(Smooth({{0.5f, 0.1f}, {0.62f, 0.32f}, {0.72f, 0.3f}, {0.78f, 0.56f}, {0.68f, 0.82f}, {0.5f, 0.9f}, {0.32f, 0.82f}, {0.22f, 0.56f}, {0.32f, 0.38f}, {0.4f, 0.44f}}, 8), main);
    p.Fill(Smooth({{0.5f, 0.44f}, {0.6f, 0.62f}, {0.58f, 0.8f}, {0.5f, 0.84f}, {0.42f, 0.8f}, {0.4f, 0.62f}}, 8), Solid(c.accent, 0.3f));
  } else if (name == "snowflake") {
    for (int i = 0; i < 3; ++i) {
      // 1.0472 radians is 60 degrees. Three bars through the centre give six arms, and the next
      // loop needs six steps because it treats each arm by itself.
      const float a = static_cast<float>(i) * 1.0472f;
      const Vec2 d{std::cos(a) * 0.36f, std::sin(a) * 0.36f};
      seam(Capsule(Vec2{0.5f, 0.5f} - d, Vec2{0.5f, 0.5f} + d, 0.035f), main);
    }
    for (int i = 0; i < 6; ++i) {
      const float a = static_cast<float>(i) * 1.0472f;
      const Vec2 m{0.5f + std::cos(a) * 0.24f, 0.5f + std::sin(a) * 0.24f};
      // Two twigs leave each arm at 0.24 from the centre, bent 0.6 radians to either side. They
      // reach about 0.32 outwards, short of the arm's end at 0.36.
      for (float side : {-0.6f, 0.6f}) {
        const Vec2 e{m.x + std::cos(a + side) * 0.1f, m.y + std::sin(a + side) * 0.1f};
        seam(Capsule(m, e, 0.025f), main);
      }
    }
  } else if (name == "bolt") {
    seam(Polygon({{0.58f, 0.08f}, {0.26f, 0.54f}, {0.46f, 0.54f}, {0.38f, 0.92f}, {0.74f, 0.4f}, {0.54f, 0.4f}}), main);
  } else if (name == "rock") {
    seam(Grow(Polygon({{0.2f, 0.78f}, {0.28f, 0.44f}, {0.46f, 0.26f}, {0.66f, 0.32f}, {0.8f, 0.56f}, {0.76f, 0.8f}}), 0.03f), main);
    p.Fill(Capsule({0.46f, 0.3f}, {0.52f, 0.56f}, 0.012f), WithAlpha(kInk, 0.5f));
    p.Fill(Capsule({0.52f, 0.56f}, {0.7f, 0.64f}, 0.012f), WithAlpha(kInk, 0.5f));
  } else if (name == "leaf") {
    // Leaf and vein are laid out upright and share one pivot and angle, so the vein stays in the
    // middle.
    const ShapeRef leaf = Turned(Smooth({{0.5f, 0.1f}, {0.7f, 0.36f}, {0.66f, 0.66f}, {0.5f, 0.86f}, {0.34f, 0.66f}, {0.3f, 0.36f}}, 8), {0.5f, 0.5f}, 0.6f);
    seam(leaf, main);
    p.Fill(Turned(Capsule({0.5f, 0.2f}, {0.5f, 0.92f}, 0.015f), {0.5f, 0.5f}, 0.6f), Tone(c.main, -0.45f));
  } else if (name == "drop") {
    // Overlapping simple shapes are joined before outlining, here and in the heart and cross, so
    // no ink shows where they meet.
    seam(Union({Circle({0.5f, 0.62f}, 0.24f), Polygon({{0.5f, 0.1f}, {0.72f, 0.52f}, {0.28f, 0.52f}})}), main);
    p.Fill(Ellipse({0.42f, 0.6f}, {0.04f, 0.08f}, 0.3f), WithAlpha(kWhite, 0.7f));
  } else if (name == "heart") {
    seam(Union({Circle({0.36f, 0.4f}, 0.17f), Circle({0.64f, 0.4f}, 0.17f), Polygon({{0.2f, 0.46f}, {0.8f, 0.46f}, {0.5f, 0.84f}})}), main);
  } else if (name == "cross") {
    seam(Union({RoundBox({0.5f, 0.5f}, {0.1f, 0.32f}, 0.04f), RoundBox({0.5f, 0.5f}, {0.32f, 0.1f}, 0.04f)}), main);
  } else if (name == "swords" || name == "sword") {
    // One loop serves both names: "swords" takes two opposite angles and crosses the blades, with
    // the second on top, while "sword" takes one.
    for (float angle : name == "swords" ? std::vector<float>{0.785f, -0.785f} : std::vector<float>{0.785f}) {
      const ShapeRef blade = Turned(Polygon({{0.5f, 0.08f}, {0.55f, 0.16f}, {0.55f, 0.64f}, {0.45f, 0.64f}, {0.45f, 0.16f}}), {0.5f, 0.5f}, angle);
      seam(blade, main);
      seam(Turned(RoundBox({0.5f, 0.67f}, {0.14f, 0.03f}, 0.03f), {0.5f, 0.5f}, angle), Solid(c.accent, 0.6f, 0.4f));
      seam(Turned(RoundBox({0.5f, 0.8f}, {0.035f, 0.1f}, 0.02f), {0.5f, 0.5f}, angle), Solid(c.accent, 0.6f));
    }
  } else if (name == "arrow") {
    const float a = 0.785f;
    seam(Turned(Capsule({0.5f, 0.22f}, {0.5f, 0.86f}, 0.025f), {0.5f, 0.5f}, a), Solid(c.accent, 0.5f));
    seam(Turned(Polygon({{0.5f, 0.06f}, {0.6f, 0.26f}, {0.4f, 0.26f}}), {0.5f, 0.5f}, a), main);
    seam(Turned(Polygon({{0.5f, 0.72f}, {0.6f, 0.92f}, {0.5f, 0.84f}, {0.4f, 0.92f}}), {0.5f, 0.5f}, a), main);
  } else if (name == "shield") {
    // The offsets differ, 0.1 across and 0.08 down, so the shield stays centred sideways but sits
    // a little higher.
    const ShapeRef shield = Placed(ShieldShape(), {0.1f, 0.08f}, 0.8f);
    seam(shield, main);
    p.Fill(Grow(shield, -0.06f), Solid(c.accent, 0.5f));
  } else if (name == "fist") {
    seam(RoundBox({0.5f, 0.54f}, {0.22f, 0.2f}, 0.09f), main);
    for (int i = 0; i < 4; ++i) p.Fill(Capsule({0.34f + static_cast<float>(i) * 0.105f, 0.38f}, {0.34f + static_cast<float>(i) * 0.105f, 0.5f}, 0.01f), WithAlpha(kInk, 0.5f));
    seam(RoundBox({0.3f, 0.62f}, {0.08f, 0.12f}, 0.06f, -0.4f), main);
    seam(RoundBox({0.5f, 0.84f}, {0.16f, 0.07f}, 0.03f), Solid(c.accent, 0.5f));
  } else if (name == "wing") {
    Wing(p, c);
  } else if (name == "eye") {
    // The circles overlap from y = 0.32 to 0.68, and their edges meet at about x = 0.12 and 0.88,
    // which makes the corners of the eye.
    const ShapeRef eye = Intersect(Circle({0.5f, 0.82f}, 0.5f), Circle({0.5f, 0.18f}, 0.5f));
    seam(eye, Solid(kWhite, 0.4f));
    p.Fill(Intersect(Circle({0.5f, 0.5f}, 0.15f), eye), Solid(c.main, 0.6f, 0.5f));
    p.Fill(Circle({0.5f, 0.5f}, 0.07f), kInk);
    p.Fill(Circle({0.46f, 0.46f}, 0.03f), kWhite);
  } else if (name == "skull") {
    seam(Union({Circle({0.5f, 0.44f}, 0.26f), RoundBox({0.5f, 0.7f}, {0.15f, 0.1f}, 0.05f)}), Solid(c.main, 0.6f));
    for (float x : {0.4f, 0.6f}) p.Fill(Ellipse({x, 0.46f}, {0.07f, 0.08f}), kInk);
    p.Fill(Polygon({{0.5f, 0.56f}, {0.46f, 0.64f}, {0.54f, 0.64f}}), kInk);
    for (float x : {0.44f, 0.5f, 0.56f}) p.Fill(Capsule({x, 0.7f}, {x, 0.78f}, 0.01f), kInk);
  } else if (name == "sleep") {
    int i = 0;
    // Ordered from the largest letter at the lower left to the smallest at the upper right. The
    // counter gives the first one the main colour and the others the accent.
    for (auto [at, size] : {std::pair{Vec2{0.34f, 0.66f}, 0.36f}, std::pair{Vec2{0.6f, 0.44f}, 0.28f}, std::pair{Vec2{0.76f, 0.24f}, 0.2f}}) {
      p.Outlined(font.Text("Z", at, size), Solid(i++ == 0 ? c.main : c.accent, 0.4f), kInk, 0.02f);
    }
  } else if (name == "swirl") {
    // Half rings with radii 0.1, 0.21 and 0.32 alternate between the lower and the upper half, so
    // they read as one spiral arm.
    for (int i = 0; i < 3; ++i)
      seam(Intersect(Ring({0.5f, 0.5f}, 0.1f + static_cast<float>(i) * 0.11f, 0.05f), i % 2 == 0 ? Below(0.5f) : Above(0.5f)), main);
    seam(Circle({0.5f, 0.5f}, 0.05f), main);
  } else if (name == "star") {
    seam(Star({0.5f, 0.53f}, 0.38f, 0.17f, 5), main);
  } else if (name == "hourglass") {
    seam(Polygon({{0.3f, 0.2f}, {0.7f, 0.2f}, {0.54f, 0.5f}, {0.7f, 0.8f}, {0.3f, 0.8f}, {0.46f, 0.5f}}), Solid(Color{0.85f, 0.92f, 0.97f, 0.8f}, 0.3f));
    // The sand is two triangles inside the glass: a heap standing on the bottom and a rest above
    // the neck. The caps come last and cover the glass's flat ends.
    p.Fill(Polygon({{0.36f, 0.8f}, {0.64f, 0.8f}, {0.5f, 0.62f}}), Solid(c.main, 0.5f));
    p.Fill(Polygon({{0.4f, 0.3f}, {0.6f, 0.3f}, {0.5f, 0.44f}}), Solid(c.main, 0.5f));
    for (float y : {0.18f, 0.82f}) seam(RoundBox({0.5f, y}, {0.26f, 0.04f}, 0.02f), Solid(c.accent, 0.6f, 0.3f));
  } else if (name == "note") {
    seam(Union({Ellipse({0.36f, 0.72f}, {0.11f, 0.08f}, -0.4f), Ellipse({0.66f, 0.64f}, {0.11f, 0.08f}, -0.4f),
                RoundBox({0.455f, 0.46f}, {0.025f, 0.26f}), RoundBox({0.755f, 0.38f}, {0.025f, 0.26f}),
                Turned(RoundBox({0.6f, 0.2f}, {0.16f, 0.04f}), {0.6f, 0.2f}, -0.25f)}),
         main);
  } else if (name == "web") {
    // Steps of 45 degrees: four bars through the centre make eight threads. They reach 0.38, past
    // the outermost ring at 0.32. All of it is filled without ink, as lines this thin would nearly
    // vanish under an outline.
    for (int i = 0; i < 4; ++i) {
      const float a = static_cast<float>(i) * 0.785f;
      const Vec2 d{std::cos(a) * 0.38f, std::sin(a) * 0.38f};
      p.Fill(Capsule(Vec2{0.5f, 0.5f} - d, Vec2{0.5f, 0.5f} + d, 0.015f), c.main);
    }
    for (float r : {0.12f, 0.22f, 0.32f}) p.Fill(Ring({0.5f, 0.5f}, r, 0.02f), c.main);
  } else if (name == "wind") {
    for (auto [y, len] : {std::pair{0.34f, 0.5f}, std::pair{0.5f, 0.62f}, std::pair{0.66f, 0.42f}}) {
      seam(Capsule({0.16f, y}, {0.16f + len, y}, 0.035f), main);
      // The curl's centre lies 0.07 above the end of the streak, which equals its radius, so the
      // ring's lowest point meets the streak.
      seam(Intersect(Ring({0.16f + len, y - 0.07f}, 0.07f, 0.05f), LeftOf(0.3f + len)), main);
    }
  } else if (name == "claw") {
    for (int i = 0; i < 3; ++i) {
      const float x = 0.32f + static_cast<float>(i) * 0.16f;
      // Each slash is a thin triangle 0.1 wide at the bottom, whose point lies to the right of its
      // base, so all three lean the same way.
      seam(Polygon({{x - 0.05f, 0.82f}, {x + 0.12f, 0.16f}, {x + 0.05f, 0.82f}}), main);
    }
  } else if (name == "burst") {
    seam(Star({0.5f, 0.5f}, 0.42f, 0.2f, 10), main);
    p.Fill(Star({0.5f, 0.5f}, 0.22f, 0.1f, 10), Solid(c.accent, 0.3f));
  } else if (name == "moon") {
    // Taking a smaller circle, shifted up and to the right, out of the disc leaves a crescent open
    // to that side.
    seam(Subtract(Circle({0.48f, 0.5f}, 0.32f), Circle({0.64f, 0.4f}, 0.27f)), main);
  } else if (name == "book") {
    seam(RoundBox({0.5f, 0.52f}, {0.28f, 0.32f}, 0.03f), main);
    p.Fill(RoundBox({0.54f, 0.52f}, {0.2f, 0.28f}, 0.02f), Solid(Color{0.95f, 0.92f, 0.82f, 1.0f}, 0.2f));
    seam(Star({0.54f, 0.5f}, 0.12f, 0.05f, 5), Solid(c.accent, 0.5f, 0.5f));
  } else if (name == "coin") {
    seam(Circle({0.5f, 0.5f}, 0.32f), MetalPaint(c.main));
    p.Fill(font.Text("G", {0.5f, 0.5f}, 0.36f), Solid(Tone(c.main, -0.3f), 0.5f));
  }
}

// Draws the small badge centred near (0.8, 0.8). Apart from "none", empty and "plus", any value
// that is not "up" comes out as the down arrow, so a new mark needs a branch before that point.
void Mark(Painter& p, const std::string& mark) {
  if (mark == "none" || mark.empty()) return;
  const Color up{0.35f, 0.9f, 0.4f, 1.0f}, down{0.95f, 0.3f, 0.3f, 1.0f};
  if (mark == "plus") {
    p.Outlined(Union({RoundBox({0.8f, 0.8f}, {0.04f, 0.13f}, 0.02f), RoundBox({0.8f, 0.8f}, {0.13f, 0.04f}, 0.02f)}), Solid(up, 0.4f), kInk, 0.02f);
    return;
  }
  const bool isUp = mark == "up";
  // s flips the arrow about y = 0.8: for "up" the tip is at 0.65 and the shaft's centre at 0.86,
  // for "down" they are at 0.95 and 0.74. The triangle's base stays at 0.8.
  const float s = isUp ? 1.0f : -1.0f;
  p.Outlined(Union({Polygon({{0.8f, 0.8f - s * 0.15f}, {0.92f, 0.8f}, {0.68f, 0.8f}}), RoundBox({0.8f, 0.8f + s * 0.06f}, {0.045f, 0.07f})}),
             Solid(isUp ? up : down, 0.4f), kInk, 0.02f);
}

struct Kind {
  const char* name;
  Color main, accent;
};

// Default colours by icon name, built on the first call. ReadIcon accepts the names listed here
// through IconKinds, so a new icon takes a row here, a drawing function and a branch in DrawIcon.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds{
      {"sword", kSteel, kGold},
      {"axe", kSteel, kGold},
      {"hammer", {0.62f, 0.65f, 0.72f, 1.0f}, kGold},
      {"spear", kSteel, {0.85f, 0.2f, 0.2f, 1.0f}},
      {"bow", {0.62f, 0.4f, 0.22f, 1.0f}, kLeather},
      {"staff", {0.45f, 0.75f, 1.0f, 1.0f}, kGold},
      {"shield", {0.25f, 0.42f, 0.75f, 1.0f}, kGold},
      {"armor", kSteel, kGold},
      {"ring", {0.85f, 0.15f, 0.3f, 1.0f}, kGold},
      {"amulet", {0.2f, 0.7f, 0.75f, 1.0f}, kGold},
      {"potion", {0.9f, 0.16f, 0.22f, 1.0f}, {0.7f, 0.5f, 0.3f, 1.0f}},
      {"ether", {0.25f, 0.45f, 0.98f, 1.0f}, {0.7f, 0.5f, 0.3f, 1.0f}},
      {"revive", {0.95f, 0.45f, 0.12f, 1.0f}, {1.0f, 0.88f, 0.35f, 1.0f}},
      {"bomb", {0.2f, 0.21f, 0.25f, 1.0f}, {1.0f, 0.85f, 0.3f, 1.0f}},
      {"ore", {0.5f, 0.85f, 0.95f, 1.0f}, {0.52f, 0.47f, 0.44f, 1.0f}},
      {"gem", {0.3f, 0.85f, 0.45f, 1.0f}, kGold},
      {"herb", {0.35f, 0.72f, 0.3f, 1.0f}, {0.95f, 0.85f, 0.3f, 1.0f}},
      {"fish", {0.35f, 0.55f, 0.78f, 1.0f}, {0.85f, 0.9f, 0.92f, 1.0f}},
      {"rod", {0.3f, 0.22f, 0.18f, 1.0f}, {0.9f, 0.2f, 0.2f, 1.0f}},
      {"coin", kGold, kGold},
      {"scroll", {0.95f, 0.88f, 0.7f, 1.0f}, {0.8f, 0.15f, 0.15f, 1.0f}},
      {"unknown", {0.5f, 0.42f, 0.55f, 1.0f}, {1.0f, 0.86f, 0.3f, 1.0f}},
      {"key", kGold, kGold},
      {"cup", {0.35f, 0.2f, 0.12f, 1.0f}, {0.92f, 0.92f, 0.9f, 1.0f}},
      {"meal", {0.82f, 0.55f, 0.25f, 1.0f}, {0.4f, 0.75f, 0.3f, 1.0f}},
      {"card", {0.55f, 0.3f, 0.2f, 1.0f}, {0.95f, 0.85f, 0.4f, 1.0f}},
      {"boots", {0.5f, 0.34f, 0.22f, 1.0f}, kGold},
      {"fang", {0.96f, 0.94f, 0.86f, 1.0f}, {0.55f, 0.4f, 0.3f, 1.0f}},
      {"bone", {0.93f, 0.9f, 0.8f, 1.0f}, {0.93f, 0.9f, 0.8f, 1.0f}},
      {"gel", {0.4f, 0.85f, 0.4f, 1.0f}, {0.4f, 0.85f, 0.4f, 1.0f}},
      {"cloth", {0.3f, 0.25f, 0.4f, 1.0f}, {0.8f, 0.7f, 0.3f, 1.0f}},
      {"beans", {0.45f, 0.28f, 0.16f, 1.0f}, {0.45f, 0.28f, 0.16f, 1.0f}},
      {"wing", {0.4f, 0.3f, 0.45f, 1.0f}, {0.6f, 0.5f, 0.6f, 1.0f}},
      {"pouch", {0.55f, 0.42f, 0.3f, 1.0f}, {0.95f, 0.85f, 0.4f, 1.0f}},
      {"crest", {0.7f, 0.2f, 0.2f, 1.0f}, kGold},
      {"symbol", {0.95f, 0.95f, 0.95f, 1.0f}, {0.95f, 0.8f, 0.3f, 1.0f}},
  };
  return kinds;
}

// Paints the rounded frame whose colours come from the item's quality. With "none" it leaves the
// canvas untouched and does not ask for a colour.
void Background(Painter& p, const std::string& quality) {
  if (quality == "none") return;
  const Color q = QualityColor(quality);
  const Color dark{0.07f, 0.07f, 0.1f, 1.0f};
  const ShapeRef frame = RoundBox({0.5f, 0.5f}, {0.47f, 0.47f}, 0.13f);
  p.Fill(frame, Linear(Mix(q, dark, 0.55f), Mix(q, dark, 0.82f), {0.5f, 0.05f}, {0.5f, 0.95f}));
  Paint glow = Flat(WithAlpha(Mix(q, dark, 0.25f), 0.55f));
  glow.soft = 0.3f;
  // The glow lies over the gradient and under the figure, which is drawn later.
  p.Fill(Circle({0.5f, 0.48f}, 0.22f), glow);
  // The frame minus its own shrunken copy is a rim 0.035 wide. It is painted after the glow so
  // that it keeps its full colour.
  p.Fill(Subtract(frame, Grow(frame, -0.035f)), Solid(Tone(q, 0.1f), 0.7f, 0.5f));
}

}  // namespace

const std::vector<std::string>& IconSymbols() { return kSymbols; }

const std::vector<std::string>& IconKinds() {
  // The names are copied from Kinds, in the same order, so the two lists cannot drift apart. This
  // happens once, and later calls return the same vector.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& k : Kinds()) n.emplace_back(k.name);
    return n;
  }();
  return names;
}

IconStyle ReadIcon(Fields& f, uint64_t seed) {
  IconStyle s;
  s.icon = f.Choice("icon", "", IconKinds());
  // Must follow the reading of `icon`, on which the default depends. For icons other than "symbol"
  // the value is a mere filler that DrawIcon does not look at.
  s.symbol = f.Choice("symbol", s.icon == "symbol" ? "" : "star", kSymbols);
  s.mark = f.Choice("mark", "none", {"none", "up", "down", "plus"});
  // Whether a colour was given is kept apart from its value: the fallback is white, which could
  // not be told from white chosen in the recipe.
  s.hasColor = f.Has("color");
  s.hasAccent = f.Has("accent");
  s.color = ReadColor(f, "color", "#ffffff");
  s.accent = ReadColor(f, "accent", "#ffffff");
  s.glyph = f.String("glyph", "", 8);
  s.glyphColor = ReadColor(f, "glyphColor", "#ffffff");
  s.seed = seed;
  return s;
}

// Begin and end calls are nested: Push, BeginFigure, EndFigure, Pop. Keep that order when adding
// steps, and put anything that should ignore the figure's scaling after Pop.
void DrawIcon(Painter& p, const IconStyle& s, const std::string& quality, const Font& font) {
  Background(p, quality);
  Colors c{};
  // Fills in both defaults, after which each override replaces its own colour alone, so a recipe
  // may change one and keep the other.
  for (const auto& k : Kinds())
    if (s.icon == k.name) c = {k.main, k.accent};
  if (s.hasColor) c.main = s.color;
  if (s.hasAccent) c.accent = s.accent;
  // Drawn a little smaller inside a frame, so the frame stays clear.
  const float scale = quality == "none" ? 1.0f : 0.84f;
  // The offset keeps the centre fixed: with 0.84 it is 0.08, so the unit square maps to 0.08 to
  // 0.92 while 0.5 stays at 0.5. The frame itself spans 0.03 to 0.97.
  p.Push({0.5f - scale * 0.5f, 0.5f - scale * 0.5f}, scale);
  p.BeginFigure(kInk, 0.03f, 0.45f);
  const std::string& k = s.icon;
  // A name in Kinds without a branch here would pass as a valid icon but leave the figure empty.
  if (k == "sword") Sword(p, c);
  else if (k == "axe") Axe(p, c);
  else if (k == "hammer") Hammer(p, c);
  else if (k == "spear") Spear(p, c);
  else if (k == "bow") Bow(p, c);
  else if (k == "staff") Staff(p, c);
  else if (k == "shield") Shield(p, c);
  else if (k == "armor") Armor(p, c);
  else if (k == "ring") RingIcon(p, c);
  else if (k == "amulet") Amulet(p, c);
  else if (k == "potion") Potion(p, c);
  else if (k == "ether") Ether(p, c);
  else if (k == "revive") Revive(p, c);
  else if (k == "bomb") Bomb(p, c);
  else if (k == "ore") Ore(p, c, s.seed);
  else if (k == "gem") GemIcon(p, c);
  else if (k == "herb") Herb(p, c);
  else if (k == "fish") Fish(p, c);
  else if (k == "rod") Rod(p, c);
  else if (k == "coin") Coin(p, c, font);
  else if (k == "scroll") Scroll(p, c);
  else if (k == "unknown") Unknown(p, c, font);
  else if (k == "key") Key(p, c);
  else if (k == "cup") Cup(p, c);
  else if (k == "meal") Meal(p, c);
  else if (k == "card") Card(p, c);
  else if (k == "boots") Boots(p, c);
  else if (k == "fang") Fang(p, c);
  else if (k == "bone") Bone(p, c);
  else if (k == "gel") Gel(p, c);
  else if (k == "cloth") Cloth(p, c);
  else if (k == "beans") Beans(p, c);
  else if (k == "wing") Wing(p, c);
  else if (k == "pouch") Pouch(p, c);
  else if (k == "crest") Crest(p, c);
  else if (k == "symbol") Symbol(p, s.symbol, c, font);
  p.EndFigure();
  p.Pop();
  // Mark and glyph use the full square again. Both sit in the lower right corner, so when a recipe
  // sets the two, the glyph covers the mark.
  Mark(p, s.mark);
  if (!s.glyph.empty()) p.Outlined(font.Text(s.glyph, {0.76f, 0.78f}, 0.3f), Flat(s.glyphColor), kInk, 0.025f);
}

}  // namespace Orv::Tools::Art
