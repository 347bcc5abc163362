/*
 * Draws one creature from a Creature record as stacked vector shapes in a unit square, with x
 * centred on 0.5 and y running down. ReadCreature fills the record from text fields, and
 * DrawCreature lays the ground shadow, sets up a scaled frame and passes control to one function
 * per body kind. Each of those paints from back to front, since a later shape covers an earlier
 * one, and reports where its head is. That Head is what lets the shared Horns and Crown fit bodies
 * of very different build. Nothing is kept between calls; the Painter carries the drawing state.
 */
#include "tools/artgen/Enemies.h"

#include <cmath>

#include "tools/artgen/Style.h"

namespace Orv::Tools::Art {

namespace {

// Half the 0.016 outline that DrawCreature puts round the whole figure, so inner edges read
// lighter than the silhouette.
constexpr float kSeam = 0.008f;
// The y of the footing: the ground shadow is centred here, and scaling in DrawCreature leaves this
// height fixed. Standing bodies put their feet at about 0.9 to be level with it.
constexpr float kGround = 0.93f;
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBone{0.93f, 0.9f, 0.8f, 1.0f};
constexpr Color kSteel{0.72f, 0.75f, 0.82f, 1.0f};
constexpr Color kGold{0.97f, 0.78f, 0.28f, 1.0f};
constexpr Color kWood{0.55f, 0.36f, 0.2f, 1.0f};


// Body is the matte finish for skin and cloth, with low gloss; Shiny has over three times the
// gloss, for metal, gel and shell.
Paint Body(Color c) { return Solid(c, 0.7f, 0.25f); }
Paint Shiny(Color c) { return Solid(c, 0.8f, 0.9f); }

// Gives a part its own thin ink line. Plain Fill is used instead for markings that should blend
// into the part beneath them.
void Seam(Painter& p, const ShapeRef& s, const Paint& paint) { p.Outlined(s, paint, kInk, kSeam); }

// Where a crown or horns sit: the top middle of the head and its width.
struct Head {
  // The smallest y of the head, as y runs down. A body may choose a point a little lower so that a
  // crown wraps round it.
  Vec2 top;
  // Full width, not half; Crown halves it, and Horns takes all its lengths as fractions of it.
  float width;
};

// Draws one eye per point in `at`, all with base radius r. An eye's left or right side is judged
// against x = 0.5, the middle of the picture and not of the head, so a head set off centre must
// still have its eyes on either side of 0.5.
void Eyes(Painter& p, const Creature& c, const std::vector<Vec2>& at, float r) {
  for (std::size_t i = 0; i < at.size(); ++i) {
    const Vec2 e = at[i];
    const float side = e.x < 0.5f ? -1.0f : 1.0f;
    if (c.eyes == "glow") {
      // The halo goes down first so that the brighter core stays crisp on top. The `continue`
      // skips lids, iris and pupil for this style.
      p.Glow(Circle(e, r * 1.3f), WithAlpha(c.eyeColor, 0.8f), r * 1.6f);
      p.Fill(Ellipse(e, {r * 0.75f, r * 0.6f}), Tone(c.eyeColor, 0.6f));
      continue;
    }
    if (c.eyes == "beady") {
      // An ink dot at half the radius with a small highlight; eyeColor plays no part in this
      // style.
      p.Fill(Circle(e, r * 0.5f), kInk);
      p.Fill(Circle({e.x - r * 0.18f, e.y - r * 0.18f}, r * 0.16f), kWhite);
      continue;
    }
    // The lid styles work by cutting this shape. Iris and pupil are later intersected with it, so
    // a lid cuts them as well.
    ShapeRef white = Ellipse(e, {r, r * 1.1f});
    // The brow is a box above the eye, turned about the eye's centre by half a radian. Its turn is
    // clockwise for the left eye and the other way for the right, so the inner ends dip toward the
    // nose on both sides.
    if (c.eyes == "angry")
      white = Subtract(white, Turned(RoundBox({e.x + side * r * 0.2f, e.y - r * 1.35f}, {r * 1.8f, r * 0.8f}), e, 0.5f * -side));
    // Keeps what lies below 0.1 r above the centre. The white is 2.2 r tall, so the lid hides the
    // top 1.0 r of it.
    if (c.eyes == "sleepy") white = Intersect(white, Below(e.y - r * 0.1f));
    Seam(p, white, Solid(kWhite, 0.35f));
    // Angry eyes look inward: with r = 0.05 a left eye's iris moves 0.006 to the right. For other
    // styles the factor is 0 and only the slight downward shift remains.
    const Vec2 iris{e.x + side * r * 0.12f * (c.eyes == "angry" ? -1.0f : 0.0f), e.y + r * 0.15f};
    p.Fill(Intersect(Circle(iris, r * 0.58f), white), Radial(Tone(c.eyeColor, 0.2f), Tone(c.eyeColor, -0.4f), iris, r * 0.7f));
    p.Fill(Intersect(Circle(iris, r * 0.3f), white), kInk);
    // The highlight sits up and to the left in both eyes, matching the light direction of the
    // shading, so it is not mirrored.
    p.Fill(Circle({iris.x - r * 0.25f, iris.y - r * 0.3f}, r * 0.18f), kWhite);
  }
}

// `at` is the middle of the mouth and `w` its half-width. Styles without a branch of their own
// share the last one, so "teeth" and "grin" come out the same.
void Mouth(Painter& p, const Creature& c, Vec2 at, float w) {
  const Color inside{0.3f, 0.06f, 0.1f, 1.0f};
  const std::string& m = c.mouth;
  if (m == "none") return;
  if (m == "smile") {
    // Cutting a wider ellipse, set higher, out of the first leaves a crescent: at the middle it
    // runs from 0.25 w to 0.55 w below `at`, and it thins toward the corners.
    p.Fill(Subtract(Ellipse(at, {w, w * 0.55f}), Ellipse({at.x, at.y - w * 0.25f}, {w * 1.1f, w * 0.5f})), kInk);
  } else if (m == "open") {
    const ShapeRef o = Ellipse({at.x, at.y + w * 0.2f}, {w * 0.55f, w * 0.6f});
    Seam(p, o, Flat(inside));
    // The tongue is a circle whose top is at 0.45 w, cut to the oval that ends at 0.8 w, so it
    // fills only the bottom of the opening.
    p.Fill(Intersect(o, Circle({at.x, at.y + w * 0.9f}, w * 0.45f)), Color{0.85f, 0.35f, 0.4f, 1.0f});
  } else {
    // fangs, teeth, grin: a dark mouth with white teeth along its top
    const ShapeRef mouth = Intersect(Ellipse(at, {w, w * 0.6f}), Below(at.y));
    // Only the lower half of the ellipse is kept, which gives a straight upper edge at at.y for
    // the teeth to hang from.
    Seam(p, mouth, Flat(inside));
    if (m == "fangs") {
      // One fang per side, 0.42 w long. The mouth is about 0.55 w deep where the tip falls, so no
      // clipping is needed.
      for (float s : {-1.0f, 1.0f})
        p.Fill(Polygon({{at.x + s * w * 0.55f, at.y}, {at.x + s * w * 0.25f, at.y}, {at.x + s * w * 0.4f, at.y + w * 0.42f}}), kWhite);
    } else {
      // Five teeth share a row 1.7 w wide, each 0.34 w, running from -0.85 w to +0.85 w about the
      // middle.
      const int n = 5;
      for (int i = 0; i < n; ++i) {
        const float x0 = at.x - w * 0.85f + static_cast<float>(i) * w * 1.7f / n;
        p.Fill(Intersect(Polygon({{x0, at.y}, {x0 + w * 1.7f / n, at.y}, {x0 + w * 0.85f / n, at.y + w * 0.3f}}), mouth), kWhite);
      }
    }
  }
}

// Sized by half the head width. The lower edge lies 0.15 w under the head's top so the crown seems
// to sit on the head, and the outer points flare to 1.1 w. A head 0.3 wide gives w = 0.15 and a
// middle point about 0.14 above the top.
void Crown(Painter& p, Head h) {
  const float w = h.width * 0.5f, y = h.top.y;
  const ShapeRef crown = Polygon({{h.top.x - w, y + w * 0.15f}, {h.top.x - w * 1.1f, y - w * 0.75f}, {h.top.x - w * 0.5f, y - w * 0.3f},
                                  {h.top.x, y - w * 0.95f}, {h.top.x + w * 0.5f, y - w * 0.3f}, {h.top.x + w * 1.1f, y - w * 0.75f},
                                  {h.top.x + w, y + w * 0.15f}});
  Seam(p, crown, Shiny(kGold));
  p.Fill(Circle({h.top.x, y - w * 0.15f}, w * 0.16f), Shiny(Color{0.85f, 0.15f, 0.25f, 1.0f}));
}

void Horns(Painter& p, Head h, Color c) {
  for (float s : {-1.0f, 1.0f}) {
    // The root starts slightly below the head's top, so the horn overlaps the head and no gap
    // shows.
    const Vec2 base{h.top.x + s * h.width * 0.32f, h.top.y + h.width * 0.08f};
    // Each horn is two capsules, one going outward and one bending back in. They meet at the same
    // point with the same radius, 0.07 of the head width, and the union keeps a seam from showing
    // at the bend.
    Seam(p, Union({Capsule(base, {base.x + s * h.width * 0.25f, base.y - h.width * 0.35f}, h.width * 0.11f, h.width * 0.07f),
                   Capsule({base.x + s * h.width * 0.25f, base.y - h.width * 0.35f}, {base.x + s * h.width * 0.18f, base.y - h.width * 0.6f},
                           h.width * 0.07f, h.width * 0.01f)}),
         Solid(c, 0.6f, 0.4f));
  }
}

// `hand` is the grip and `size` the reach above it. Callers draw the arm first, since the weapon
// is meant to lie over the hand. A name that matches no branch draws nothing.
void Weapon(Painter& p, const std::string& w, Vec2 hand, float size) {
  if (w == "none") return;
  // The far end, leaning a little to the right: a hand at (0.71, 0.62) with size 0.4 gives (0.75,
  // 0.22).
  const Vec2 up{hand.x + size * 0.1f, hand.y - size};
  if (w == "sword" || w == "katana") {
    // Sword and katana share one drawing; the katana has a narrower blade and an ink guard instead
    // of a gold one.
    const float bw = w == "katana" ? size * 0.04f : size * 0.06f;
    Seam(p, Capsule({hand.x, hand.y - size * 0.1f}, up, bw, bw * 0.5f), Shiny(kSteel));
    Seam(p, Capsule({hand.x - size * 0.15f, hand.y - size * 0.1f}, {hand.x + size * 0.15f, hand.y - size * 0.08f}, size * 0.03f),
         Shiny(w == "katana" ? kInk : kGold));
  } else if (w == "dagger") {
    // Much shorter than the rest: it reaches 0.45 of `size` and does not use `up`.
    Seam(p, Polygon({{hand.x - size * 0.05f, hand.y - size * 0.05f}, {hand.x + size * 0.1f, hand.y - size * 0.45f},
                     {hand.x + size * 0.06f, hand.y - size * 0.03f}}),
         Shiny(kSteel));
  } else if (w == "club") {
    // The radius grows from 0.05 to 0.13 of `size` toward the far end, which puts the weight at
    // the top.
    Seam(p, Capsule({hand.x, hand.y + size * 0.1f}, up, size * 0.05f, size * 0.13f), Body(kWood));
  } else if (w == "staff") {
    Seam(p, Capsule({hand.x, hand.y + size * 0.35f}, up, size * 0.035f), Body(kWood));
    // The glow comes after the shaft and before the orb, so it lights the wood but does not wash
    // out the orb.
    p.Glow(Circle(up, size * 0.12f), Color{0.6f, 0.4f, 1.0f, 0.7f}, size * 0.2f);
    Seam(p, Circle(up, size * 0.09f), Shiny(Color{0.7f, 0.5f, 1.0f, 1.0f}));
  } else if (w == "spear") {
    Seam(p, Capsule({hand.x, hand.y + size * 0.35f}, up, size * 0.03f), Body(kWood));
    // The head's base is just below the end of the shaft, so it covers the shaft's round tip.
    Seam(p, Polygon({{up.x, up.y - size * 0.22f}, {up.x + size * 0.07f, up.y + size * 0.02f}, {up.x - size * 0.07f, up.y + size * 0.02f}}),
         Shiny(kSteel));
  } else if (w == "bow") {
    // The bow is the right-hand arc of a ring. The box starts 0.05 of `size` left of the hand and
    // reaches past the ring's right side, so the intersection drops the rest of the circle.
    Seam(p, Intersect(Ring({hand.x - size * 0.3f, hand.y - size * 0.35f}, size * 0.42f, size * 0.05f),
                      RoundBox({hand.x + size * 0.5f, hand.y - size * 0.35f}, {size * 0.55f, size})),
         Body(kWood));
  }
}

Head Slime(Painter& p, const Creature& c) {
  const ShapeRef blob = Smooth({{0.5f, 0.34f}, {0.62f, 0.44f}, {0.8f, 0.6f}, {0.86f, 0.84f}, {0.74f, 0.92f}, {0.5f, 0.93f},
                                {0.26f, 0.92f}, {0.14f, 0.84f}, {0.2f, 0.6f}, {0.38f, 0.44f}}, 8);
  // Slightly see-through, with strong shading and gloss for a wet look.
  Paint gel = Solid(WithAlpha(c.color, 0.93f), 0.75f, 0.9f);
  Seam(p, blob, gel);
  p.Fill(Ellipse({0.37f, 0.55f}, {0.05f, 0.09f}, 0.6f), WithAlpha(kWhite, 0.6f));
  // A darker tint along the base, cut to the blob so that it follows the curved outline.
  p.Fill(Intersect(blob, Below(0.86f)), WithAlpha(Tone(c.color, -0.4f), 0.3f));
  Eyes(p, c, {{0.41f, 0.66f}, {0.59f, 0.66f}}, 0.055f);
  Mouth(p, c, {0.5f, 0.78f}, 0.07f);
  // Set below the blob's peak at 0.34, where the body is wide enough to carry a crown; the crown's
  // middle point then reaches about 0.31 and hides the peak.
  return {{0.5f, 0.45f}, 0.3f};
}

Head Bat(Painter& p, const Creature& c) {
  // Only the right wing is listed; MirrorX about 0.5 supplies the left. Wings are drawn first so
  // the body covers their roots.
  const ShapeRef wing = Polygon({{0.56f, 0.42f}, {0.74f, 0.26f}, {0.97f, 0.22f}, {0.9f, 0.46f}, {0.84f, 0.42f}, {0.78f, 0.56f},
                                 {0.7f, 0.5f}, {0.6f, 0.6f}});
  Seam(p, MirrorX(wing, 0.5f), Solid(c.accent, 0.5f));
  for (float x : {0.74f, 0.86f}) p.Fill(MirrorX(Capsule({0.58f, 0.44f}, {x, 0.3f}, 0.006f), 0.5f), WithAlpha(Tone(c.accent, -0.5f), 0.7f));
  // Ears go before the body, which hides their lower ends.
  Seam(p, MirrorX(Polygon({{0.44f, 0.38f}, {0.4f, 0.2f}, {0.5f, 0.33f}}), 0.5f), Body(c.color));
  Seam(p, Ellipse({0.5f, 0.48f}, {0.14f, 0.16f}), Body(c.color));
  Seam(p, MirrorX(Capsule({0.46f, 0.62f}, {0.44f, 0.7f}, 0.015f), 0.5f), Body(Tone(c.color, -0.2f)));
  Eyes(p, c, {{0.45f, 0.45f}, {0.55f, 0.45f}}, 0.035f);
  Mouth(p, c, {0.5f, 0.54f}, 0.05f);
  return {{0.5f, 0.33f}, 0.2f};
}

Head Bird(Painter& p, const Creature& c) {
  for (float s : {-1.0f, 1.0f})
    Seam(p, Union({Capsule({0.5f + s * 0.07f, 0.76f}, {0.5f + s * 0.08f, 0.9f}, 0.012f),
                   Capsule({0.5f + s * 0.08f, 0.9f}, {0.5f + s * 0.13f, 0.93f}, 0.012f)}),
         Solid(Color{0.95f, 0.6f, 0.2f, 1.0f}, 0.4f));
  Seam(p, MirrorX(Ellipse({0.72f, 0.55f}, {0.08f, 0.18f}, -0.5f), 0.5f), Body(Tone(c.color, -0.15f)));
  // Three crest feathers; the tilt (x - 0.5) * 6 comes to -0.24, 0 and 0.24 radians, so they
  // spread instead of standing parallel.
  for (float x : {0.46f, 0.5f, 0.54f})
    Seam(p, Ellipse({x, 0.22f}, {0.03f, 0.09f}, (x - 0.5f) * 6.0f), Body(c.accent));
  Seam(p, Ellipse({0.5f, 0.55f}, {0.19f, 0.23f}), Body(c.color));
  p.Fill(Ellipse({0.5f, 0.64f}, {0.12f, 0.13f}), Body(c.accent));
  Eyes(p, c, {{0.44f, 0.44f}, {0.56f, 0.44f}}, 0.04f);
  // The beak stands in for a mouth: Mouth is not called here, so the mouth setting has no effect
  // on this body.
  Seam(p, Polygon({{0.45f, 0.5f}, {0.55f, 0.5f}, {0.5f, 0.6f}}), Shiny(Color{0.98f, 0.7f, 0.2f, 1.0f}));
  return {{0.5f, 0.33f}, 0.22f};
}

Head Crab(Painter& p, const Creature& c) {
  // Three legs per side, each 0.07 further out than the last, with thigh and shin joined in one
  // union so the knee shows no seam. MirrorX makes the other side.
  for (int i = 0; i < 3; ++i) {
    const float x = 0.66f + static_cast<float>(i) * 0.07f;
    Seam(p, MirrorX(Union({Capsule({x - 0.08f, 0.66f}, {x + 0.04f, 0.7f}, 0.018f), Capsule({x + 0.04f, 0.7f}, {x + 0.07f, 0.9f}, 0.016f, 0.008f)}), 0.5f),
         Body(Tone(c.color, -0.1f)));
  }
  Seam(p, MirrorX(Capsule({0.62f, 0.6f}, {0.78f, 0.44f}, 0.03f), 0.5f), Body(c.color));
  // The wedge has its point at the claw's centre and its far side beyond the rim, so the cut opens
  // the circle into a pincer.
  const ShapeRef claw = Subtract(Circle({0.8f, 0.36f}, 0.1f), Polygon({{0.8f, 0.36f}, {0.92f, 0.22f}, {0.96f, 0.32f}}));
  Seam(p, MirrorX(claw, 0.5f), Shiny(c.color));
  // Eye stalks, drawn before the shell so that it covers their roots. Their upper ends match the
  // eye positions used below, so move both together.
  for (float s : {-1.0f, 1.0f}) Seam(p, Capsule({0.5f + s * 0.06f, 0.55f}, {0.5f + s * 0.08f, 0.42f}, 0.012f), Body(c.color));
  Seam(p, Ellipse({0.5f, 0.64f}, {0.26f, 0.15f}), Shiny(c.color));
  p.Fill(Ellipse({0.5f, 0.7f}, {0.17f, 0.06f}), WithAlpha(c.accent, 0.6f));
  Eyes(p, c, {{0.42f, 0.4f}, {0.58f, 0.4f}}, 0.035f);
  Mouth(p, c, {0.5f, 0.66f}, 0.05f);
  return {{0.5f, 0.5f}, 0.26f};
}

Head Dragon(Painter& p, const Creature& c) {
  const ShapeRef wing = Polygon({{0.6f, 0.5f}, {0.72f, 0.24f}, {0.98f, 0.14f}, {0.92f, 0.38f}, {0.86f, 0.36f}, {0.82f, 0.52f},
                                 {0.74f, 0.48f}, {0.68f, 0.62f}});
  Seam(p, MirrorX(wing, 0.5f), Solid(c.accent, 0.5f));
  Seam(p, Union({Capsule({0.62f, 0.82f}, {0.84f, 0.86f}, 0.06f, 0.035f), Capsule({0.84f, 0.86f}, {0.9f, 0.72f}, 0.035f, 0.01f)}), Body(c.color));
  Seam(p, Ellipse({0.5f, 0.68f}, {0.2f, 0.22f}), Body(c.color));
  p.Fill(Ellipse({0.5f, 0.72f}, {0.12f, 0.16f}), Body(Mix(c.accent, kBone, 0.5f)));
  for (float y : {0.62f, 0.7f, 0.78f}) p.Fill(Capsule({0.42f, y}, {0.58f, y}, 0.005f), WithAlpha(kInk, 0.3f));
  Seam(p, MirrorX(Ellipse({0.38f, 0.88f}, {0.07f, 0.05f}), 0.5f), Body(Tone(c.color, -0.1f)));
  // The head is fixed before it is drawn because the horns must go behind the skull. DrawCreature
  // skips its own horns for this body, so a dragon has one pair whatever the flag says.
  Head h{{0.5f, 0.24f}, 0.26f};
  Horns(p, h, kBone);
  Seam(p, Ellipse({0.5f, 0.36f}, {0.16f, 0.13f}), Body(c.color));
  Seam(p, Ellipse({0.5f, 0.44f}, {0.11f, 0.07f}), Body(Tone(c.color, 0.1f)));
  p.Fill(MirrorX(Ellipse({0.47f, 0.42f}, {0.012f, 0.008f}), 0.5f), kInk);
  Eyes(p, c, {{0.43f, 0.33f}, {0.57f, 0.33f}}, 0.035f);
  Mouth(p, c, {0.5f, 0.47f}, 0.06f);
  return h;
}

// Seen from the side, facing left, hence the single eye and a mouth near the left end of the body.
Head Fish(Painter& p, const Creature& c) {
  Seam(p, Polygon({{0.7f, 0.5f}, {0.92f, 0.3f}, {0.86f, 0.5f}, {0.92f, 0.7f}}), Body(Tone(c.color, -0.15f)));
  Seam(p, Polygon({{0.38f, 0.38f}, {0.52f, 0.2f}, {0.64f, 0.38f}}), Body(c.accent));
  const ShapeRef body = Ellipse({0.46f, 0.5f}, {0.3f, 0.18f});
  // Runs from the body colour at the back to a paler belly.
  Seam(p, body, Linear(c.color, Mix(c.color, kWhite, 0.6f), {0.46f, 0.36f}, {0.46f, 0.66f}, 0.6f));
  // Arcs of rings cut to the body.
  for (float x : {0.48f, 0.58f}) p.Fill(Intersect(body, Ring({x, 0.5f}, 0.09f, 0.012f)), WithAlpha(Tone(c.color, -0.4f), 0.4f));
  Seam(p, Polygon({{0.4f, 0.6f}, {0.5f, 0.62f}, {0.42f, 0.74f}}), Body(c.accent));
  Eyes(p, c, {{0.28f, 0.46f}}, 0.05f);
  Mouth(p, c, {0.19f, 0.55f}, 0.04f);
  return {{0.4f, 0.33f}, 0.2f};
}

// Arms, legs, body and head of a figure on two legs; returns the head and the weapon hand.
struct Biped {
  Head head;
  // Where Weapon takes its grip; the hand on the right side of the picture.
  Vec2 hand;
};

// Serves both people and skeletons. The order is wings, robe, legs, arms, torso, hood, head, and
// each relies on covering the one before where they meet. Skeletons and mages return early with
// faces of their own, so later steps such as helmets, ears and Mouth do not reach them.
Biped Humanoid(Painter& p, const Creature& c, Color skin, float headR, bool bony) {
  const Color cloth = c.color, trim = c.accent;
  const std::string& o = c.outfit;
  const bool armored = o == "knight" || o == "samurai";
  if (o == "demon") {
    const ShapeRef wing = Polygon({{0.58f, 0.42f}, {0.74f, 0.2f}, {0.92f, 0.16f}, {0.86f, 0.34f}, {0.8f, 0.32f}, {0.76f, 0.46f},
                                   {0.7f, 0.42f}, {0.64f, 0.54f}});
    Seam(p, MirrorX(wing, 0.5f), Solid(Tone(trim, -0.2f), 0.5f));
  }
  if (o == "mage") Seam(p, Polygon({{0.38f, 0.42f}, {0.62f, 0.42f}, {0.72f, 0.92f}, {0.28f, 0.92f}}), Solid(Tone(cloth, -0.2f), 0.5f));
  const Paint limb = bony ? Solid(kBone, 0.5f) : Body(o == "zombie" ? Tone(cloth, -0.3f) : Tone(cloth, -0.35f));
  for (float s : {-1.0f, 1.0f}) {
    Seam(p, Capsule({0.5f + s * 0.06f, 0.66f}, {0.5f + s * 0.07f, 0.88f}, bony ? 0.018f : 0.045f, bony ? 0.016f : 0.04f), limb);
    Seam(p, Ellipse({0.5f + s * 0.08f, 0.91f}, {0.055f, 0.035f}), Solid(bony ? kBone : Tone(trim, -0.5f), 0.5f, 0.3f));
  }
  // A zombie holds this arm higher, at 0.5 instead of 0.62.
  const Vec2 hand{0.71f, o == "zombie" ? 0.5f : 0.62f};
  for (float s : {-1.0f, 1.0f}) {
    // For s = 1 this gives x = 0.71, the same as hand.x. The two must stay equal, or the weapon
    // leaves the drawn fist.
    const Vec2 h{0.5f + s * 0.21f, s > 0 ? hand.y : 0.62f};
    Seam(p, Capsule({0.5f + s * 0.13f, 0.45f}, h, bony ? 0.018f : 0.04f, bony ? 0.016f : 0.035f),
         bony ? Solid(kBone, 0.5f) : Body(armored ? kSteel : Tone(cloth, -0.1f)));
    Seam(p, Circle(h, bony ? 0.025f : 0.035f), Body(skin));
  }
  if (bony) {
    Seam(p, Capsule({0.5f, 0.44f}, {0.5f, 0.66f}, 0.018f), Solid(kBone, 0.5f));
    for (int i = 0; i < 3; ++i) {
      const float y = 0.47f + static_cast<float>(i) * 0.05f;
      // Each rib is the top of a ring: the first has its centre at y = 0.55 and keeps only what is
      // above 0.52. Lower ribs have smaller radii, so the cage narrows downward.
      p.Outlined(Intersect(Ring({0.5f, y + 0.08f}, 0.11f - static_cast<float>(i) * 0.01f, 0.022f), Above(y + 0.05f)), Solid(kBone, 0.5f), kInk, kSeam);
    }
    Seam(p, Ellipse({0.5f, 0.68f}, {0.08f, 0.04f}), Solid(kBone, 0.5f));
  } else {
    const ShapeRef torso = RoundBox({0.5f, 0.55f}, {0.14f, 0.14f}, 0.07f);
    Seam(p, torso, armored ? Shiny(kSteel) : Body(cloth));
    // A cloth band from y = 0.46 to 0.58 over the steel, cut to the torso's rounded outline.
    if (armored) p.Fill(Intersect(torso, Intersect(Below(0.46f), Above(0.58f))), Body(cloth));
    p.Fill(RoundBox({0.5f, 0.65f}, {0.14f, 0.022f}, 0.01f), Body(trim));
    // A ragged hem, drawn after the belt so that its points break the belt's straight line.
    if (o == "zombie") p.Fill(Polygon({{0.4f, 0.69f}, {0.44f, 0.62f}, {0.48f, 0.69f}, {0.53f, 0.62f}, {0.57f, 0.69f}, {0.62f, 0.64f}, {0.62f, 0.69f}}), Body(cloth));
  }
  // The chin stays at y = 0.43 for every head size, a little below the torso's top at 0.41, so no
  // neck gap opens. With headR = 0.11 the centre is at 0.32 and the top at 0.21.
  const Vec2 hc{0.5f, 0.43f - headR};
  Head head{{hc.x, hc.y - headR}, headR * 2.0f};
  // The hood is larger than the head and drawn before it, so only a rim shows. It comes ahead of
  // the skeleton branch and therefore applies to skeletons too.
  if (o == "mage" || o == "bandit") Seam(p, Ellipse({hc.x, hc.y + headR * 0.05f}, {headR * 1.3f, headR * 1.3f}), Body(Tone(o == "mage" ? cloth : trim, -0.25f)));
  if (bony) {
    Seam(p, Union({Circle(hc, headR), RoundBox({hc.x, hc.y + headR * 0.8f}, {headR * 0.55f, headR * 0.35f}, headR * 0.15f)}), Solid(kBone, 0.6f));
    for (float s : {-1.0f, 1.0f}) p.Fill(Ellipse({hc.x + s * headR * 0.4f, hc.y}, {headR * 0.28f, headR * 0.32f}), kInk);
    p.Fill(Polygon({{hc.x, hc.y + headR * 0.3f}, {hc.x - headR * 0.1f, hc.y + headR * 0.5f}, {hc.x + headR * 0.1f, hc.y + headR * 0.5f}}), kInk);
    for (int i = -2; i <= 2; ++i)
      p.Fill(Capsule({hc.x + static_cast<float>(i) * headR * 0.18f, hc.y + headR * 0.75f}, {hc.x + static_cast<float>(i) * headR * 0.18f, hc.y + headR * 1.0f}, headR * 0.03f), WithAlpha(kInk, 0.7f));
    // The record is const, so a copy carries the forced glowing eyes; eyeColor still applies,
    // while the chosen eye and mouth styles do not.
    Creature glow = c;
    glow.eyes = "glow";
    Eyes(p, glow, {{hc.x - headR * 0.4f, hc.y}, {hc.x + headR * 0.4f, hc.y}}, headR * 0.14f);
    return {head, hand};
  }
  if (o == "mage") {
    Seam(p, Circle(hc, headR), Body(Tone(cloth, -0.2f)));
    // A nearly black hollow hides the face, leaving only the glowing eyes to show.
    p.Fill(Ellipse({hc.x, hc.y + headR * 0.15f}, {headR * 0.7f, headR * 0.72f}), Color{0.05f, 0.04f, 0.08f, 1.0f});
    Creature glow = c;
    glow.eyes = "glow";
    Eyes(p, glow, {{hc.x - headR * 0.3f, hc.y + headR * 0.1f}, {hc.x + headR * 0.3f, hc.y + headR * 0.1f}}, headR * 0.15f);
    return {head, hand};
  }
  // Mirrored about the head's own centre, and drawn before the head so that it covers the inner
  // ends of the ears.
  if (o == "goblin") Seam(p, MirrorX(Polygon({{hc.x + headR * 0.8f, hc.y - headR * 0.1f}, {hc.x + headR * 1.9f, hc.y - headR * 0.5f}, {hc.x + headR * 0.85f, hc.y + headR * 0.35f}}), hc.x), Body(skin));
  Seam(p, Circle(hc, headR), Body(skin));
  if (o == "bandit") {
    // Cap and scarf are slices of a circle just larger than the head. They leave bare a strip from
    // 0.2 headR above the centre to 0.25 headR below it, where the eyes go.
    Seam(p, Intersect(Circle(hc, headR * 1.02f), Above(hc.y - headR * 0.2f)), Body(trim));
    Seam(p, Intersect(Circle(hc, headR * 1.02f), Below(hc.y + headR * 0.25f)), Body(trim));
  }
  if (armored) {
    Seam(p, Intersect(Circle(hc, headR * 1.08f), Above(hc.y - headR * 0.15f)), Shiny(kSteel));
    // The outfit picks the helmet's trim: gold crest prongs for a samurai, a steel nose guard for
    // a knight.
    if (o == "samurai") Seam(p, MirrorX(Capsule({hc.x + headR * 0.15f, hc.y - headR * 0.9f}, {hc.x + headR * 0.8f, hc.y - headR * 1.6f}, headR * 0.1f, headR * 0.04f), hc.x), Shiny(kGold));
    else Seam(p, RoundBox({hc.x, hc.y + headR * 0.05f}, {headR * 0.08f, headR * 0.35f}, headR * 0.04f), Shiny(kSteel));
  }
  if (o == "demon") Horns(p, head, Tone(trim, -0.3f));
  Eyes(p, c, {{hc.x - headR * 0.38f, hc.y + headR * 0.05f}, {hc.x + headR * 0.38f, hc.y + headR * 0.05f}}, headR * 0.24f);
  // A bandit's scarf covers this spot, so a mouth would be painted on top of the cloth.
  if (o != "bandit") Mouth(p, c, {hc.x, hc.y + headR * 0.55f}, headR * 0.35f);
  return {head, hand};
}

Head Golem(Painter& p, const Creature& c) {
  // Seeded from the record, so a creature keeps its stones from run to run. All boulders draw on
  // this one generator in turn, so adding or reordering them changes the shape of those that
  // follow.
  Random rnd(c.seed);
  auto boulder = [&](Vec2 at, Vec2 r) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 8; ++i) {
      // Eight steps of 0.785 (about a quarter of pi) go once round. The jitter of up to 0.15
      // either way is too small for neighbours to swap order, so the outline does not cross
      // itself.
      const float a = static_cast<float>(i) * 0.785f + rnd.Range(-0.15f, 0.15f);
      const float k = rnd.Range(0.88f, 1.05f);
      pts.push_back({at.x + std::cos(a) * r.x * k, at.y + std::sin(a) * r.y * k});
    }
    // Growing the polygon rounds its corners and makes the stone 0.015 larger than the radii asked
    // for.
    return Grow(Polygon(pts), 0.015f);
  };
  for (float s : {-1.0f, 1.0f}) Seam(p, boulder({0.5f + s * 0.1f, 0.86f}, {0.08f, 0.07f}), Body(Tone(c.color, -0.15f)));
  for (float s : {-1.0f, 1.0f}) {
    Seam(p, boulder({0.5f + s * 0.27f, 0.48f}, {0.09f, 0.08f}), Body(Tone(c.color, 0.05f)));
    Seam(p, boulder({0.5f + s * 0.3f, 0.66f}, {0.08f, 0.09f}), Body(c.color));
  }
  const ShapeRef torso = boulder({0.5f, 0.6f}, {0.22f, 0.2f});
  Seam(p, torso, Body(c.color));
  // Cracks are cut to the torso because its edge varies with the seed.
  p.Fill(Intersect(torso, Union({Capsule({0.42f, 0.5f}, {0.48f, 0.6f}, 0.007f), Capsule({0.48f, 0.6f}, {0.44f, 0.7f}, 0.007f),
                                 Capsule({0.58f, 0.62f}, {0.64f, 0.7f}, 0.007f)})),
         WithAlpha(kInk, 0.6f));
  p.Fill(Intersect(torso, Ellipse({0.42f, 0.44f}, {0.12f, 0.05f})), WithAlpha(c.accent, 0.85f));
  const ShapeRef head = boulder({0.5f, 0.34f}, {0.11f, 0.09f});
  Seam(p, head, Body(Tone(c.color, 0.08f)));
  Creature glow = c;
  // "round" is the default in ReadCreature, and here it is taken as "glow"; the other styles are
  // kept as chosen.
  glow.eyes = c.eyes == "round" ? "glow" : c.eyes;
  Eyes(p, glow, {{0.46f, 0.34f}, {0.54f, 0.34f}}, 0.022f);
  return {{0.5f, 0.26f}, 0.18f};
}

