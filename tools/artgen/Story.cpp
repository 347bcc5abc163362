/*
 * Paints a picture story from a list of layers, each one drawn over those before it. DrawStory
 * checks the list, wraps each entry in Fields and hands it to Layer, which picks the drawing by
 * type. Positions are measured in picture heights, so y runs from 0 at the top to 1 at the bottom
 * and x from 0 to the aspect ratio. One random sequence runs through the whole list, so adding a
 * layer that draws from it shifts the random details of the layers after it.
 */
#include "tools/artgen/Story.h"

#include <cmath>

#include "tools/artgen/Enemies.h"
#include "tools/artgen/Portraits.h"
#include "tools/artgen/Style.h"

namespace Orv::Tools::Art {

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

ShapeRef Band(float aspect, float y0, float y1) {
  return RoundBox({aspect * 0.5f, (y0 + y1) * 0.5f}, {aspect * 0.5f + 0.01f, (y1 - y0) * 0.5f});
}

Vec2 ReadAt(Fields& f, Vec2 fallback) {
  const auto at = f.Numbers("at", {fallback.x, fallback.y}, 2, 2, -10.0f, 10.0f);
  return {at[0], at[1]};
}

// The recipe a layer shows, which must be of `kind`.
const Recipe& Referenced(Fields& f, const ArtLibrary& lib, const char* kind) {
  // A missing lookup function counts as a recipe not found. The code relies on Fail not returning,
  // because r is dereferenced right after the test.
  const std::string from = f.String("from", "");
  const Recipe* r = lib.find ? lib.find(from) : nullptr;
  if (!r) f.Fail("from", "names no recipe ('" + from + "'; use \"<folder>/<id>\")");
  Fields rf(*r);
  if (rf.String("kind", "") != kind) f.Fail("from", "'" + from + "' is no " + kind + " recipe");
  return *r;
}

// The fields shared by the types are read first, and each branch then reads its own. What at and
// size mean depends on the branch: centre and radius for a sun, middle of the base for a house or
// tower, base line and greatest height for mountains.
void Layer(Painter& p, Fields& f, float aspect, const ArtLibrary& lib, Random& rnd) {
  const std::string type = f.Choice("type", "", {"sky", "sun", "moon", "stars", "clouds", "mountains", "hills", "ground",
                                                 "water", "house", "tower", "castle", "tree", "cave", "road", "fire",
                                                 "portrait", "person", "enemy", "text", "shape", "vignette", "glow"});
  const Color color = ReadColor(f, "color", "#ffffff");
  const Color color2 = ReadColor(f, "color2", "#000000");
  const Vec2 at = ReadAt(f, {aspect * 0.5f, 0.5f});
  const float size = f.Number("size", 0.2f, 0.0f, 10.0f);
  if (type == "sky") {
    p.Fill(Band(aspect, 0.0f, 1.0f), Linear(color, color2, {0.0f, 0.0f}, {0.0f, 1.0f}));
  } else if (type == "sun") {
    p.Glow(Circle(at, size * 1.2f), WithAlpha(color, 0.5f), size * 1.5f);
    p.Fill(Circle(at, size), Solid(color, 0.2f));
  } else if (type == "moon") {
    p.Glow(Circle(at, size * 1.2f), WithAlpha(color, 0.35f), size * 1.2f);
    // The crescent is what a second circle, shifted right and up, leaves over: with size 0.2 that
    // circle has radius 0.17 and lies 0.09 to the right.
    p.Fill(Subtract(Circle(at, size), Circle({at.x + size * 0.45f, at.y - size * 0.2f}, size * 0.85f)), Solid(color, 0.2f));
  } else if (type == "stars") {
    const int count = f.Integer("count", 40, 0, 500);
    for (int i = 0; i < count; ++i) {
      // Braces evaluate their values from left to right, so the order of the random draws is
      // fixed. Here at.y is the lower limit of the starry area.
      const Vec2 s{rnd.Range(0.0f, aspect), rnd.Range(0.0f, at.y)};
      // At the default size of 0.2 the last factor is 1; size 0.4 doubles the stars.
      const float r = rnd.Range(0.002f, 0.006f) * size / 0.2f;
      p.Fill(Star(s, r * 2.0f, r * 0.6f, 4), WithAlpha(color, rnd.Range(0.5f, 1.0f)));
    }
  } else if (type == "clouds") {
    const int count = f.Integer("count", 3, 1, 20);
    for (int i = 0; i < count; ++i) {
      const Vec2 c{at.x + rnd.Range(-0.5f, 0.5f) * aspect * 0.5f, at.y + rnd.Range(-0.05f, 0.05f)};
      std::vector<ShapeRef> puffs;
      for (int k = 0; k < 5; ++k)
        puffs.push_back(Circle({c.x + (static_cast<float>(k) - 2.0f) * size * 0.35f, c.y - std::sin(static_cast<float>(k) * 0.785f) * size * 0.25f},
                               size * (0.3f + 0.1f * std::sin(static_cast<float>(k) * 1.3f))));
      // The box ends at y = c.y and cuts the puffs there, which gives the cloud a flat base.
      p.Fill(Intersect(Union(puffs), RoundBox({c.x, c.y - size}, {size * 2.0f, size})), Solid(WithAlpha(color, 0.9f), 0.4f));
    }
  } else if (type == "mountains" || type == "hills") {
    const bool smooth = type == "hills";
    std::vector<Vec2> pts{{-0.05f, 1.05f}};
    const int peaks = f.Integer("count", smooth ? 4 : 7, 1, 40);
    // Points alternate between valleys (even i) and peaks (odd i), starting and ending in a
    // valley: 7 peaks take 15 points. The first and last corner, at y = 1.05, close the shape
    // below the picture.
    for (int i = 0; i <= peaks * 2; ++i) {
      const float x = -0.05f + (aspect + 0.1f) * static_cast<float>(i) / static_cast<float>(peaks * 2);
      const float h = i % 2 == 1 ? size * rnd.Range(0.7f, 1.0f) : size * rnd.Range(0.1f, 0.35f);
      pts.push_back({x, at.y - h});
    }
    pts.push_back({aspect + 0.05f, 1.05f});
    const ShapeRef range = smooth ? Smooth(pts, 8) : Polygon(pts);
    p.Fill(range, Linear(color, color2, {0.0f, at.y - size}, {0.0f, at.y + 0.1f}, smooth ? 0.2f : 0.0f));
    if (!smooth) {
      // Snow on the peaks.
      p.Fill(Intersect(range, Band(aspect, at.y - size, at.y - size * 0.72f)), WithAlpha(kWhite, 0.85f));
    }
  } else if (type == "ground") {
    p.Fill(Band(aspect, at.y, 1.02f), Linear(color, color2, {0.0f, at.y}, {0.0f, 1.0f}));
  } else if (type == "water") {
    p.Fill(Band(aspect, at.y, at.y + size), Linear(color, color2, {0.0f, at.y}, {0.0f, at.y + size}));
    for (int i = 0; i < 12; ++i) {
      const Vec2 w{rnd.Range(0.0f, aspect), rnd.Range(at.y + 0.01f, at.y + size)};
      p.Fill(Capsule({w.x - 0.04f, w.y}, {w.x + 0.04f, w.y}, 0.004f), WithAlpha(kWhite, 0.5f));
    }
  } else if (type == "house") {
    // The house stands on at.y and grows upwards, with at.x in the middle. The roof reaches 0.62 w
    // to each side, so it overhangs the wall by 0.12 w.
    const float w = size, h = size * 0.8f;
    p.Outlined(RoundBox({at.x, at.y - h * 0.5f}, {w * 0.5f, h * 0.5f}), Solid(color, 0.3f), kInk, 0.004f);
    p.Outlined(Polygon({{at.x - w * 0.62f, at.y - h}, {at.x, at.y - h - w * 0.55f}, {at.x + w * 0.62f, at.y - h}}), Solid(color2, 0.4f), kInk, 0.004f);
    p.Outlined(RoundBox({at.x, at.y - h * 0.25f}, {w * 0.12f, h * 0.25f}, w * 0.04f), Solid(Tone(color2, -0.3f), 0.3f), kInk, 0.003f);
    for (float s : {-1.0f, 1.0f})
      p.Outlined(RoundBox({at.x + s * w * 0.3f, at.y - h * 0.6f}, {w * 0.1f, w * 0.09f}), Flat(Color{1.0f, 0.85f, 0.45f, 1.0f}), kInk, 0.003f);
  } else if (type == "tower" || type == "castle") {
    // Draws one tower standing on at.y: wall, three battlements, a window and a roof whose tip is
    // 1.1 w above the wall. Size 0.2 gives a single tower w = 0.07 and h = 0.28, so it is 0.357
    // high.
    auto tower = [&](float x, float w, float h) {
      p.Outlined(RoundBox({x, at.y - h * 0.5f}, {w * 0.5f, h * 0.5f}), Solid(color, 0.3f), kInk, 0.004f);
      for (int i = 0; i < 3; ++i)
        p.Outlined(RoundBox({x - w * 0.4f + static_cast<float>(i) * w * 0.4f, at.y - h - w * 0.08f}, {w * 0.1f, w * 0.1f}), Solid(color, 0.3f), kInk, 0.004f);
      p.Outlined(Polygon({{x - w * 0.6f, at.y - h - w * 0.2f}, {x, at.y - h - w * 1.1f}, {x + w * 0.6f, at.y - h - w * 0.2f}}), Solid(color2, 0.4f), kInk, 0.004f);
      p.Fill(RoundBox({x, at.y - h * 0.7f}, {w * 0.08f, w * 0.12f}, w * 0.06f), Flat(Color{1.0f, 0.8f, 0.4f, 1.0f}));
    };
    if (type == "tower") {
      tower(at.x, size * 0.35f, size * 1.4f);
    } else {
      p.Outlined(RoundBox({at.x, at.y - size * 0.3f}, {size * 0.8f, size * 0.3f}), Solid(Tone(color, -0.1f), 0.3f), kInk, 0.004f);
      tower(at.x - size * 0.75f, size * 0.3f, size * 0.8f);
      tower(at.x + size * 0.75f, size * 0.3f, size * 0.8f);
      tower(at.x, size * 0.4f, size * 1.2f);
      // The box reaches 0.1 size below the ground, and the band cuts that part away, so the gate
      // keeps its round top but gets a straight foot.
      p.Outlined(Intersect(RoundBox({at.x, at.y - size * 0.1f}, {size * 0.12f, size * 0.2f}, size * 0.12f), Band(aspect, 0.0f, at.y)),
                 Flat(Tone(color2, -0.5f)), kInk, 0.003f);
    }
  } else if (type == "tree") {
    const bool pine = f.Choice("style", "round", {"round", "pine"}) == "pine";
    // One figure around trunk and crown gives them a shared outline instead of one for each part.
    p.BeginFigure(kInk, 0.004f);
    p.Fill(RoundBox({at.x, at.y - size * 0.25f}, {size * 0.08f, size * 0.25f}, size * 0.03f), Solid(color2, 0.5f));
    if (pine) {
      for (int i = 0; i < 3; ++i) {
        // Each tier starts below the tip of the one before and is painted over it: the first runs
        // from 0.4 to 0.95 size above the ground, and the second starts at 0.75.
        const float y = at.y - size * (0.4f + static_cast<float>(i) * 0.35f), w = size * (0.5f - static_cast<float>(i) * 0.12f);
        p.Fill(Polygon({{at.x - w, y}, {at.x, y - size * 0.55f}, {at.x + w, y}}), Solid(Tone(color, static_cast<float>(i) * 0.06f), 0.4f));
      }
    } else {
      p.Fill(Union({Circle({at.x, at.y - size * 0.85f}, size * 0.4f), Circle({at.x - size * 0.3f, at.y - size * 0.6f}, size * 0.28f),
                    Circle({at.x + size * 0.3f, at.y - size * 0.62f}, size * 0.3f)}),
             Solid(color, 0.6f, 0.15f));
    }
    p.EndFigure();
  } else if (type == "cave") {
    p.Outlined(Intersect(Ellipse({at.x, at.y}, {size, size * 0.8f}), Band(aspect, -1.0f, at.y)), Solid(color, 0.5f), kInk, 0.004f);
    p.Fill(Intersect(Ellipse({at.x, at.y}, {size * 0.45f, size * 0.5f}), Band(aspect, -1.0f, at.y)),
           Linear(Color{0.02f, 0.02f, 0.04f, 1.0f}, color2, {0.0f, at.y - size * 0.5f}, {0.0f, at.y}));
  } else if (type == "road") {
    p.Fill(Polygon({{at.x - size * 0.05f, at.y}, {at.x + size * 0.05f, at.y}, {at.x + size, 1.02f}, {at.x - size, 1.02f}}),
           Linear(Tone(color, -0.2f), color, {0.0f, at.y}, {0.0f, 1.0f}));
  } else if (type == "fire") {
    p.Glow(Circle({at.x, at.y - size * 0.4f}, size * 0.8f), Color{1.0f, 0.6f, 0.2f, 0.5f}, size);
    for (float s : {-1.0f, 1.0f}) p.Outlined(Capsule({at.x - size * 0.5f, at.y + s * size * 0.05f}, {at.x + size * 0.5f, at.y - s * size * 0.05f}, size * 0.08f), Solid(Color{0.45f, 0.28f, 0.15f, 1.0f}, 0.5f), kInk, 0.003f);
    p.Fill(Smooth({{at.x, at.y - size}, {at.x + size * 0.3f, at.y - size * 0.3f}, {at.x, at.y}, {at.x - size * 0.3f, at.y - size * 0.3f}}, 8), Flat(Color{1.0f, 0.5f, 0.1f, 1.0f}));
    p.Fill(Smooth({{at.x, at.y - size * 0.6f}, {at.x + size * 0.15f, at.y - size * 0.15f}, {at.x, at.y}, {at.x - size * 0.15f, at.y - size * 0.15f}}, 8), Flat(Color{1.0f, 0.9f, 0.4f, 1.0f}));
  } else if (type == "portrait" || type == "person") {
    const Recipe& r = Referenced(f, lib, "portrait");
    Fields rf(r);
    // ReadLook works on the referenced recipe's own Fields, so its names do not mix with those of
    // the layer.
    const Look look = ReadLook(rf);
    // `at` is the feet of a person, the top left of a portrait; `size` the height.
    if (type == "portrait") {
      p.Push(at, size);
      DrawPortrait(p, look, lib.font);
    } else {
      // Moves the unit square so that its bottom centre falls on at: for at = (0.8, 0.9) and size
      // 0.4 its top left corner is (0.6, 0.5).
      p.Push({at.x - size * 0.5f, at.y - size}, size);
      DrawPerson(p, look);
    }
    p.Pop();
  } else if (type == "enemy") {
    const Recipe& r = Referenced(f, lib, "enemy");
    Fields rf(r);
    // The seed comes from the recipe's own folder and id and not from rnd, so it does not change
    // with the layer's place in the story.
    const Creature creature = ReadCreature(rf, HashText(r.folder + "/" + r.id));
    p.Push({at.x - size * 0.5f, at.y - size}, size);
    DrawCreature(p, creature);
    p.Pop();
  } else if (type == "text") {
    const std::string text = f.String("text", "", 120);
    p.Outlined(lib.font.Text(text, at, size), Solid(color, 0.3f), color2, size * 0.06f);
  } else if (type == "shape") {
    const std::string shape = f.Choice("shape", "circle", {"circle", "ellipse", "box", "polygon"});
    ShapeRef s;
    if (shape == "circle") s = Circle(at, size);
    if (shape == "ellipse" || shape == "box") {
      const auto half = f.Numbers("half", {size, size * 0.5f}, 2, 2, 0.0f, 10.0f);
      s = shape == "ellipse" ? Ellipse(at, {half[0], half[1]}) : RoundBox(at, {half[0], half[1]}, f.Number("corner", 0.0f, 0.0f, 5.0f));
    }
    if (shape == "polygon") {
      // At least six numbers, for the three corners a polygon needs; the test below rejects an odd
      // count, which would leave an x without its y.
      const auto pts = f.Numbers("points", {}, 6, 400, -10.0f, 10.0f);
      if (pts.size() % 2 != 0) f.Fail("points", "must hold x, y pairs");
      std::vector<Vec2> v;
      for (std::size_t i = 0; i + 1 < pts.size(); i += 2) v.push_back({pts[i], pts[i + 1]});
      s = Polygon(v);
    }
    const float outline = f.Number("outline", 0.0f, 0.0f, 1.0f);
    const Paint paint = Solid(color, f.Number("shade", 0.0f, 0.0f, 1.0f));
    if (outline > 0.0f) p.Outlined(s, paint, color2, outline);
    else p.Fill(s, paint);
  } else if (type == "vignette") {
    const Paint edge = Radial(WithAlpha(color2, 0.0f), WithAlpha(color2, f.Number("strength", 0.6f, 0.0f, 1.0f)), {aspect * 0.5f, 0.5f}, aspect * 0.6f);
    p.Fill(Band(aspect, 0.0f, 1.0f), edge);
  } else if (type == "glow") {
    p.Glow(Circle(at, size), WithAlpha(color, f.Number("strength", 0.6f, 0.0f, 1.0f)), size);
  }
}

}  // namespace

// Layers are numbered from 1 in messages. An error in a later layer is thrown after the earlier
// ones have been painted, so the canvas is then left half done.
void DrawStory(Painter& p, const nlohmann::json& layers, const std::string& where, float aspect, const ArtLibrary& lib,
               uint64_t seed) {
  if (!layers.is_array()) throw RecipeError(where + ": field 'layers' must be a list");
  Random rnd(seed);
  static const nlohmann::json kNone = nlohmann::json::object();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const std::string at = where + ": layer " + std::to_string(i + 1);
    if (!layers[i].is_object()) throw RecipeError(at + " is not an object");
    Fields f(layers[i], kNone, at);
    Layer(p, f, aspect, lib, rnd);
    // Has to come after Layer, since the fields a type uses are known once its branch has read
    // them.
    f.CheckAllUsed();
  }
}

}  // namespace Orv::Tools::Art
