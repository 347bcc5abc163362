/*
 * Draws pictures with the art generator and judges them by pixel counts, colour sums and exact
 * error texts instead of stored reference images. The recipe tests turn JSON text into recipes
 * with Read and pass one to MakePictures, together with an ArtLibrary that holds the font, a
 * lookup for recipes named by other recipes and, in one test, a size limit. Failure wraps that
 * path and turns a RecipeError into text that can be compared. The remaining tests skip recipes
 * and paint straight onto a Canvas.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>

#include "tools/artgen/ArtRecipes.h"
#include "tools/artgen/Enemies.h"
#include "tools/artgen/Icons.h"
#include "tools/artgen/Interface.h"
#include "tools/artgen/Png.h"
#include "tools/artgen/Tiles.h"

using namespace Orv::Tools;
using namespace Orv::Tools::Art;

namespace {

// The static local loads the font on the first call and keeps it until the program ends, so the
// returned reference can be used by every test.
const Font& TheFont() {
  static const Font font(Font::DefaultFile());
  return font;
}

std::vector<Recipe> Read(const std::string& text) {
  std::vector<std::string> errors;
  auto recipes = ParseRecipes(text, "test.json", errors);
  // The streamed text is evaluated only when the expectation fails, so front() is not reached with
  // an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  return recipes;
}

// Makes one recipe of the list and returns the text of its RecipeError, or "" when it succeeds.
// Another kind of exception is not caught and fails the test.
std::string Failure(const std::vector<Recipe>& recipes, std::size_t index) {
  ArtLibrary lib{TheFont(), [&](const std::string& name) -> const Recipe* {
                   // A recipe is looked up by folder and id joined with a slash, such as
                   // "story/big". The pointer leads into the caller's list, which outlives the
                   // call, and null means there is no such recipe.
                   for (const auto& r : recipes)
                     if (r.folder + "/" + r.id == name) return &r;
                   return nullptr;
                 }};
  try {
    MakePictures(recipes[index], lib);
  } catch (const RecipeError& e) {
    return e.what();
  }
  return "";
}

// Counts pixels whose alpha is above one half, so faint edges and glows do not pass for a drawing.
int VisiblePixels(const Canvas& c) {
  int n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) n += c.At(x, y).a > 0.5f;
  return n;
}

}  // namespace

TEST(ArtTool, PngKeepsEveryPixel) {
  for (bool opaque : {false, true}) {
    // The sides differ and are odd, so swapped width and height or padded rows would show up in
    // the comparison.
    Canvas c(37, 21);
    Painter p(c);
    if (opaque) p.Fill(RoundBox({1.0f, 0.5f}, {2.0f, 1.0f}), Color{0.2f, 0.3f, 0.4f, 1.0f});
    p.Fill(Circle({0.9f, 0.5f}, 0.4f), Radial(Color{1.0f, 0.5f, 0.0f, 0.8f}, Color{0.0f, 0.2f, 1.0f, 0.3f}, {0.9f, 0.5f}, 0.4f));
    const std::string png = EncodePng(c);
    // Byte 25 of a PNG is the colour type: 8 bytes of signature, 8 of chunk length and name, 8 of
    // width and height and 1 of bit depth come before it.
    EXPECT_EQ(png[25], opaque ? 2 : 6) << "RGB when opaque, else RGBA";

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // The format must be set between reading the header and sizing the buffer. It makes libpng
    // expand an RGB file to four channels, so both cases compare with Rgba8.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> decoded(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr));
    EXPECT_EQ(image.width, 37u);
    EXPECT_EQ(image.height, 21u);
    EXPECT_EQ(decoded, c.Rgba8());
  }
}

TEST(ArtTool, EdgesAreSmoothedAndAreasKept) {
  Canvas c(200, 200);
  Painter p(c);
  p.Fill(Circle({0.5f, 0.5f}, 0.3f), Color{1, 1, 1, 1});
  float area = 0.0f;
  int partial = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const float a = c.At(x, y).a;
      area += a;
      partial += a > 0.05f && a < 0.95f;
    }
  // A radius of 0.3 on 200 pixels is 60 pixels, so the alphas should add up to about 11310, give
  // or take 0.5 percent (about 57).
  EXPECT_NEAR(area, 3.14159265f * 60.0f * 60.0f, 3.14159265f * 3600.0f * 0.005f);
  // The rim is about 377 pixels long (2 * pi * 60), so a smoothed edge leaves well over 200 partly
  // covered pixels.
  EXPECT_GT(partial, 200) << "the rim is smoothed, not stepped";
}

TEST(ArtTool, TilesJoinSeamlesslyAtTheirEdges) {
  // Across the wrap a tile changes no more than across its middle, where the cells line up the
  // same way; a pattern that did not wrap would jump between unrelated rows there.
  for (const auto& pattern : TilePatterns()) {
    for (bool rows : {false, true}) {
      float seam = 0.0f, middle = 0.0f;
      for (uint64_t seed : {3u, 7u, 11u}) {
        TileStyle style;
        style.pattern = pattern;
        style.color = {0.6f, 0.5f, 0.4f, 1.0f};
        style.color2 = {0.2f, 0.2f, 0.25f, 1.0f};
        style.accent = {0.9f, 0.8f, 0.5f, 1.0f};
        style.cells = 4;
        style.seed = seed;
        Canvas c(64, 64);
        DrawTile(c, style);
        // Averages the colour change between two rows or two columns: the absolute red, green and
        // blue differences, summed along the line and divided by its 64 pixels.
        auto step = [&](int a, int b) {
          float sum = 0.0f;
          for (int i = 0; i < 64; ++i) {
            const Color p = rows ? c.At(i, a) : c.At(a, i), q = rows ? c.At(i, b) : c.At(b, i);
            sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
          }
          return sum / 64.0f;
        };
        seam += step(63, 0);
        middle += step(31, 32);
      }
      // Both sums cover three seeds. A middle of 0.1 allows a seam of 0.19; the fixed 0.03 leaves
      // room for patterns that hardly change across their middle.
      EXPECT_LE(seam, middle * 1.6f + 0.03f) << pattern << (rows ? " top to bottom" : " left to right");
    }
  }
}

TEST(ArtTool, EveryKindDrawsSomething) {
  auto check = [](const std::string& what, auto draw) {
    Canvas c(48, 48);
    Painter p(c);
    draw(p, c);
    // The threshold is 115 pixels (2304 / 20 in whole numbers), about a twentieth of the canvas.
    EXPECT_GT(VisiblePixels(c), 48 * 48 / 20) << what;
  };
  // Only the "symbol" kind is drawn once for each symbol; other kinds run the inner loop once with
  // an empty one.
  for (const auto& kind : IconKinds())
    for (const auto& symbol : kind == "symbol" ? IconSymbols() : std::vector<std::string>{""}) {
      IconStyle s;
      s.icon = kind;
      s.symbol = symbol;
      check("icon " + kind + " " + symbol, [&](Painter& p, Canvas&) { DrawIcon(p, s, "none", TheFont()); });
    }
  for (const auto& body : CreatureBodies()) {
    Creature cr;
    cr.body = body;
    cr.eyes = "round", cr.mouth = "fangs", cr.outfit = "knight", cr.weapon = "sword";
    check("enemy " + body, [&](Painter& p, Canvas&) { DrawCreature(p, cr); });
  }
  for (const auto& piece : InterfacePieces()) {
    InterfacePiece s;
    s.piece = piece;
    s.state = "normal", s.shape = "circle", s.direction = "up", s.color = {0.5f, 0.5f, 0.8f, 1.0f}, s.corner = 0.2f;
    check("interface " + piece, [&](Painter& p, Canvas& c) { DrawInterfacePiece(p, s, c.Aspect(), TheFont()); });
  }
}

// Read expects no errors here although each recipe is wrong: parsing leaves the fields of a kind
// unjudged, and the mistakes come up when MakePictures uses them.
TEST(ArtTool, RecipeMistakesAreNamed) {
  const auto recipes = Read(R"({"folder": "story", "recipes": [
      {"id": "hero", "kind": "portrait", "hair": "spikey"},
      {"id": "big", "kind": "tile", "pattern": "bricks", "size": 5000},
      {"id": "icon", "kind": "icon", "icon": "sword", "qualities": ["rare", "shiny"]},
      {"id": "a", "kind": "story", "layers": [{"type": "sky"}, {"type": "person", "from": "story/nobody"}]},
      {"id": "b", "kind": "story", "layers": [{"type": "person", "from": "story/big"}]},
      {"id": "c", "kind": "story", "layers": [{"type": "sky", "colour": "#fff"}]},
      {"id": "d", "kind": "enemy", "body": "slime", "color": "green"}]})");
  EXPECT_EQ(Failure(recipes, 0), "test.json: recipe 'hero': field 'hair': 'spikey' is none of: short, spiky, long, bob, "
                                 "ponytail, twin, mohawk, curly, swept, buns, bald, none");
  EXPECT_EQ(Failure(recipes, 1), "test.json: recipe 'big': field 'size': must be a whole number of pixels within [8, 2048]");
  EXPECT_EQ(Failure(recipes, 2), "test.json: recipe 'icon': field 'qualities': 'shiny' is no quality");
  // Layers are counted from 1, so the person after the sky is layer 2.
  EXPECT_EQ(Failure(recipes, 3), "test.json: recipe 'a': layer 2: field 'from': names no recipe ('story/nobody'; use \"<folder>/<id>\")");
  // This recipe is found but is a tile. Its own bad size goes unmentioned, because the kind is
  // what the layer objects to.
  EXPECT_EQ(Failure(recipes, 4), "test.json: recipe 'b': layer 1: field 'from': 'story/big' is no portrait recipe");
  EXPECT_EQ(Failure(recipes, 5), "test.json: recipe 'c': layer 1: unknown field 'colour'");
  EXPECT_NE(Failure(recipes, 6).find("field 'color': must be a colour"), std::string::npos);
}

TEST(ArtTool, AKindsOwnSizeKeepsToTheLimit) {
  const auto recipes = Read(R"({"folder": "f", "recipes": [{"id": "p", "kind": "portrait"},
      {"id": "s", "kind": "story", "layers": []}, {"id": "t", "kind": "tile", "pattern": "dirt", "size": 96}]})");
  // None of these recipes names another, so no lookup is needed; the last value limits the picture
  // size to 64 pixels.
  ArtLibrary lib{TheFont(), nullptr, 64};
  const auto portrait = MakePictures(recipes[0], lib), story = MakePictures(recipes[1], lib);
  EXPECT_EQ(portrait[0].canvas.width(), 64);
  EXPECT_EQ(portrait[0].canvas.height(), 64);
  EXPECT_EQ(story[0].canvas.width(), 64);
  // The story frame is scaled as a whole and keeps its 16:9 shape: 64 * 9 / 16 = 36.
  EXPECT_EQ(story[0].canvas.height(), 36);
  // The limit shrinks a size that comes from the kind, but a size written in the recipe (96 here)
  // is an error, not something to reduce silently.
  EXPECT_THROW(MakePictures(recipes[2], lib), RecipeError) << "asking for more is refused";
}

TEST(ArtTool, AStoryFrameShowsTheHeroOfAPortraitRecipe) {
  const auto recipes = Read(R"({"folder": "portraits", "recipes": [
      {"id": "hero", "kind": "portrait", "outfitColor": "#ff0000"},
      {"id": "frame", "kind": "story", "size": [64, 64], "layers": [
        {"type": "sky", "color": "#000000", "color2": "#000000"},
        {"type": "person", "from": "portraits/hero", "at": [0.5, 1.0], "size": 1.0}]}]})");
  ArtLibrary lib{TheFont(), [&](const std::string& name) { return name == "portraits/hero" ? &recipes[0] : nullptr; }};
  const auto frame = MakePictures(recipes[1], lib);
  ASSERT_EQ(frame.size(), 1u);
  int red = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const Color c = frame[0].canvas.At(x, y);
      // The sky is plain black, so a clearly red pixel can come only from the person layer, and
      // that takes its colour from the other recipe.
      red += c.r > 0.5f && c.g < 0.3f && c.b < 0.3f;
    }
  EXPECT_GT(red, 20) << "the hero's red clothes show";
  EXPECT_EQ(frame[0].path, "portraits/frame.png");
}