Head Spider(Painter& p, const Creature& c) {
  for (int i = 0; i < 4; ++i) {
    const float y = 0.5f + static_cast<float>(i) * 0.06f;
    // Knees drop less steeply than the leg roots rise toward them, and odd legs reach 0.04 further
    // out so the four do not line up. Leg 0 has its knee at (0.78, 0.34), leg 3 at (0.82, 0.61).
    const Vec2 knee{0.78f + static_cast<float>(i % 2) * 0.04f, y - 0.16f + static_cast<float>(i) * 0.03f};
    const Vec2 foot{0.86f - static_cast<float>(i) * 0.04f, 0.9f};
    Seam(p, MirrorX(Union({Capsule({0.56f, y}, knee, 0.02f, 0.016f), Capsule(knee, foot, 0.016f, 0.008f)}), 0.5f), Body(Tone(c.color, -0.1f)));
  }
  Seam(p, Ellipse({0.5f, 0.42f}, {0.2f, 0.18f}), Body(c.color));
  p.Fill(Union({Ellipse({0.5f, 0.38f}, {0.06f, 0.08f}), Ellipse({0.5f, 0.3f}, {0.04f, 0.03f})}), WithAlpha(c.accent, 0.9f));
  Seam(p, Ellipse({0.5f, 0.62f}, {0.12f, 0.1f}), Body(Tone(c.color, 0.05f)));
  Creature eyes = c;
  eyes.eyes = c.eyes == "round" ? "glow" : c.eyes;
  // Two pairs of eyes, the outer pair set higher. The mouth setting is unused; the fangs below are
  // fixed.
  Eyes(p, eyes, {{0.45f, 0.6f}, {0.55f, 0.6f}, {0.41f, 0.56f}, {0.59f, 0.56f}}, 0.018f);
  for (float s : {-1.0f, 1.0f}) Seam(p, Polygon({{0.5f + s * 0.02f, 0.68f}, {0.5f + s * 0.06f, 0.68f}, {0.5f + s * 0.035f, 0.76f}}), Solid(kBone, 0.4f));
  return {{0.5f, 0.52f}, 0.18f};
}

