/*
 * Draws interface pieces as layered vector shapes in a space one unit high and `aspect` units
 * wide, with y running downward. ReadInterfacePiece turns recipe fields into an InterfacePiece,
 * and DrawInterfacePiece picks a drawing function by its `piece` name. Stretching pieces take
 * `aspect` and fill the width; the rest are drawn in a unit square that is moved to the middle.
 * Later fills cover earlier ones, so the order of calls within each function matters. The names in
 * kPieces are repeated as literals in the size, default and dispatch chains, so a new piece has to
 * be added there too.
 */
#include "tools/artgen/Interface.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Style.h"

namespace Orv::Tools::Art {

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

const std::vector<std::string> kPieces{"button", "panel", "gauge", "gaugeFrame", "cursor", "badge", "frame",
                                       "glow",   "arrow", "tab",   "check",      "divider", "marker"};

// The weights add up to 1, so white stays white and the result keeps the input's range; alpha
// passes through unchanged.
Color Grey(Color c) {
  const float v = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
  return {v, v, v, c.a};
}

// Layers go from the back forward: glow, edge, body, gloss, then the disabled veil. The state only
// changes colours and layers, never the outline, so buttons in different states line up when
// swapped.
void Button(Painter& p, const InterfacePiece& s, float aspect) {
  const float m = 0.04f;
  const ShapeRef box = RoundBox({aspect * 0.5f, 0.5f}, {aspect * 0.5f - m, 0.5f - m}, s.corner);
  Color c = s.color, edge = Tone(s.color, -0.45f);
  if (s.state == "disabled") c = Tone(Grey(c), -0.25f), edge = Tone(Grey(edge), 0.1f);
  if (s.state == "highlight") {
    p.Glow(box, WithAlpha(s.accent, 0.8f), 0.1f);
    c = Tone(c, 0.18f);
    edge = s.accent;
  }
  const bool pressed = s.state == "pressed";
  // Pressing moves the deeper tone from the bottom to the top, which makes the button look sunken.
  const Color top = pressed ? Tone(c, -0.3f) : Tone(c, 0.22f), bottom = pressed ? Tone(c, 0.05f) : Tone(c, -0.3f);
  p.Fill(box, Flat(edge));
  const ShapeRef inner = Grow(box, -0.06f);
  p.Fill(inner, Linear(top, bottom, {0.0f, m}, {0.0f, 1.0f - m}));
  // The gloss box is wider than the button, so the body's own outline trims its sides. With the
  // margin of 0.04 and insets of 0.06 and 0.03, the gloss runs from y 0.13 to 0.47.
  if (!pressed) {
    // The gloss across the upper half.
    p.Fill(Intersect(Grow(inner, -0.03f), RoundBox({aspect * 0.5f, 0.25f}, {aspect, 0.22f})), WithAlpha(kWhite, 0.16f));
  }
  // This comes last so that it dulls the gloss as well as the body.
  if (s.state == "disabled") p.Fill(inner, WithAlpha(Color{0.1f, 0.1f, 0.12f, 1.0f}, 0.25f));
}

void Panel(Painter& p, const InterfacePiece& s, float aspect) {
  const float m = 0.02f;
  const ShapeRef box = RoundBox({aspect * 0.5f, 0.5f}, {aspect * 0.5f - m, 0.5f - m}, s.corner);
  // The accent fills the whole box rather than just a rim, so it also lies beneath a translucent
  // body.
  p.Fill(box, Flat(WithAlpha(s.accent, s.opacity)));
  const ShapeRef inner = Grow(box, -0.025f);
  p.Fill(inner, Linear(WithAlpha(Tone(s.color, 0.12f), s.opacity), WithAlpha(Tone(s.color, -0.25f), s.opacity), {0.0f, 0.0f}, {0.0f, 1.0f}));
  // A hairline 0.01 wide, cut out as the difference of two insets. Its alpha is scaled by the
  // opacity so it fades with the panel: 0.35 * 0.92 is about 0.32 by default.
  p.Fill(Subtract(Grow(inner, -0.02f), Grow(inner, -0.03f)), WithAlpha(s.accent, 0.35f * s.opacity));
}

// There is no margin, so the bar reaches all four sides of the picture, with the same outline
// GaugeFrame uses for an equal corner.
void Gauge(Painter& p, const InterfacePiece& s, float aspect) {
  const ShapeRef bar = RoundBox({aspect * 0.5f, 0.5f}, {aspect * 0.5f, 0.5f}, s.corner);
  p.Fill(bar, Linear(Tone(s.color, 0.3f), Tone(s.color, -0.3f), {0.0f, 0.0f}, {0.0f, 1.0f}));
  p.Fill(Intersect(bar, RoundBox({aspect * 0.5f, 0.22f}, {aspect, 0.14f})), WithAlpha(kWhite, 0.35f));
  p.Fill(Intersect(bar, RoundBox({aspect * 0.5f, 0.95f}, {aspect, 0.1f})), WithAlpha(Tone(s.color, -0.6f), 0.5f));
}

// The trough's gradient runs opposite to the one in Gauge, darker at the top, so it reads as
// hollow.
void GaugeFrame(Painter& p, const InterfacePiece& s, float aspect) {
  const ShapeRef outer = RoundBox({aspect * 0.5f, 0.5f}, {aspect * 0.5f, 0.5f}, s.corner);
  p.Fill(outer, Solid(s.accent, 0.4f));
  p.Fill(Grow(outer, -0.14f), Linear(Tone(s.color, -0.3f), Tone(s.color, 0.1f), {0.0f, 0.0f}, {0.0f, 1.0f}));
}

void Cursor(Painter& p, const InterfacePiece& s) {
  // Every branch draws between this call and the EndFigure at the bottom, so a new shape must not
  // return early.
  p.BeginFigure(kInk, 0.05f, 0.4f);
  if (s.shape == "hand") {
    p.Outlined(Capsule({0.3f, 0.55f}, {0.78f, 0.45f}, 0.09f, 0.07f), Solid(s.color, 0.6f), kInk, 0.03f);
    p.Outlined(RoundBox({0.28f, 0.62f}, {0.2f, 0.18f}, 0.1f), Solid(s.color, 0.6f), kInk, 0.03f);
    for (float y : {0.6f, 0.72f}) p.Fill(Capsule({0.3f, y}, {0.44f, y}, 0.012f), WithAlpha(kInk, 0.5f));
    p.Outlined(RoundBox({0.06f, 0.6f}, {0.06f, 0.14f}, 0.04f), Solid(s.accent, 0.6f), kInk, 0.03f);
  } else if (s.shape == "triangle") {
    p.Outlined(Grow(Polygon({{0.22f, 0.18f}, {0.82f, 0.5f}, {0.22f, 0.82f}}), 0.03f), Solid(s.color, 0.7f, 0.5f), kInk, 0.03f);
  } else if (s.shape == "ring") {
    p.Fill(Ring({0.5f, 0.5f}, 0.36f, 0.08f), Solid(s.color, 0.7f, 0.6f));
    // Four pointers sit on the diagonals, a quarter turn apart starting at 45 degrees. Each has
    // its tip at radius 0.3 and its base at 0.48, so it points inward; the first tip is near
    // (0.71, 0.71).
    for (int i = 0; i < 4; ++i) {
      const float a = static_cast<float>(i) * 1.5708f + 0.785f;
      const Vec2 d{std::cos(a), std::sin(a)};
      p.Fill(Polygon({Vec2{0.5f, 0.5f} + d * 0.3f, Vec2{0.5f, 0.5f} + d * 0.48f + Vec2{-d.y, d.x} * 0.1f,
                      Vec2{0.5f, 0.5f} + d * 0.48f - Vec2{-d.y, d.x} * 0.1f}),
             Solid(s.accent, 0.5f));
    }
  } else {  // arrow
    p.Outlined(Polygon({{0.16f, 0.08f}, {0.8f, 0.56f}, {0.5f, 0.6f}, {0.66f, 0.9f}, {0.54f, 0.96f}, {0.38f, 0.66f}, {0.16f, 0.86f}}),
               Solid(s.color, 0.5f), kInk, 0.03f);
  }
  p.EndFigure();
}

// Names without a case here, such as "hand", fall through to the circle, because cursors and
// badges share one list of choices.
ShapeRef BadgeShape(const std::string& shape) {
  if (shape == "star") return Grow(Star({0.5f, 0.53f}, 0.44f, 0.22f, 5), 0.03f);
  // Two overlapping circles give the curved sides, from x 0.2 to 0.8, and meet in a point near y
  // 0.92. The huge box acts as a straight cut: its top edge is at 50.12 - 50 = 0.12.
  if (shape == "shield")
    return Grow(Grow(Intersect(Intersect(Circle({0.9f, 0.35f}, 0.7f), Circle({0.1f, 0.35f}, 0.7f)),
                               RoundBox({0.5f, 50.12f}, {50.0f, 50.0f})),
                     -0.04f),
                0.04f);
  if (shape == "diamond") return Grow(Polygon({{0.5f, 0.06f}, {0.92f, 0.5f}, {0.5f, 0.94f}, {0.08f, 0.5f}}), 0.02f);
  return Circle({0.5f, 0.5f}, 0.44f);
}

void Badge(Painter& p, const InterfacePiece& s, const Font& font) {
  const ShapeRef shape = BadgeShape(s.shape);
  p.BeginFigure(kInk, 0.04f, 0.35f);
  p.Fill(shape, Solid(s.accent, 0.7f, 0.5f));
  p.Fill(Grow(shape, -0.07f), Solid(s.color, 0.7f, 0.4f));
  p.EndFigure();
  if (!s.glyph.empty()) p.Outlined(font.Text(s.glyph, {0.5f, 0.52f}, 0.5f), Flat(s.glyphColor), kInk, 0.03f);
}

// The middle is left unpainted so that content can show through. The ink goes down first, slightly
// larger than the ring, and remains visible as a border on both of its sides.
void Frame(Painter& p, const InterfacePiece& s, float aspect) {
  const ShapeRef outer = RoundBox({aspect * 0.5f, 0.5f}, {aspect * 0.5f - 0.02f, 0.48f}, s.corner);
  const ShapeRef ring = Subtract(outer, Grow(outer, -0.07f));
  p.Fill(Grow(ring, 0.015f), kInk);
  p.Fill(ring, Solid(s.color, 0.8f, 0.7f));
  p.Fill(Subtract(Grow(outer, -0.07f), Grow(outer, -0.12f)), WithAlpha(s.color, 0.3f));
}

void Arrow(Painter& p, const InterfacePiece& s) {
  // The triangle is defined pointing up, so "up" needs no turn. With y downward, a positive angle
  // turns clockwise.
  float angle = 0.0f;
  if (s.direction == "down") angle = 3.14159f;
  if (s.direction == "left") angle = -1.5708f;
  if (s.direction == "right") angle = 1.5708f;
  const ShapeRef arrow = Turned(Grow(Polygon({{0.5f, 0.2f}, {0.84f, 0.66f}, {0.16f, 0.66f}}), 0.04f), {0.5f, 0.5f}, angle);
  p.BeginFigure(kInk, 0.05f, 0.35f);
  p.Fill(arrow, Solid(s.color, 0.7f, 0.5f));
  p.EndFigure();
}

void Tab(Painter& p, const InterfacePiece& s, float aspect) {
  const float r = s.corner;
  // The box is pushed down by the corner radius so its lower corners fall outside the picture, and
  // the second box cuts it at y 1. With r 0.3 it spans 0.04 to 1.56, leaving round corners at the
  // top and a straight bottom.
  const ShapeRef tab = Intersect(RoundBox({aspect * 0.5f, 0.5f + r}, {aspect * 0.5f - 0.03f, 0.5f + r - 0.04f}, r),
                                 RoundBox({aspect * 0.5f, 0.5f}, {aspect, 0.5f}));
  const bool on = s.state == "highlight";
  const Color c = on ? Tone(s.color, 0.15f) : Tone(s.color, -0.25f);
  p.Fill(Grow(tab, 0.0f), Flat(on ? s.accent : Tone(s.color, -0.5f)));
  p.Fill(Grow(tab, -0.05f), Linear(Tone(c, 0.15f), Tone(c, -0.15f), {0.0f, 0.0f}, {0.0f, 1.0f}));
}

void Check(Painter& p, const InterfacePiece& s) {
  const ShapeRef box = RoundBox({0.5f, 0.5f}, {0.4f, 0.4f}, 0.12f);
  p.Outlined(box, Solid(s.color, 0.4f), kInk, 0.04f);
  p.Fill(Grow(box, -0.07f), Linear(Tone(s.color, -0.45f), Tone(s.color, -0.25f), {0.0f, 0.1f}, {0.0f, 0.9f}));
  // Both strokes share the point (0.44, 0.68) and are joined before outlining, so no ink line
  // crosses the bend.
  if (s.checked)
    p.Outlined(Union({Capsule({0.28f, 0.5f}, {0.44f, 0.68f}, 0.07f), Capsule({0.44f, 0.68f}, {0.76f, 0.3f}, 0.07f)}),
               Solid(s.accent, 0.6f, 0.5f), kInk, 0.03f);
}

void Divider(Painter& p, const InterfacePiece& s, float aspect) {
  // Each half fades from the full colour at the centre to nothing at its outer end, and the halves
  // meet at aspect * 0.5.
  Paint fade = Linear(WithAlpha(s.color, 0.0f), s.color, {0.0f, 0.0f}, {aspect * 0.5f, 0.0f});
  p.Fill(RoundBox({aspect * 0.25f, 0.5f}, {aspect * 0.25f, 0.08f}), fade);
  fade = Linear(s.color, WithAlpha(s.color, 0.0f), {aspect * 0.5f, 0.0f}, {aspect, 0.0f});
  p.Fill(RoundBox({aspect * 0.75f, 0.5f}, {aspect * 0.25f, 0.08f}), fade);
  // The diamond covers the join. Its half width is a fixed 0.35, so it keeps its proportions
  // however long the divider is.
  p.Outlined(Polygon({{aspect * 0.5f, 0.1f}, {aspect * 0.5f + 0.35f, 0.5f}, {aspect * 0.5f, 0.9f}, {aspect * 0.5f - 0.35f, 0.5f}}),
             Solid(s.accent, 0.6f, 0.5f), kInk, 0.06f);
}

void Marker(Painter& p, const InterfacePiece& s, const Font& font) {
  const ShapeRef pin = Union({Circle({0.5f, 0.38f}, 0.3f), Polygon({{0.26f, 0.52f}, {0.74f, 0.52f}, {0.5f, 0.95f}})});
  p.BeginFigure(kInk, 0.04f, 0.35f);
  p.Fill(pin, Solid(s.color, 0.7f, 0.5f));
  p.EndFigure();
  p.Fill(Circle({0.5f, 0.38f}, 0.14f), Solid(s.accent, 0.5f, 0.3f));
  if (!s.glyph.empty()) p.Fill(font.Text(s.glyph, {0.5f, 0.38f}, 0.26f), s.glyphColor);
}

}  // namespace

