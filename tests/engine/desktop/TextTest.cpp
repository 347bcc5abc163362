#include <algorithm>

#include "engine/desktop/Fonts.h"
#include "tests/engine/desktop/DesktopFixture.h"

using namespace Orv::Engine;
using Orv::Testing::DesktopWorld;

namespace {
// The box of the lit pixels (any channel above 100) in a window region; empty when none.
struct Extent {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
};
Extent Lit(const Desktop::Pixels& p, int x0, int y0, int x1, int y1) {
  Extent e;
  for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
      auto c = p.At(x, y);
      if (std::max({c[0], c[1], c[2]}) <= 100) continue;
      e.x0 = std::min(e.x0, x), e.y0 = std::min(e.y0, y), e.x1 = std::max(e.x1, x), e.y1 = std::max(e.y1, y);
    }
  return e;
}
Extent Lit(const Desktop::Pixels& p, const Rect& r) {
  return Lit(p, int(r.x), int(r.y), int(r.x + r.width) + 1, int(r.y + r.height) + 1);
}

// Stat rows as the stat sheets write them: the label's line break has a near-zero height, so the
// value lands on the label's line; the value's line height of 1em moves the next row down.
constexpr const char* kStatSheet =
    "<align=left>HP<line-height=0.01>\n<align=right><size=125%>35 / <size=100%>120<line-height=1em>\n"
    "<align=left>Attack<line-height=0.01>\n<align=right>120<line-height=1em>\n"
    "<align=left>Defense<line-height=0.01>\n<align=right>17%<line-height=1em>";
}  // namespace

TEST_F(DesktopWorld, StatRowsShowTheLabelAndTheValueOnOneLine) {
  auto& sheet = Element("Sheet", {150.0f, 300.0f}, {900.0f, 600.0f});
  auto& label = sheet.AddComponent<Label>();
  label.text = kStatSheet;
  label.fontSize = 60.0f;  // 20 pixels in the test window
  Frame();
  SaveShot("ui-stat-rows");
  auto shot = Shot();
  Rect r = ScreenRect(sheet);
  const int left = int(r.x), right = int(r.x + r.width), mid = int(r.x + r.width / 2);
  // Row k stands on the baseline 1em (20 pixels) under the one above; its band runs from just
  // under its baseline to above its capitals, clear of the next row's.
  const int firstBaseline = int(std::round(r.y + r.height)) - int(app->FontAtlas().Face("", false, false, 20)->ascent);
  auto row = [&](int k, bool valueSide) {
    const int y0 = firstBaseline - 20 * k - 1, y1 = y0 + 16;
    return valueSide ? Lit(shot, mid, y0, right + 1, y1) : Lit(shot, left, y0, mid, y1);
  };
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    Extent l = row(k, false), v = row(k, true);
    ASSERT_FALSE(l.empty() || v.empty());
    EXPECT_LE(std::abs(l.y0 - v.y0), 1) << "label and value stand on one baseline";
    EXPECT_LE(l.x0 - left, 2) << "the label at the left";
    EXPECT_LE(right - v.x1, 3) << "the value at the right";
  }
  EXPECT_NEAR(row(1, false).y0 - row(2, false).y0, 20, 1) << "rows are 1em apart";
  EXPECT_TRUE(Lit(shot, left, 0, right, firstBaseline - 2 * 20 - 8).empty()) << "three rows take three lines";
}

// Size tags scale from the label's own size and keep the line's baseline; a set line height
// goes from baseline to baseline on whole pixels.
TEST_F(DesktopWorld, SizeTagsAndLineHeightsLayOutInPixels) {
  Label label;
  label.fontSize = 60.0f;
  label.text = "25<size=80%> / 60<size=100%>0";
  const float scale = 1.0f / 3.0f;
  auto layout = Desktop::LayoutText(app->FontAtlas(), label, 0.0f, scale, true);
  ASSERT_EQ(layout.quads.size(), 6u);  // 2 5 / 6 0 0 (the spaces draw nothing)
  const auto& two = layout.quads[0];
  const auto& six = layout.quads[3];
  const auto& zero = layout.quads[5];
  EXPECT_NEAR((six.y1 - six.y0) / (two.y1 - two.y0), 0.8f, 0.1f);
  EXPECT_NEAR((zero.y1 - zero.y0), (two.y1 - two.y0), 1.0f) << "back at the label's size";
  EXPECT_NEAR(six.y0, two.y0, 1.0f) << "one baseline";

  label.text = "A<line-height=2em>\nB<line-height=50%>\nC\n";
  layout = Desktop::LayoutText(app->FontAtlas(), label, 0.0f, scale, true);
  ASSERT_EQ(layout.quads.size(), 3u);
  const float ab = layout.quads[0].y0 - layout.quads[1].y0, bc = layout.quads[1].y0 - layout.quads[2].y0;
  EXPECT_EQ(ab, 40.0f) << "2em of a 20-pixel font";
  Desktop::FontFace* face = app->FontAtlas().Face("", false, false, 20);
  EXPECT_EQ(bc, std::round(face->lineSkip * 0.5f)) << "half the font's own spacing";
  for (const auto& q : layout.quads) EXPECT_EQ(q.y1, std::round(q.y1)) << "whole pixels";
}