Head Wisp(Painter& p, const Creature& c) {
  // The halo is laid down first, and the body is filled without Seam so that no ink lines cut
  // through the light.
  p.Glow(Circle({0.5f, 0.55f}, 0.2f), WithAlpha(c.color, 0.55f), 0.3f);
  const ShapeRef flame = Smooth({{0.5f, 0.18f}, {0.56f, 0.34f}, {0.66f, 0.32f}, {0.7f, 0.56f}, {0.62f, 0.74f}, {0.5f, 0.78f},
                                 {0.38f, 0.74f}, {0.3f, 0.56f}, {0.36f, 0.4f}, {0.42f, 0.44f}}, 8);
  p.Fill(flame, Radial(Tone(c.color, 0.7f), WithAlpha(c.color, 0.9f), {0.5f, 0.62f}, 0.25f));
  p.Fill(Ellipse({0.5f, 0.64f}, {0.1f, 0.09f}), WithAlpha(Tone(c.accent, 0.7f), 0.9f));
  Eyes(p, c, {{0.45f, 0.6f}, {0.55f, 0.6f}}, 0.028f);
  return {{0.5f, 0.3f}, 0.18f};
}

Head Wolf(Painter& p, const Creature& c) {
  Seam(p, Union({Capsule({0.64f, 0.86f}, {0.82f, 0.7f}, 0.05f, 0.03f), Capsule({0.82f, 0.7f}, {0.86f, 0.52f}, 0.03f, 0.015f)}), Body(c.color));
  Seam(p, Ellipse({0.5f, 0.7f}, {0.17f, 0.2f}), Body(c.color));
  p.Fill(Ellipse({0.5f, 0.66f}, {0.08f, 0.13f}), Body(c.accent));
  for (float s : {-1.0f, 1.0f}) Seam(p, Capsule({0.5f + s * 0.08f, 0.74f}, {0.5f + s * 0.09f, 0.9f}, 0.035f), Body(Tone(c.color, -0.05f)));
  Seam(p, MirrorX(Polygon({{0.4f, 0.3f}, {0.36f, 0.12f}, {0.5f, 0.26f}}), 0.5f), Body(c.color));
  p.Fill(MirrorX(Polygon({{0.41f, 0.27f}, {0.385f, 0.17f}, {0.46f, 0.25f}}), 0.5f), Body(c.accent));
  // Head and cheek tufts form one union, so the fur flares out without a line where they join.
  Seam(p, Union({Circle({0.5f, 0.38f}, 0.15f), MirrorX(Polygon({{0.36f, 0.36f}, {0.3f, 0.48f}, {0.42f, 0.46f}}), 0.5f)}), Body(c.color));
  Seam(p, Ellipse({0.5f, 0.47f}, {0.08f, 0.07f}), Body(c.accent));
  p.Fill(Ellipse({0.5f, 0.43f}, {0.03f, 0.02f}), Shiny(kInk));
  Eyes(p, c, {{0.44f, 0.35f}, {0.56f, 0.35f}}, 0.03f);
  Mouth(p, c, {0.5f, 0.5f}, 0.045f);
  return {{0.5f, 0.24f}, 0.24f};
}

