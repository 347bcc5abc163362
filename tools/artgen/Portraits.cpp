/*
 * Reads a hero's look from a recipe and paints it, either as a framed bust or as a small standing
 * figure. The head parts are laid out in head units, with y pointing down, and reach the canvas
 * through Push, while torso and body use canvas units directly. Both pictures draw the back of the
 * head, then the body, then the front of the head inside one figure, and add the facial features
 * after the figure is closed. The style names accepted while reading are the strings the drawing
 * helpers compare, so a new style has to be added on both sides.
 */
#include "tools/artgen/Portraits.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Style.h"

namespace Orv::Tools::Art {

namespace {

constexpr float kLine = 0.035f;    // seams between parts, in head units
constexpr float kOutline = 0.06f;  // the silhouette

bool Has(const std::vector<std::string>& list, const char* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Everything below y (a half-plane as a large box).

Paint Skin(const Look& look) { return Solid(look.skin, 0.5f); }
Paint Hair(const Look& look) { return Solid(look.hairColor, 0.65f, 0.45f); }
Paint Cloth(Color c) { return Solid(c, 0.55f); }
Paint Metal(Color c) { return Solid(c, 0.8f, 0.8f); }

// Features sit at fixed coordinates, so the three shapes stay close to each other: the chin is at
// y = 1.0 for round and square and at 1.08 for long. A name that is neither long nor square gives
// the round face.
ShapeRef FaceShape(const Look& look) {
  if (look.face == "long") return Ellipse({0.0f, 0.02f}, {0.76f, 1.06f});
  if (look.face == "square") return RoundBox({0.0f, 0.02f}, {0.8f, 0.98f}, 0.5f);
  return Ellipse({0.0f, 0.0f}, {0.84f, 1.0f});
}

// The hair over the top of the head, down to the forehead and the ears.
ShapeRef HairCap() { return Subtract(Ellipse({0.0f, -0.1f}, {0.94f, 0.99f}), Ellipse({0.0f, 0.42f}, {0.8f, 0.82f})); }

// Builds the hair in front of the head as one joined shape, so the outline runs around the whole
// and not around each strand. Null means there is nothing to draw, and DrawHeadFront tests for it.
// The mohawk returns early because it goes without the cap that the styles below start from.
ShapeRef FrontHair(const Look& look) {
  const std::string& h = look.hair;
  if (h == "bald" || h == "none") return nullptr;
  if (h == "mohawk")
    return Smooth({{0.0f, -1.55f}, {0.2f, -1.2f}, {0.22f, -0.6f}, {0.0f, -0.45f}, {-0.22f, -0.6f}, {-0.2f, -1.2f}});
  std::vector<ShapeRef> parts{HairCap()};
  if (h == "spiky") {
    for (int i = 0; i < 7; ++i) {
      // Seven spikes fan over the top, from -2.75 to -0.41 radians; with y pointing down, the
      // middle one at -1.58 points almost straight up. It is also the longest, and its tip lies
      // near y = -1.7.
      const float a = -2.75f + static_cast<float>(i) * 0.39f;
      const Vec2 dir{std::cos(a), std::sin(a)};
      const Vec2 side{-dir.y, dir.x};
      const Vec2 base = Vec2{0.0f, -0.15f} + dir * 0.7f;
      const float len = i == 3 ? 0.85f : (i % 2 == 0 ? 0.6f : 0.72f);
      parts.push_back(Polygon({base + side * 0.26f, base + dir * len + side * 0.06f, base - side * 0.26f}));
    }
    for (float x : {-0.45f, -0.1f, 0.3f})
      parts.push_back(Polygon({{x - 0.2f, -0.55f}, {x + 0.05f, -0.22f}, {x + 0.22f, -0.55f}}));
  } else if (h == "curly") {
    for (int i = 0; i <= 10; ++i) {
      // Eleven curls run along the upper half circle, from pi to two pi; the sixth lands at the
      // top, at (0, -1).
      const float a = 3.14159f + static_cast<float>(i) * 0.314159f;
      parts.push_back(Circle({std::cos(a) * 0.86f, -0.1f + std::sin(a) * 0.9f}, 0.26f));
    }
  } else if (h == "swept") {
    parts.push_back(Smooth({{-0.85f, -0.35f}, {-0.5f, -0.95f}, {0.3f, -1.05f}, {0.95f, -0.55f}, {0.75f, 0.05f},
                            {0.45f, -0.3f}, {-0.1f, -0.42f}}));
  } else if (h == "bob") {
    parts.push_back(Intersect(Ellipse({0.0f, -0.15f}, {0.9f, 0.95f}), Above(-0.2f)));
  } else if (h == "buns") {
    parts.push_back(Circle({-0.62f, -0.85f}, 0.32f));
    parts.push_back(Circle({0.62f, -0.85f}, 0.32f));
  } else {
    // short, long, ponytail, twin: a cap with a soft fringe
    for (float x : {-0.5f, -0.18f, 0.16f, 0.48f}) parts.push_back(Ellipse({x, -0.42f}, {0.2f, 0.16f}));
  }
  return Union(parts);
}

// Hair that falls behind the head, drawn before the body so that the shoulders cover it. Null
// stands for the styles without such a part, such as short or spiky. Bob and curly also have a
// shape in FrontHair, and the two have to fit together.
ShapeRef BackHair(const Look& look) {
  const std::string& h = look.hair;
  if (h == "long") return RoundBox({0.0f, 0.55f}, {1.02f, 1.35f}, 0.95f);
  if (h == "bob") return Intersect(Ellipse({0.0f, 0.1f}, {1.06f, 1.02f}), Above(0.78f));
  if (h == "ponytail") return Union({Capsule({0.4f, -0.9f}, {1.3f, 0.75f}, 0.34f, 0.14f), Circle({0.45f, -0.85f}, 0.3f)});
  if (h == "twin")
    return MirrorX(Capsule({0.85f, -0.55f}, {1.3f, 1.05f}, 0.3f, 0.12f), 0.0f);
  if (h == "curly") return Ellipse({0.0f, 0.05f}, {1.1f, 1.05f});
  return nullptr;
}

// Paints each eye around its own centre at x = -0.34 or 0.34. The order matters: white, glow,
// iris, pupil, highlight, then the lid or lash line over them. Closed and dot eyes are complete
// after their own fills and skip the rest.
void DrawEyes(Painter& p, const Look& look) {
  const std::string& e = look.eyes;
  const bool patch = Has(look.extras, "eyepatch");
  for (int side = -1; side <= 1; side += 2) {
    const Vec2 c{0.34f * static_cast<float>(side), 0.1f};
    // The eye at positive x lies under the patch that DrawExtras paints later, so it is left out.
    if (patch && side > 0) continue;
    if (e == "closed") {
      p.Fill(Intersect(Ring({c.x, c.y + 0.1f}, 0.15f, 0.05f), Above(c.y + 0.04f)), kInk);
      continue;
    }
    if (e == "dot") {
      p.Fill(Ellipse(c, {0.06f, 0.085f}), kInk);
      p.Fill(Circle({c.x - 0.02f, c.y - 0.03f}, 0.02f), Color{1, 1, 1, 1});
      continue;
    }
    const bool wide = e == "wide";
    const Vec2 r = wide ? Vec2{0.2f, 0.19f} : Vec2{0.19f, 0.145f};
    // Iris and pupil are intersected with this shape later, so the cut made here for fierce eyes
    // trims them too. The side factor mirrors that cut, which keeps the two eyes symmetrical.
    ShapeRef white = Ellipse(c, r);
    if (e == "fierce")
      white = Subtract(white, Turned(RoundBox({c.x - 0.12f * static_cast<float>(side), c.y - 0.2f}, {0.3f, 0.12f}), c,
                                     0.35f * static_cast<float>(side)));
    const bool glow = e == "glow";
    const Color sclera = glow ? Color{0.12f, 0.1f, 0.16f, 1.0f} : Color{0.97f, 0.97f, 0.98f, 1.0f};
    p.Outlined(white, Solid(sclera, 0.3f), kInk, 0.03f);
    if (glow) p.Glow(Circle(c, 0.16f), WithAlpha(look.eyeColor, 0.7f), 0.12f);
    const float iris = wide ? 0.085f : 0.105f;
    p.Fill(Intersect(Circle({c.x, c.y + 0.01f}, iris), white),
           Radial(Tone(look.eyeColor, 0.25f), Tone(look.eyeColor, -0.35f), {c.x, c.y + 0.05f}, iris * 1.4f));
    if (!glow) p.Fill(Intersect(Circle({c.x, c.y + 0.01f}, iris * 0.5f), white), Color{0.06f, 0.05f, 0.08f, 1.0f});
    p.Fill(Circle({c.x - 0.04f, c.y - 0.04f}, iris * 0.32f), Color{1, 1, 1, 0.95f});
    // The lid has to come after the iris, because it works by painting skin colour over the upper
    // half of the finished eye. Growing the white by 0.02 lets the lid reach onto its outline.
    if (e == "narrow") {
      // A heavy upper lid: bored, or just unimpressed.
      const ShapeRef lid = Intersect(Grow(white, 0.02f), Above(c.y - 0.005f));
      p.Fill(lid, Solid(Tone(look.skin, -0.12f), 0.3f));
      p.Fill(Capsule({c.x - r.x, c.y - 0.005f}, {c.x + r.x, c.y - 0.005f}, 0.025f), kInk);
    } else {
      // The lash line along the top of the eye.
      p.Fill(Intersect(Subtract(Grow(white, 0.035f), Ellipse({c.x, c.y + 0.05f}, {r.x * 1.05f, r.y * 1.05f})),
                       Above(c.y + 0.02f)),
             kInk);
    }
  }
}

// One brow is set by its inner and outer end and mirrored at x = 0. A larger y is lower on the
// face, so angry brows drop at the inner end (-0.09 against -0.25) and sad ones at the outer end
// (-0.14 against -0.26).
void DrawBrows(Painter& p, const Look& look) {
  const std::string& b = look.brows;
  if (b == "none") return;
  Vec2 inner{0.18f, -0.17f}, outer{0.52f, -0.2f};
  // The comma joins two assignments into one statement, so the condition governs both ends; with a
  // semicolon there, the outer end would move whatever the style.
  if (b == "angry") inner = {0.16f, -0.09f}, outer = {0.52f, -0.25f};
  if (b == "raised") inner = {0.18f, -0.3f}, outer = {0.52f, -0.29f};
  if (b == "sad") inner = {0.18f, -0.26f}, outer = {0.52f, -0.14f};
  // Wide eyes reach up to y = -0.09 where normal ones stop at -0.045, so the brows move up by
  // about as much.
  if (look.eyes == "wide") inner.y -= 0.05f, outer.y -= 0.05f;
  const Color c = Tone(look.hairColor, -0.35f);
  p.Fill(MirrorX(Capsule(inner, outer, 0.055f, 0.03f), 0.0f), Solid(c, 0.3f));
}

// The mask covers this area, so nothing is drawn with it. Otherwise each style is built from a few
// simple shapes, and the final branch, smile, also takes names not matched above.
void DrawMouth(Painter& p, const Look& look) {
  const std::string& m = look.mouth;
  const Color lips = Mix(Tone(look.skin, -0.45f), Color{0.55f, 0.15f, 0.18f, 1.0f}, 0.5f);
  const Color inside{0.35f, 0.08f, 0.12f, 1.0f};
  if (Has(look.extras, "mask")) return;
  if (m == "flat") {
    p.Fill(Capsule({-0.14f, 0.6f}, {0.14f, 0.6f}, 0.028f), lips);
  } else if (m == "frown") {
    p.Fill(Intersect(Ring({0.0f, 0.74f}, 0.17f, 0.05f), Above(0.66f)), lips);
  } else if (m == "smirk") {
    p.Fill(Capsule({-0.12f, 0.62f}, {0.14f, 0.56f}, 0.028f), lips);
    p.Fill(Capsule({0.14f, 0.56f}, {0.19f, 0.52f}, 0.026f, 0.018f), lips);
  } else if (m == "open" || m == "shout") {
    const ShapeRef mouth = Ellipse({0.0f, 0.63f}, m == "shout" ? Vec2{0.24f, 0.2f} : Vec2{0.17f, 0.13f});
    p.Outlined(mouth, Flat(inside), kInk, 0.03f);
    // Teeth and tongue lie on the mouth, so they follow it and are clipped to it. The open mouth
    // starts at y = 0.5, its teeth end at 0.55 and its tongue begins at 0.64.
    p.Fill(Intersect(mouth, Above(m == "shout" ? 0.5f : 0.55f)), Color{0.98f, 0.97f, 0.95f, 1.0f});
    p.Fill(Intersect(mouth, Circle({0.0f, m == "shout" ? 0.86f : 0.8f}, 0.16f)), Color{0.85f, 0.38f, 0.42f, 1.0f});
  } else if (m == "grin") {
    const ShapeRef mouth = Intersect(Ellipse({0.0f, 0.53f}, {0.27f, 0.2f}), Below(0.53f));
    p.Outlined(mouth, Flat(inside), kInk, 0.03f);
    p.Fill(Intersect(mouth, Above(0.61f)), Color{0.98f, 0.97f, 0.95f, 1.0f});
  } else {  // smile
    // Cutting away a wider ellipse that sits slightly higher leaves a crescent: at x = 0 it runs
    // from y = 0.59 to 0.66, and it thins out towards both ends.
    p.Fill(Subtract(Ellipse({0.0f, 0.52f}, {0.22f, 0.14f}), Ellipse({0.0f, 0.46f}, {0.25f, 0.13f})), lips);
  }
}

// Has to run before DrawMouth so that the lips lie on top. Full and goatee draw a chin part and
// then share the moustache at the end, while mustache consists of that last part alone.
void DrawBeard(Painter& p, const Look& look, const ShapeRef& face) {
  const std::string& b = look.beard;
  const Color hair = look.hairColor;
  if (b == "stubble") {
    Paint shadow = Flat(WithAlpha(Tone(hair, -0.1f), 0.3f));
    shadow.soft = 0.12f;
    p.Fill(Intersect(face, Ellipse({0.0f, 0.72f}, {0.8f, 0.42f})), shadow);
  } else if (b == "full") {
    const ShapeRef beard = Subtract(Intersect(Ellipse({0.0f, 0.5f}, {0.9f, 0.72f}), Below(0.25f)),
                                    Ellipse({0.0f, 0.6f}, {0.22f, 0.1f}));
    p.Outlined(beard, Hair(look), kInk, kLine);
  } else if (b == "goatee") {
    p.Outlined(Smooth({{-0.16f, 0.72f}, {0.16f, 0.72f}, {0.08f, 1.02f}, {0.0f, 1.1f}, {-0.08f, 1.02f}}), Hair(look), kInk,
               kLine);
  }
  if (b == "full" || b == "mustache" || b == "goatee")
    p.Outlined(MirrorX(Capsule({0.03f, 0.47f}, {0.3f, 0.56f}, 0.07f, 0.03f), 0.0f), Hair(look), kInk, kLine);
}

// The extras combine freely, and the order of the tests here, not that of the list, decides what
// covers what: a mask hides the parts of blush, freckles and scar that it overlaps. Naming an
// extra twice changes nothing, since each is merely looked up.
void DrawExtras(Painter& p, const Look& look) {
  const auto& x = look.extras;
  if (Has(x, "blush")) {
    Paint blush = Flat(Color{0.95f, 0.45f, 0.5f, 0.45f});
    blush.soft = 0.1f;
    p.Fill(MirrorX(Ellipse({0.5f, 0.36f}, {0.13f, 0.07f}), 0.0f), blush);
  }
  if (Has(x, "freckles"))
    for (Vec2 d : {Vec2{0.42f, 0.33f}, Vec2{0.52f, 0.3f}, Vec2{0.48f, 0.4f}, Vec2{0.36f, 0.4f}})
      p.Fill(MirrorX(Circle(d, 0.018f), 0.0f), WithAlpha(Tone(look.skin, -0.4f), 0.8f));
  if (Has(x, "facepaint"))
    p.Fill(MirrorX(Capsule({0.38f, 0.32f}, {0.6f, 0.4f}, 0.035f), 0.0f), look.accent);
  if (Has(x, "scar")) {
    const Color scar = Mix(look.skin, Color{0.7f, 0.3f, 0.3f, 1.0f}, 0.45f);
    p.Fill(Capsule({-0.55f, 0.2f}, {-0.3f, 0.5f}, 0.025f), scar);
    for (float t : {0.3f, 0.65f}) {
      const Vec2 m = Lerp({-0.55f, 0.2f}, {-0.3f, 0.5f}, t);
      p.Fill(Capsule({m.x - 0.06f, m.y + 0.04f}, {m.x + 0.06f, m.y - 0.04f}, 0.015f), scar);
    }
  }
  if (Has(x, "mask")) {
    const ShapeRef mask = Intersect(Ellipse({0.0f, 0.3f}, {0.9f, 0.78f}), Below(0.3f));
    p.Outlined(mask, Cloth(look.trimColor), kInk, kLine);
    p.Fill(Capsule({-0.5f, 0.52f}, {0.5f, 0.52f}, 0.012f), WithAlpha(kInk, 0.35f));
  }
  if (Has(x, "eyepatch")) {
    // The strap slants so that it passes through y = 0.1 at x = 0.34, under the patch, and runs
    // above the other eye at about y = -0.15.
    p.Fill(Capsule({-0.86f, -0.35f}, {0.86f, 0.3f}, 0.035f), kInk);
    p.Outlined(Ellipse({0.34f, 0.12f}, {0.2f, 0.17f}), Solid(Color{0.15f, 0.13f, 0.15f, 1.0f}, 0.5f, 0.3f), kInk, 0.03f);
  }
  if (Has(x, "glasses")) {
    const Color rim = look.accent;
    p.Fill(MirrorX(Ring({0.34f, 0.1f}, 0.22f, 0.045f), 0.0f), Metal(rim));
    p.Fill(Capsule({-0.12f, 0.06f}, {0.12f, 0.06f}, 0.025f), Metal(rim));
  }
  if (Has(x, "earring")) p.Outlined(Circle({0.86f, 0.36f}, 0.06f), Metal(Color{0.95f, 0.78f, 0.25f, 1.0f}), kInk, 0.02f);
}

// Headwear drawn behind the head (hood backs, hat crowns hidden by nothing).
void DrawHeadwearBack(Painter& p, const Look& look) {
  // Larger than the hood's front, 1.28 against 1.18 in half width, so that a rim of it stays in
  // view around the head.
  if (look.headwear == "hood") p.Outlined(Ellipse({0.0f, 0.15f}, {1.28f, 1.32f}), Cloth(Tone(look.headwearColor, -0.2f)), kInk, kLine);
}

// Goes over the front hair. Later parts overlap earlier ones, so their order matters: the hat's
// crown stands on its brim, while the wizard's brim covers the foot of its cone. The crown has a
// fixed gold colour and ignores headwearColor.
void DrawHeadwear(Painter& p, const Look& look) {
  const std::string& w = look.headwear;
  const Color c = look.headwearColor;
  if (w == "headband") {
    const ShapeRef band = Intersect(Ellipse({0.0f, -0.1f}, {0.99f, 1.04f}), Intersect(Below(-0.56f), Above(-0.34f)));
    p.Outlined(band, Cloth(c), kInk, kLine);
    p.Outlined(Capsule({0.9f, -0.45f}, {1.35f, -0.05f}, 0.1f, 0.06f), Cloth(Tone(c, -0.1f)), kInk, kLine);
    p.Outlined(Capsule({0.9f, -0.45f}, {1.3f, 0.25f}, 0.09f, 0.05f), Cloth(Tone(c, -0.2f)), kInk, kLine);
  } else if (w == "bandana") {
    p.Outlined(Intersect(Ellipse({0.0f, -0.12f}, {1.0f, 1.04f}), Above(-0.3f)), Cloth(c), kInk, kLine);
    p.Outlined(Circle({-0.95f, -0.4f}, 0.14f), Cloth(Tone(c, -0.1f)), kInk, kLine);
    p.Outlined(Capsule({-1.0f, -0.35f}, {-1.35f, 0.2f}, 0.1f, 0.05f), Cloth(Tone(c, -0.2f)), kInk, kLine);
  } else if (w == "hood") {
    p.Outlined(Subtract(Ellipse({0.0f, 0.05f}, {1.18f, 1.2f}), Ellipse({0.0f, 0.32f}, {0.86f, 0.96f})), Cloth(c), kInk, kLine);
  } else if (w == "helmet") {
    const ShapeRef dome = Intersect(Ellipse({0.0f, -0.12f}, {1.03f, 1.06f}), Above(-0.2f));
    p.Outlined(dome, Metal(c), kInk, kLine);
    p.Outlined(RoundBox({0.0f, -0.25f}, {1.05f, 0.11f}, 0.08f), Metal(Tone(c, -0.15f)), kInk, kLine);
    p.Outlined(RoundBox({0.0f, -0.05f}, {0.07f, 0.3f}, 0.05f), Metal(Tone(c, -0.1f)), kInk, kLine);
    for (float x : {-0.75f, -0.4f, 0.4f, 0.75f}) p.Fill(Circle({x, -0.25f}, 0.035f), Metal(Tone(c, 0.3f)));
  } else if (w == "hat") {
    p.Outlined(Ellipse({0.0f, -0.55f}, {1.45f, 0.28f}), Cloth(c), kInk, kLine);
    p.Outlined(RoundBox({0.0f, -0.98f}, {0.72f, 0.48f}, 0.3f), Cloth(c), kInk, kLine);
    p.Fill(Intersect(RoundBox({0.0f, -0.98f}, {0.72f, 0.48f}, 0.3f), Intersect(Below(-0.8f), Above(-0.62f))),
           Cloth(look.accent));
  } else if (w == "wizard") {
    p.Outlined(Smooth({{-0.8f, -0.55f}, {-0.3f, -1.2f}, {0.2f, -1.9f}, {0.75f, -2.0f}, {0.3f, -1.3f}, {0.8f, -0.55f}}, 6),
               Cloth(c), kInk, kLine);
    p.Outlined(Ellipse({0.0f, -0.55f}, {1.4f, 0.24f}), Cloth(Tone(c, -0.1f)), kInk, kLine);
    p.Fill(Star({0.05f, -1.05f}, 0.16f, 0.07f, 5), Solid(look.accent, 0.4f, 0.5f));
  } else if (w == "crown") {
    std::vector<Vec2> pts{{-0.7f, -0.5f}, {-0.78f, -1.15f}, {-0.4f, -0.8f}, {0.0f, -1.3f}, {0.4f, -0.8f}, {0.78f, -1.15f}, {0.7f, -0.5f}};
    p.Outlined(Polygon(pts), Metal(Color{0.98f, 0.8f, 0.25f, 1.0f}), kInk, kLine);
    for (float x : {-0.4f, 0.0f, 0.4f}) p.Fill(Circle({x, -0.62f}, 0.08f), Solid(look.accent, 0.5f, 0.8f));
  } else if (w == "goggles") {
    p.Fill(Intersect(Ellipse({0.0f, -0.1f}, {0.99f, 1.04f}), Intersect(Below(-0.62f), Above(-0.46f))), Cloth(Color{0.3f, 0.22f, 0.18f, 1.0f}));
    for (float x : {-0.34f, 0.34f}) {
      p.Outlined(Circle({x, -0.55f}, 0.22f), Metal(look.accent), kInk, kLine);
      p.Fill(Circle({x, -0.55f}, 0.15f), Solid(Mix(c, Color{1, 1, 1, 1}, 0.2f), 0.4f, 1.0f));
    }
  } else if (w == "horns") {
    for (int s = -1; s <= 1; s += 2) {
      const float f = static_cast<float>(s);
      // Both pieces meet at the same point with the same radius of 0.1, and joining them first
      // avoids a seam line across the bend.
      p.Outlined(Union({Capsule({0.5f * f, -0.75f}, {0.85f * f, -1.2f}, 0.16f, 0.1f),
                        Capsule({0.85f * f, -1.2f}, {0.8f * f, -1.55f}, 0.1f, 0.02f)}),
                 Solid(c, 0.6f, 0.3f), kInk, kLine);
    }
  }
}

// The head in head units: centre at the origin, one unit from the centre to the crown.
void DrawHeadBack(Painter& p, const Look& look) {
  DrawHeadwearBack(p, look);
  if (auto back = BackHair(look)) p.Outlined(back, Hair(look), kInk, kLine);
}

void DrawHeadFront(Painter& p, const Look& look) {
  const ShapeRef face = FaceShape(look);
  // The ears go before the face, which covers their inner part: they start at x = 0.68, and the
  // round face reaches 0.84.
  p.Outlined(MirrorX(Ellipse({0.84f, 0.1f}, {0.16f, 0.25f}), 0.0f), Skin(look), kInk, kLine);
  p.Outlined(face, Skin(look), kInk, kLine);
  if (look.hair == "bald") p.Fill(Ellipse({-0.3f, -0.7f}, {0.2f, 0.1f}, -0.4f), Color{1, 1, 1, 0.35f});
  // The mohawk has no cap of hair, so a faint tint over the same area stands in for it. It has to
  // come before the front hair.
  if (look.hair == "mohawk") p.Fill(Intersect(face, HairCap()), WithAlpha(look.hairColor, 0.35f));
  if (auto front = FrontHair(look)) p.Outlined(front, Hair(look), kInk, kLine);
  DrawHeadwear(p, look);
}

// Expects the same head transform as DrawHeadFront, because it places the features in head units.
// The beard goes first and the extras last, so lips lie on a beard and a mask, patch or glasses
// lie on the rest.
void DrawFace(Painter& p, const Look& look) {
  const ShapeRef face = FaceShape(look);
  DrawBeard(p, look, face);
  DrawEyes(p, look);
  DrawBrows(p, look);
  if (!Has(look.extras, "mask")) {
    Paint nose = Flat(WithAlpha(Tone(look.skin, -0.3f), 0.55f));
    nose.soft = 0.04f;
    p.Fill(Ellipse({0.02f, 0.36f}, {0.06f, 0.04f}), nose);
  }
  DrawMouth(p, look);
  DrawExtras(p, look);
}

// The upper body in bust units (the canvas), under a head placed at `head` with radius `r`.
void DrawTorso(Painter& p, const Look& look, Vec2 head, float r) {
  // Runs outside the head transform, so each measure is multiplied by r, line widths included:
  // with r = 0.205 a seam is 0.035 * 0.205, about 0.007 wide.
  const Color c = look.outfitColor, trim = look.trimColor;
  const float neckTop = head.y + r * 0.6f;
  p.Outlined(RoundBox({head.x, neckTop + r * 0.35f}, {r * 0.34f, r * 0.45f}, r * 0.12f), Skin(look), kInk, kLine * r);
  // Shade under the chin.
  Paint chin = Flat(WithAlpha(Tone(look.skin, -0.4f), 0.5f));
  chin.soft = r * 0.15f;
  p.Fill(Ellipse({head.x, neckTop + r * 0.3f}, {r * 0.34f, r * 0.14f}), chin);
  const Vec2 chest{head.x, head.y + r * 2.6f};
  // In the portrait the box reaches from about y = 0.69 to 1.24, past the bottom of the unit
  // square, and the clip set by DrawPortrait cuts it off.
  const ShapeRef body = RoundBox(chest, {r * 1.75f, r * 1.35f}, r * 1.0f);
  const std::string& o = look.outfit;
  if (o == "cloak") {
    p.Outlined(RoundBox({chest.x, chest.y + r * 0.1f}, {r * 1.95f, r * 1.45f}, r * 1.1f), Cloth(Tone(c, -0.2f)), kInk, kLine * r);
  }
  p.Outlined(body, Cloth(c), kInk, kLine * r);
  const float collarY = head.y + r * 1.28f;
  if (o == "tunic" || o == "cloak") {
    const ShapeRef v = Polygon({{head.x - r * 0.42f, collarY}, {head.x + r * 0.42f, collarY}, {head.x, collarY + r * 0.7f}});
    p.Outlined(v, Skin(look), trim, kLine * r * 2.0f);
    if (o == "cloak") {
      p.Outlined(Circle({head.x, collarY + r * 0.15f}, r * 0.18f), Metal(look.accent), kInk, kLine * r);
    }
  } else if (o == "armor") {
    for (int s = -1; s <= 1; s += 2)
      p.Outlined(Ellipse({head.x + static_cast<float>(s) * r * 1.35f, collarY + r * 0.35f}, {r * 0.62f, r * 0.45f},
                         static_cast<float>(s) * 0.3f),
                 Metal(Tone(c, 0.1f)), kInk, kLine * r);
    p.Outlined(RoundBox({head.x, collarY + r * 0.9f}, {r * 0.85f, r * 0.75f}, r * 0.45f), Metal(c), kInk, kLine * r);
    p.Fill(Capsule({head.x, collarY + r * 0.3f}, {head.x, collarY + r * 1.5f}, r * 0.05f), WithAlpha(kInk, 0.4f));
    p.Outlined(Circle({head.x, collarY + r * 0.85f}, r * 0.16f), Metal(trim), kInk, kLine * r);
  } else if (o == "robe") {
    p.Outlined(Subtract(Ellipse({head.x, collarY}, {r * 0.75f, r * 0.35f}), Ellipse({head.x, collarY - r * 0.12f}, {r * 0.42f, r * 0.2f})),
               Cloth(trim), kInk, kLine * r);
    p.Fill(RoundBox({head.x, collarY + r * 1.2f}, {r * 0.12f, r * 0.85f}, r * 0.06f), Cloth(trim));
    p.Fill(Star({head.x, collarY + r * 0.75f}, r * 0.22f, r * 0.1f, 4), Solid(look.accent, 0.3f, 0.6f));
  } else if (o == "coat") {
    p.Fill(Polygon({{head.x - r * 0.5f, collarY}, {head.x + r * 0.5f, collarY}, {head.x, collarY + r * 1.3f}}),
           Cloth(Color{0.93f, 0.92f, 0.88f, 1.0f}));
    for (int s = -1; s <= 1; s += 2) {
      const float f = static_cast<float>(s);
      p.Outlined(Polygon({{head.x + f * r * 0.5f, collarY - r * 0.05f}, {head.x + f * r * 0.05f, collarY + r * 1.3f},
                          {head.x + f * r * 0.75f, collarY + r * 0.75f}}),
                 Cloth(Tone(c, -0.15f)), kInk, kLine * r);
    }
    for (float y : {1.45f, 1.85f}) p.Fill(Circle({head.x, collarY + r * y}, r * 0.07f), Metal(trim));
  }
}

}  // namespace

// Each field names a default for recipes that leave it out. The Choice lists hold the names the
// drawing code tests; a name added here alone would end in a final branch or draw nothing.
Look ReadLook(Fields& f) {
  Look l;
  l.background = ReadColor(f, "background", "#3a4a66");
  l.accent = ReadColor(f, "accent", "#f2c14e");
  l.skin = ReadColor(f, "skin", "#f0c8a0");
  l.hairColor = ReadColor(f, "hairColor", "#5a3a22");
  l.eyeColor = ReadColor(f, "eyeColor", "#3a6ea5");
  l.outfitColor = ReadColor(f, "outfitColor", "#4a6fa5");
  l.trimColor = ReadColor(f, "trimColor", "#d9b35a");
  l.headwearColor = ReadColor(f, "headwearColor", "#8a3030");
  l.glyphColor = ReadColor(f, "glyphColor", "#ffffff");
  l.face = f.Choice("face", "round", {"round", "long", "square"});
  l.hair = f.Choice("hair", "short",
                    {"short", "spiky", "long", "bob", "ponytail", "twin", "mohawk", "curly", "swept", "buns", "bald", "none"});
  l.eyes = f.Choice("eyes", "normal", {"normal", "narrow", "wide", "fierce", "closed", "glow", "dot"});
  l.brows = f.Choice("brows", "normal", {"normal", "angry", "raised", "sad", "none"});
  l.mouth = f.Choice("mouth", "smile", {"smile", "flat", "open", "shout", "grin", "frown", "smirk"});
  l.beard = f.Choice("beard", "none", {"none", "stubble", "full", "goatee", "mustache"});
  l.outfit = f.Choice("outfit", "tunic", {"tunic", "armor", "robe", "coat", "cloak"});
  l.headwear = f.Choice("headwear", "none",
                        {"none", "headband", "bandana", "hood", "helmet", "hat", "wizard", "crown", "goggles", "horns"});
  l.glyph = f.String("glyph", "", 8);
  l.extras = f.Strings("extras", {});
  for (const auto& e : l.extras)
    if (e != "blush" && e != "freckles" && e != "facepaint" && e != "scar" && e != "mask" && e != "eyepatch" &&
        e != "glasses" && e != "earring")
      f.Fail("extras", "'" + e + "' is none of: blush, freckles, facepaint, scar, mask, eyepatch, glasses, earring");
  return l;
}

// The head is split in two around the torso, so that long hair falls behind the shoulders while
// the chin stays in front of the neck. The face waits until EndFigure, which leaves its features
// out of the figure's outline.
void DrawPortrait(Painter& p, const Look& look, const Font& font) {
  const ShapeRef panel = RoundBox({0.5f, 0.5f}, {0.49f, 0.49f}, 0.09f);
  p.Fill(panel, Radial(Tone(look.background, 0.25f), Tone(look.background, -0.35f), {0.45f, 0.35f}, 0.75f));
  // A soft light behind the head so dark hair still reads against the background.
  Paint halo = Flat(WithAlpha(Tone(look.background, 0.45f), 0.6f));
  halo.soft = 0.25f;
  p.Fill(Circle({0.5f, 0.42f}, 0.22f), halo);
  // The clip stops 0.012 inside the panel and the frame is 0.022 wide, so the cut edge of the
  // figure ends up under the frame.
  p.SetClip(Grow(panel, -0.012f));
  const Vec2 head{0.5f, 0.43f};
  const float r = 0.205f;
  p.BeginFigure(kInk, kOutline * r);
  p.Push(head, r);
  DrawHeadBack(p, look);
  p.Pop();
  DrawTorso(p, look, head, r);
  p.Push(head, r);
  DrawHeadFront(p, look);
  p.Pop();
  p.EndFigure();
  p.Push(head, r);
  DrawFace(p, look);
  p.Pop();
  // Has to be lifted before the frame is painted, which would otherwise lose its outer 0.012.
  p.SetClip(nullptr);
  p.Fill(Subtract(panel, Grow(panel, -0.022f)), Solid(Tone(look.accent, -0.1f), 0.6f, 0.3f));
  if (!look.glyph.empty()) {
    const ShapeRef badge = Circle({0.83f, 0.83f}, 0.11f);
    p.Outlined(badge, Solid(look.accent, 0.6f, 0.5f), kInk, 0.012f);
    p.Outlined(font.Text(look.glyph, {0.83f, 0.83f}, 0.15f), Flat(look.glyphColor), kInk, 0.01f);
  }
}

// Combines the portrait's head code with a simpler body than DrawTorso gives, which has its own
// fixed measures in the unit square. No clip is set here. Tunic and coat look alike: plain body
// and belt.
void DrawPerson(Painter& p, const Look& look) {
  const Vec2 head{0.5f, 0.2f};
  const float r = 0.13f;
  const Color c = look.outfitColor;
  const Color boots = Tone(look.trimColor, -0.55f);
  p.BeginFigure(kInk, 0.012f);
  p.Push(head, r);
  DrawHeadBack(p, look);
  p.Pop();
  // Legs and boots.
  for (int s = -1; s <= 1; s += 2) {
    const float f = static_cast<float>(s);
    p.Outlined(Capsule({0.5f + f * 0.055f, 0.62f}, {0.5f + f * 0.065f, 0.9f}, 0.05f, 0.045f), Cloth(Tone(c, -0.35f)), kInk, 0.006f);
    // The boots end at 0.95 + 0.045 = 0.995, which puts the feet at the bottom edge that the story
    // layers line up with the ground.
    p.Outlined(Ellipse({0.5f + f * 0.075f, 0.95f}, {0.07f, 0.045f}), Solid(boots, 0.5f, 0.3f), kInk, 0.006f);
  }
  // Arms behind the body's edges, hands in front.
  for (int s = -1; s <= 1; s += 2) {
    const float f = static_cast<float>(s);
    p.Outlined(Capsule({0.5f + f * 0.14f, 0.4f}, {0.5f + f * 0.19f, 0.62f}, 0.05f, 0.04f), Cloth(Tone(c, -0.1f)), kInk, 0.006f);
    p.Outlined(Circle({0.5f + f * 0.195f, 0.66f}, 0.04f), Skin(look), kInk, 0.006f);
  }
  const ShapeRef body = RoundBox({0.5f, 0.52f}, {0.15f, 0.17f}, 0.08f);
  p.Outlined(body, Cloth(c), kInk, 0.006f);
  p.Fill(RoundBox({0.5f, 0.6f}, {0.15f, 0.025f}, 0.01f), Cloth(look.trimColor));
  // Mirrored at x = 0.5, not at 0 as in head units, so the second shoulder sits at 0.37.
  if (look.outfit == "armor")
    p.Outlined(MirrorX(Ellipse({0.63f, 0.39f}, {0.07f, 0.05f}, 0.3f), 0.5f), Metal(Tone(c, 0.1f)), kInk, 0.006f);
  if (look.outfit == "cloak" || look.outfit == "robe")
    p.Fill(Polygon({{0.42f, 0.36f}, {0.58f, 0.36f}, {0.5f, 0.46f}}), Cloth(look.trimColor));
  p.Push(head, r);
  DrawHeadFront(p, look);
  p.Pop();
  p.EndFigure();
  p.Push(head, r);
  DrawFace(p, look);
  p.Pop();
}

}  // namespace Orv::Tools::Art