// Text between pixels is drawn on the nearest whole one, so it stays as sharp as the font draws it.
TEST_F(DesktopWorld, TextBetweenPixelsIsAsSharpAsOnAWholePixel) {
  auto make = [&](const char* name, Vector2 corner) {
    auto& go = Element(name, corner, {1200.0f, 120.0f});
    auto& l = go.AddComponent<Label>();
    l.text = "Illumination";
    l.fontSize = 36.0f;
    return &go;
  };
  GameObject* whole = make("Whole", {300.0f, 700.0f});
  GameObject* between = make("Between", {301.5f, 400.5f});  // half a pixel off in both directions
  Frame();
  auto shot = Shot();
  Extent a = Lit(shot, ScreenRect(*whole)), b = Lit(shot, ScreenRect(*between));
  ASSERT_FALSE(a.empty() || b.empty());
  ASSERT_EQ(a.x1 - a.x0, b.x1 - b.x0);
  ASSERT_EQ(a.y1 - a.y0, b.y1 - b.y0);
  int differing = 0;
  for (int y = 0; y <= a.y1 - a.y0; ++y)
    for (int x = 0; x <= a.x1 - a.x0; ++x)
      if (shot.At(a.x0 + x, a.y0 + y) != shot.At(b.x0 + x, b.y0 + y)) ++differing;
  EXPECT_EQ(differing, 0) << "the same pixels, moved";
}

// Menu text at the sizes the menus use reads in the small test window and at 1280 x 720: full
// strength strokes, capitals as tall as the font size asks.
TEST_F(DesktopWorld, MenuTextReadsInTheSmallAndTheLargeWindow) {
  auto& panel = Element("Panel", {60.0f, 60.0f}, {1800.0f, 960.0f});
  AddImage(panel, {0.1f, 0.12f, 0.2f, 1.0f});
  struct Line {
    const char* text;
    float size;
  };
  std::vector<std::pair<GameObject*, float>> lines;
  float y = 880.0f;
  for (Line l : {Line{"<b>Inventory</b>   Items  Weapons  Armor", 54.0f}, Line{"Potion  x3      Restores 50 HP.", 42.0f},
                 Line{"<color=#2ecc71>[Skills]</color> Use a character skill.", 36.0f},
                 Line{"HP 25<size=80%> / 60<size=100%>   MP 12<size=80%> / 20<size=100%>", 36.0f},
                 Line{"<color=#e74c3c>40<size=80%>/40</size></color>  Equipment Inventory is full!", 30.0f},
                 Line{"Cast Fire on Slime.   <size=150%><color=#fdc925>2</color></size> Tech Points", 30.0f}}) {
    auto& go = Element("Line", {60.0f, y}, {1700.0f, l.size * 1.5f}, &panel);
    auto& label = go.AddComponent<Label>();
    label.text = l.text;
    label.fontSize = l.size;
    lines.emplace_back(&go, l.size);
    y -= l.size * 2.0f + 20.0f;
  }
  auto check = [&](const char* shotName, float scale) {
    Frame();
    SaveShot(shotName);
    auto shot = Shot();
    for (auto [go, size] : lines) {
      SCOPED_TRACE(size);
      Rect r = ScreenRect(*go);
      Extent e = Lit(shot, r);
      ASSERT_FALSE(e.empty());
      // From the tallest stroke to the lowest descender: about the pixel size.
      const float height = float(e.y1 - e.y0 + 1), px = std::round(size * scale);
      EXPECT_GE(height, 0.65f * px);
      EXPECT_LE(height, 1.35f * px);
      int strongest = 0;
      for (int yy = e.y0; yy <= e.y1; ++yy)
        for (int xx = e.x0; xx <= e.x1; ++xx) strongest = std::max(strongest, int(shot.At(xx, yy)[0]));
      EXPECT_GE(strongest, 230) << "some stroke is drawn at full strength";
    }
  };
  check("ui-text-640x360", 1.0f / 3.0f);
  world.System<Display>().SetResolution(1280, 720, FullScreenMode::Windowed);
  Frame();
  app->Present();  // the window's buffers take the new size as a frame is shown
  Frame();
  ASSERT_EQ(app->Width(), 1280);
  check("ui-text-1280x720", 2.0f / 3.0f);
}

// A label sits at the top, middle or bottom of its rectangle.
TEST_F(DesktopWorld, LabelsSitAtTheTopMiddleOrBottom) {
  std::vector<std::pair<GameObject*, Label::VerticalAlignment>> rows;
  float x = 100.0f;
  for (auto align : {Label::VerticalAlignment::Top, Label::VerticalAlignment::Middle, Label::VerticalAlignment::Bottom}) {
    auto& go = Element("Row", {x, 300.0f}, {500.0f, 600.0f});
    auto& l = go.AddComponent<Label>();
    l.text = "MMM";
    l.fontSize = 90.0f;
    l.verticalAlignment = align;
    rows.emplace_back(&go, align);
    x += 600.0f;
  }
  Frame();
  auto shot = Shot();
  for (auto [go, align] : rows) {
    Rect r = ScreenRect(*go);
    Extent e = Lit(shot, r);
    ASSERT_FALSE(e.empty());
    const float above = r.y + r.height - float(e.y1), below = float(e.y0) - r.y;
    switch (align) {
      case Label::VerticalAlignment::Top: EXPECT_LT(above, 12.0f); break;
      case Label::VerticalAlignment::Middle: EXPECT_NEAR(above, below, 8.0f); break;
      case Label::VerticalAlignment::Bottom: EXPECT_LT(below, 12.0f); break;
    }
  }
}