Head Worm(Painter& p, const Creature& c) {
  p.Fill(Ellipse({0.5f, 0.9f}, {0.22f, 0.05f}), Color{0.12f, 0.08f, 0.06f, 1.0f});
  for (int i = 0; i < 6; ++i) {
    const float t = static_cast<float>(i) / 5.0f;
    // t runs from 0 to 1 up the body, so the segments climb from (0.5, 0.86) to about (0.58, 0.40)
    // along a sine bend. Each overlaps the one below it.
    const Vec2 at{0.5f + std::sin(t * 2.4f) * 0.12f, 0.86f - t * 0.46f};
    Seam(p, Circle(at, 0.11f - t * 0.01f), Body(i % 2 == 0 ? c.color : Tone(c.color, -0.08f)));
  }
  // The same bend at t = 1, which keeps the head above the last segment; change both formulas
  // together.
  const Vec2 hc{0.5f + std::sin(2.4f) * 0.12f, 0.34f};
  Seam(p, Circle(hc, 0.14f), Body(c.color));
  const ShapeRef mouth = Circle({hc.x, hc.y + 0.02f}, 0.08f);
  Seam(p, mouth, Flat(Color{0.3f, 0.05f, 0.1f, 1.0f}));
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785f;
    const Vec2 d{std::cos(a), std::sin(a)};
    const Vec2 base{hc.x + d.x * 0.08f, hc.y + 0.02f + d.y * 0.08f};
    // Each tooth has its base on the mouth's rim and its tip 0.05 toward the centre. The base
    // corners lie slightly outside the circle, hence the cut to the mouth.
    p.Fill(Intersect(Polygon({base + Vec2{-d.y, d.x} * 0.025f, base - d * 0.05f, base - Vec2{-d.y, d.x} * 0.025f}), mouth), kBone);
  }
  Eyes(p, c, {{hc.x - 0.09f, hc.y - 0.1f}, {hc.x + 0.09f, hc.y - 0.1f}}, 0.025f);
  return {{hc.x, hc.y - 0.14f}, 0.2f};
}