const std::vector<std::string>& InterfacePieces() { return kPieces; }

InterfacePiece ReadInterfacePiece(Fields& f) {
  InterfacePiece s;
  // The piece is read first because the defaults for shape, corner and opacity depend on it.
  s.piece = f.Choice("piece", "", kPieces);
  s.state = f.Choice("state", "normal", {"normal", "highlight", "pressed", "disabled"});
  s.shape = f.Choice("shape", s.piece == "cursor" ? "arrow" : "circle",
                     {"arrow", "hand", "triangle", "ring", "circle", "star", "shield", "diamond"});
  s.direction = f.Choice("direction", "up", {"up", "down", "left", "right"});
  s.glyph = f.String("glyph", "", 8);
  s.color = ReadColor(f, "color", "#3b5b8c");
  s.accent = ReadColor(f, "accent", "#e8d9a8");
  s.glyphColor = ReadColor(f, "glyphColor", "#ffffff");
  const float cornerDefault = s.piece == "panel" ? 0.12f : s.piece == "frame" ? 0.18f : s.piece == "tab" ? 0.3f : 0.32f;
  s.corner = f.Number("corner", cornerDefault, 0.0f, 0.5f);
  s.opacity = f.Number("opacity", s.piece == "panel" ? 0.92f : 1.0f, 0.0f, 1.0f);
  s.checked = f.Flag("checked", false);
  return s;
}