Head Ghost(Painter& p, const Creature& c) {
  std::vector<Vec2> sheet{{0.5f, 0.2f}, {0.66f, 0.26f}, {0.72f, 0.46f}, {0.74f, 0.7f}, {0.78f, 0.84f}};
  // The list goes round the outline once: down the right side, along the hem from right to left,
  // then up the left side. Smooth joins the points in this order. Even steps sit at 0.8 and odd
  // ones at 0.88, which makes three hanging tips.
  for (int i = 0; i <= 6; ++i) sheet.push_back({0.7f - static_cast<float>(i) * 0.067f, i % 2 == 0 ? 0.8f : 0.88f});
  sheet.push_back({0.22f, 0.84f});
  sheet.push_back({0.26f, 0.7f});
  sheet.push_back({0.28f, 0.46f});
  sheet.push_back({0.34f, 0.26f});
  Seam(p, MirrorX(Ellipse({0.76f, 0.55f}, {0.06f, 0.035f}, -0.6f), 0.5f), Solid(WithAlpha(c.color, 0.85f), 0.5f));
  Seam(p, Smooth(sheet, 6), Solid(WithAlpha(c.color, 0.85f), 0.6f, 0.3f));
  // The face is fixed: two dark hollows and an open mouth, whatever eye and mouth styles the
  // record holds.
  for (float s : {-1.0f, 1.0f}) p.Fill(Ellipse({0.5f + s * 0.08f, 0.42f}, {0.04f, 0.06f}), kInk);
  const ShapeRef o = Ellipse({0.5f, 0.56f}, {0.04f, 0.05f});
  p.Fill(o, kInk);
  return {{0.5f, 0.22f}, 0.24f};
}

Head Plant(Painter& p, const Creature& c) {
  // One leaf shape is turned 1.1 radians to either side about the foot of the stem, so both leaves
  // grow from the same point.
  for (float s : {-1.0f, 1.0f})
    Seam(p, Turned(Smooth({{0.5f, 0.92f}, {0.56f, 0.84f}, {0.5f, 0.68f}, {0.44f, 0.84f}}, 8), {0.5f, 0.92f}, s * 1.1f), Body(Tone(c.color, -0.1f)));
  Seam(p, Union({Capsule({0.5f, 0.92f}, {0.46f, 0.7f}, 0.035f, 0.03f), Capsule({0.46f, 0.7f}, {0.52f, 0.5f}, 0.03f, 0.028f)}), Body(Tone(c.color, -0.2f)));
  const Vec2 hc{0.52f, 0.38f};
  const ShapeRef top = Intersect(Ellipse({hc.x, hc.y}, {0.2f, 0.16f}), Above(hc.y - 0.01f));
  const ShapeRef bottom = Intersect(Ellipse({hc.x, hc.y + 0.06f}, {0.2f, 0.14f}), Below(hc.y + 0.06f));
  // The throat goes before the jaws. They leave a gap from 0.01 above hc.y to 0.06 below it, and
  // the dark colour shows through there.
  p.Fill(Ellipse({hc.x, hc.y + 0.03f}, {0.17f, 0.08f}), Color{0.35f, 0.06f, 0.12f, 1.0f});
  for (const auto& jaw : {top, bottom}) Seam(p, jaw, Body(c.accent));
  for (int i = 0; i < 6; ++i) {
    const float x = hc.x - 0.15f + static_cast<float>(i) * 0.06f;
    p.Fill(Polygon({{x - 0.02f, hc.y - 0.01f}, {x + 0.02f, hc.y - 0.01f}, {x, hc.y + 0.04f}}), kBone);
    // Lower teeth are shifted by 0.03, half the spacing of the upper ones, so the two rows
    // interlock; their tips pass each other by 0.02.
    p.Fill(Polygon({{x + 0.01f, hc.y + 0.06f}, {x + 0.05f, hc.y + 0.06f}, {x + 0.03f, hc.y + 0.02f}}), kBone);
  }
  // The spots follow the curve of the jaw: the middle one is 0.08 above hc.y, the outermost only
  // 0.04.
  for (int i = 0; i < 5; ++i)
    p.Fill(Circle({hc.x - 0.12f + static_cast<float>(i) * 0.06f, hc.y - 0.08f + std::fabs(static_cast<float>(i) - 2.0f) * 0.02f}, 0.015f),
           WithAlpha(Tone(c.accent, 0.5f), 0.8f));
  Eyes(p, c, {{hc.x - 0.06f, hc.y - 0.12f}, {hc.x + 0.06f, hc.y - 0.12f}}, 0.028f);
  return {{hc.x, hc.y - 0.16f}, 0.22f};
}