// Names without a case keep 64 by 64, which suits the pieces drawn in the unit square.
void InterfaceSize(const std::string& piece, int& width, int& height) {
  width = height = 64;
  if (piece == "button") width = 256, height = 64;
  if (piece == "panel") width = height = 256;
  if (piece == "gauge" || piece == "gaugeFrame") width = 256, height = 32;
  if (piece == "frame") width = height = 128;
  if (piece == "tab") width = 160, height = 48;
  if (piece == "divider") width = 256, height = 16;
}

void DrawInterfacePiece(Painter& p, const InterfacePiece& s, float aspect, const Font& font) {
  const std::string& k = s.piece;
  if (k == "button") Button(p, s, aspect);
  else if (k == "panel") Panel(p, s, aspect);
  else if (k == "gauge") Gauge(p, s, aspect);
  else if (k == "gaugeFrame") GaugeFrame(p, s, aspect);
  else if (k == "frame") Frame(p, s, aspect);
  else if (k == "tab") Tab(p, s, aspect);
  else if (k == "divider") Divider(p, s, aspect);
  else {
    // The square pieces sit in the middle of a wider picture.
    p.Push({(aspect - 1.0f) * 0.5f, 0.0f}, 1.0f);
    // At aspect 3 the shift is 1, so the unit square covers x 1 to 2; at aspect 1 there is no
    // shift. A name that matches nothing draws nothing, but still reaches the Pop.
    if (k == "cursor") Cursor(p, s);
    else if (k == "badge") Badge(p, s, font);
    else if (k == "arrow") Arrow(p, s);
    else if (k == "check") Check(p, s);
    else if (k == "marker") Marker(p, s, font);
    else if (k == "glow") p.Glow(Circle({0.5f, 0.5f}, 0.25f), s.color, 0.45f);
    p.Pop();
  }
}

}  // namespace Orv::Tools::Art