Head Mushroom(Painter& p, const Creature& c) {
  for (float s : {-1.0f, 1.0f}) Seam(p, Ellipse({0.5f + s * 0.08f, 0.9f}, {0.06f, 0.035f}), Body(Tone(c.accent, -0.2f)));
  Seam(p, RoundBox({0.5f, 0.7f}, {0.13f, 0.18f}, 0.1f), Body(c.accent));
  const ShapeRef cap = Intersect(Ellipse({0.5f, 0.52f}, {0.3f, 0.3f}), Above(0.54f));
  // The thin ellipse rounds off the cap's flat lower edge; the union keeps a seam from showing
  // between them.
  Seam(p, Union({cap, Ellipse({0.5f, 0.52f}, {0.3f, 0.05f})}), Body(c.color));
  for (Vec2 d : {Vec2{0.38f, 0.38f}, Vec2{0.56f, 0.32f}, Vec2{0.66f, 0.44f}, Vec2{0.46f, 0.46f}})
    p.Fill(Intersect(Circle(d, 0.04f), cap), WithAlpha(kWhite, 0.9f));
  Eyes(p, c, {{0.45f, 0.66f}, {0.55f, 0.66f}}, 0.03f);
  Mouth(p, c, {0.5f, 0.75f}, 0.04f);
  return {{0.5f, 0.24f}, 0.3f};
}

// The names accepted for "body". Each needs a branch in DrawCreature as well: one added only here
// would be drawn as a humanoid.
const std::vector<std::string> kBodies{"slime", "bat", "bird", "crab", "dragon", "fish", "humanoid", "skeleton",
                                       "golem", "spider", "wisp", "wolf", "worm", "ghost", "plant", "mushroom"};

// These bodies hover, which gives them a smaller, paler shadow and a lift in DrawCreature.
bool Floats(const std::string& body) { return body == "bat" || body == "wisp" || body == "ghost" || body == "fish"; }

}  // namespace

const std::vector<std::string>& CreatureBodies() { return kBodies; }

// Reads every setting for every body, though outfit and weapon matter only to "humanoid" and
// "skeleton". The seed comes from the caller, not from the fields.
Creature ReadCreature(Fields& f, uint64_t seed) {
  Creature c;
  c.body = f.Choice("body", "", kBodies);
  c.color = ReadColor(f, "color", "#6fbf5a");
  c.accent = ReadColor(f, "accent", "#e8d9a8");
  c.eyeColor = ReadColor(f, "eyeColor", "#d03030");
  c.eyes = f.Choice("eyes", "round", {"round", "angry", "glow", "beady", "sleepy"});
  c.mouth = f.Choice("mouth", "fangs", {"fangs", "teeth", "grin", "smile", "open", "none"});
  c.outfit = f.Choice("outfit", "bandit", {"bandit", "knight", "samurai", "mage", "zombie", "goblin", "demon"});
  c.weapon = f.Choice("weapon", "none", {"none", "sword", "katana", "dagger", "club", "staff", "spear", "bow"});
  c.crown = f.Flag("crown", false);
  c.horns = f.Flag("horns", false);
  c.scale = f.Number("scale", 1.0f, 0.3f, 1.0f);
  c.seed = seed;
  return c;
}

// The order matters: shadow, frame, figure, then horns and crown while the frame is still in
// place.
void DrawCreature(Painter& p, const Creature& c) {
  const bool floats = Floats(c.body);
  Paint shadow = Flat(Color{0.0f, 0.0f, 0.0f, floats ? 0.25f : 0.35f});
  shadow.soft = 0.05f;
  // Drawn before Push, so the scale has to be multiplied in by hand, and before BeginFigure, so
  // the shadow gets no outline.
  p.Fill(Ellipse({0.5f, kGround}, {0.26f * c.scale * (floats ? 0.7f : 1.0f), 0.04f * c.scale}), shadow);
  // Smaller creatures shrink toward their footing; floating ones hover a little above it.
  const float lift = floats ? 0.06f : 0.0f;
  // Keeps x = 0.5 in place and the ground line too, apart from the lift. At scale 0.5 a standing
  // body has its origin at (0.25, 0.465), and 0.465 + 0.93 * 0.5 is 0.93 again; a floating one
  // ends 0.03 higher.
  p.Push({0.5f - 0.5f * c.scale, kGround - (kGround + lift) * c.scale}, c.scale);
  p.BeginFigure(kInk, 0.016f);
  Head head{};
  const std::string& b = c.body;
  if (b == "slime") head = Slime(p, c);
  else if (b == "bat") head = Bat(p, c);
  else if (b == "bird") head = Bird(p, c);
  else if (b == "crab") head = Crab(p, c);
  else if (b == "dragon") head = Dragon(p, c);
  else if (b == "fish") head = Fish(p, c);
  else if (b == "golem") head = Golem(p, c);
  else if (b == "spider") head = Spider(p, c);
  else if (b == "wisp") head = Wisp(p, c);
  else if (b == "wolf") head = Wolf(p, c);
  else if (b == "worm") head = Worm(p, c);
  else if (b == "ghost") head = Ghost(p, c);
  else if (b == "plant") head = Plant(p, c);
  else if (b == "mushroom") head = Mushroom(p, c);
  else {
    // Reached by "humanoid", "skeleton" and any name not matched above.
    const bool bony = b == "skeleton";
    // Bone takes precedence over the outfit, so a skeleton in a goblin outfit keeps bone hands.
    const Color skin = bony ? kBone : c.outfit == "zombie" ? Color{0.55f, 0.7f, 0.45f, 1.0f}
                              : c.outfit == "goblin"       ? Color{0.45f, 0.7f, 0.3f, 1.0f}
                              : c.outfit == "demon"        ? Color{0.8f, 0.35f, 0.4f, 1.0f}
                                                           : Color{0.9f, 0.72f, 0.56f, 1.0f};
    const Biped biped = Humanoid(p, c, skin, 0.11f, bony);
    head = biped.head;
    // Drawn inside the figure, so the weapon shares the outline round the whole.
    Weapon(p, c.weapon, biped.hand, 0.4f);
  }
  p.EndFigure();
  // Horns and crown come after EndFigure, so they lie over the finished figure with only their own
  // thin lines. They must still come before Pop, as `head` is in the creature's frame.
  if (c.horns && b != "dragon") Horns(p, head, kBone);
  if (c.crown) Crown(p, head);
  p.Pop();
}

}  // namespace Orv::Tools::Art
