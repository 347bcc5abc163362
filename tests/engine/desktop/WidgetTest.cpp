/*
 * Builds small widget trees, draws them with Frame and compares single pixels of the shot with the
 * colours the widgets were given. Positions are set in units of a 1920 x 1080 screen and read back
 * through ScreenRect in window pixels, y growing upwards, so the probes follow the layout that was
 * really made. State has to change before Frame and be probed after it, since a shot shows the
 * last frame drawn.
 */
#include <string>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WorldAnchor.h"
#include "tests/engine/desktop/DesktopFixture.h"

using namespace Orv::Engine;
using Orv::Testing::ColorNear;
using Orv::Testing::DesktopWorld;

namespace {
constexpr Vector3 kBackdrop{0.1f, 0.1f, 0.15f}, kRow{0.25f, 0.3f, 0.5f}, kHighlight{1.0f, 0.8f, 0.2f};

// The list probes pass 0.9 for across to miss the label: a row is 780 units wide, its label covers
// 20 to 520, and the probe lands at 702.
Vector2 Middle(const Rect& r, float across = 0.5f) { return {r.x + r.width * across, r.y + r.height * 0.5f}; }

// Whether some pixel in the rectangle is near white (a label's strokes).
bool Bright(const Desktop::Pixels& p, const Rect& r) {
  // The rectangle is not clipped to the window here, so it has to lie inside it. A limit of 200 on
  // all three channels keeps the row colours out: kRow's strongest is 0.5 * 255, about 127, and
  // kHighlight's blue is 51.
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x)
      if (auto c = p.At(x, y); c[0] > 200 && c[1] > 200 && c[2] > 200) return true;
  return false;
}
}  // namespace

// What a list menu is made of, drawn: rows stacked by a layout group in a scroll view that clips
// them, rows dimmed to a quarter by their group and skipped by the pad, the highlight's colour on
// the selected row, a slider's fill and handle, toggles' marks and a radial gauge.
TEST_F(DesktopWorld, AListMenuIsDrawnFromItsPieces) {
  AddImage(Element("Backdrop", {0.0f, 0.0f}, {1920.0f, 1080.0f}), Vector4(kBackdrop, 1.0f));

  auto& list = Element("List", {100.0f, 150.0f}, {800.0f, 630.0f});
  // Black, so that a row at alpha 0.25 blends to exactly kRow * 0.25, with nothing added from
  // below.
  AddImage(list, {0.0f, 0.0f, 0.0f, 1.0f});
  auto& viewport = Element("Viewport", {0.0f, 0.0f}, {800.0f, 630.0f}, &list);
  auto& vrt = *viewport.GetComponent<RectTransform>();
  vrt.pivot = {0.0f, 1.0f};
  // With the pivot at the top left, a height of 630 puts the viewport's top edge on the list's.
  vrt.SetAnchoredPosition({0.0f, 630.0f});
  auto& content = Element("Content", {0.0f, 0.0f}, {800.0f, 0.0f}, &viewport);
  auto& crt = *content.GetComponent<RectTransform>();
  crt.anchorMin = crt.anchorMax = crt.pivot = {0.0f, 1.0f};
  crt.SetAnchoredPosition({0.0f, 0.0f});
  auto& stack = content.AddComponent<VerticalLayoutGroup>();
  stack.padding = {10.0f, 10.0f, 10.0f, 10.0f};
  stack.spacing = 10.0f;
  // Rows are made 100 wide and stretched to 780, the content's 800 less the padding on both sides.
  stack.childControlWidth = stack.childForceExpandWidth = true;
  // The content starts with no height and is fitted to its rows: 12 * 80 + 11 * 10 + 20 = 1090
  // units. That is 460 more than the viewport, which leaves room for the 180 scrolled below.
  content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto& scroll = list.AddComponent<ScrollRect>();
  scroll.viewport = &vrt;
  scroll.content = &crt;
  scroll.scrollSensitivity = 90.0f;  // one row and its spacing a step

  std::vector<GameObject*> rows;
  for (int i = 0; i < 12; ++i) {
    auto& row = Element("Row", {0.0f, 0.0f}, {100.0f, 80.0f}, &content);
    auto& image = AddImage(row, Vector4(1.0f));
    auto& button = row.AddComponent<Button>();
    button.transition = Selectable::Transition::ColorTint;
    button.targetGraphic = &image;
    // Disabled looks like normal, so the dimming of a locked row can come only from its group's
    // alpha.
    button.colors.normalColor = button.colors.disabledColor = Vector4(kRow, 1.0f);
    button.colors.selectedColor = Vector4(kHighlight, 1.0f);
    auto& text = Element("Label", {20.0f, 0.0f}, {500.0f, 80.0f}, &row);
    auto& label = text.AddComponent<Label>();
    label.text = (i == 2 || i == 5 ? "Locked " : "Potion ") + std::to_string(i);
    label.fontSize = 42.0f;
    label.verticalAlignment = Label::VerticalAlignment::Middle;
    if (i == 2 || i == 5) {
      auto& group = row.AddComponent<CanvasGroup>();
      group.alpha = 0.25f;
      group.interactable = false;
    }
    rows.push_back(&row);
  }

  auto& slider = Element("Stamina", {1000.0f, 700.0f}, {700.0f, 60.0f});
  AddImage(slider, {0.4f, 0.4f, 0.4f, 1.0f});
  auto& bar = slider.AddComponent<Slider>();
  auto& fill = Element("Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, &slider);
  AddImage(fill, {0.0f, 0.8f, 0.0f, 1.0f});
  auto& handle = Element("Handle", {0.0f, 0.0f}, {24.0f, 0.0f}, &slider);
  auto& hrt = *handle.GetComponent<RectTransform>();
  hrt.pivot = {0.5f, 0.0f};
  AddImage(handle, {1.0f, 1.0f, 1.0f, 1.0f});
  bar.fillRect = fill.GetComponent<RectTransform>();
  bar.handleRect = &hrt;
  // The fill should reach 0.6 * 700 = 420 units, with the handle centred there by its pivot.
  bar.SetValue(0.6f);

  std::vector<GameObject*> marks;
  for (int i = 0; i < 2; ++i) {
    auto& box = Element("Toggle", {1000.0f + 150.0f * float(i), 540.0f}, {90.0f, 90.0f});
    AddImage(box, {0.3f, 0.3f, 0.3f, 1.0f});
    auto& toggle = box.AddComponent<Toggle>();
    auto& mark = Element("Mark", {15.0f, 15.0f}, {60.0f, 60.0f}, &box);
    toggle.graphic = &AddImage(mark, {1.0f, 1.0f, 0.0f, 1.0f});
    toggle.SetIsOn(i == 0);
    marks.push_back(&mark);
  }

  auto& ring = Element("Cast ring", {1000.0f, 150.0f}, {300.0f, 300.0f});
  auto& gauge = AddImage(ring, {1.0f, 0.5f, 0.0f, 1.0f});
  gauge.type = Image::Type::Filled;
  gauge.fillMethod = Image::FillMethod::Radial360;
  // A quarter of the circle, which the probes below expect in the top right quadrant alone.
  gauge.SetFillAmount(0.25f);

  // The pad moves the highlight down past the locked row; the wheel scrolls two rows away.
  rows[0]->GetComponent<Button>()->Select();
  Frame();
  // The first step goes from row 0 to row 1; the second passes row 2, whose group is not
  // interactable, and lands on row 3.
  events->Move(MoveDirection::Down);
  events->Move(MoveDirection::Down);
  ASSERT_EQ(events->currentSelectedGameObject(), rows[3]);
  // The scroll is sent to the content, while the ScrollRect sits on the list above it. Two steps
  // of 90 move the rows up by 180 units.
  events->Scroll(content, {0.0f, -2.0f});
  Frame();
  SaveShot("ui-list-widgets");
  auto shot = Shot();
  auto at = [&](Vector2 p) { return shot.At(int(p.x), int(p.y)); };

  const Rect view = ScreenRect(viewport);
  // Row i starts 10 + 90 * i units below the content's top. Row 1 spans 100 to 180, so after
  // scrolling by 180 its lower edge just meets the view's upper edge, hence GE and not GT.
  EXPECT_GE(ScreenRect(*rows[1]).y, view.y + view.height) << "scrolled out above";
  EXPECT_TRUE(ColorNear(at(Middle(ScreenRect(*rows[1]), 0.9f)), kBackdrop)) << "and clipped";
  EXPECT_TRUE(ColorNear(at(Middle(ScreenRect(*rows[2]), 0.9f)), kRow * 0.25f)) << "a locked row at a quarter";
  EXPECT_TRUE(ColorNear(at(Middle(ScreenRect(*rows[3]), 0.9f)), kHighlight)) << "the highlight";
  EXPECT_TRUE(ColorNear(at(Middle(ScreenRect(*rows[4]), 0.9f)), kRow));
  EXPECT_TRUE(Bright(shot, ScreenRect(*rows[4]))) << "its label";
  // Row 9 starts at 820 - 180 = 640, ten units under the bottom of the 630 high view.
  EXPECT_LT(ScreenRect(*rows[9]).y + ScreenRect(*rows[9]).height, view.y) << "below the view";
  EXPECT_TRUE(ColorNear(at(Middle(ScreenRect(*rows[9]), 0.9f)), kBackdrop)) << "and clipped";

  const Rect s = ScreenRect(slider);
  // The three probes lie at 210, 420 and 560 units: inside the fill, on the handle's centre, and
  // past both on the slider's own grey.
  EXPECT_TRUE(ColorNear(at({s.x + s.width * 0.3f, s.y + s.height * 0.5f}), {0.0f, 0.8f, 0.0f}));
  EXPECT_TRUE(ColorNear(at({s.x + s.width * 0.6f, s.y + s.height * 0.5f}), {1.0f, 1.0f, 1.0f})) << "the handle";
  EXPECT_TRUE(ColorNear(at({s.x + s.width * 0.8f, s.y + s.height * 0.5f}), {0.4f, 0.4f, 0.4f}));

  EXPECT_TRUE(ColorNear(at(Middle(ScreenRect(*marks[0]))), {1.0f, 1.0f, 0.0f})) << "on: marked";
  EXPECT_TRUE(ColorNear(at(Middle(ScreenRect(*marks[1]))), {0.3f, 0.3f, 0.3f})) << "off: no mark";

  const Rect g = ScreenRect(ring);
  EXPECT_TRUE(ColorNear(at({g.x + g.width * 0.75f, g.y + g.height * 0.75f}), {1.0f, 0.5f, 0.0f})) << "from twelve o'clock";
  for (Vector2 f : {Vector2(0.25f, 0.75f), Vector2(0.25f, 0.25f), Vector2(0.75f, 0.25f)})
    EXPECT_TRUE(ColorNear(at({g.x + g.width * f.x, g.y + g.height * f.y}), kBackdrop));
}

// A bar over an enemy follows it on the screen in both kinds of view and is not drawn while the
// enemy is behind the camera.
TEST_F(DesktopWorld, AWorldAnchoredBarFollowsItsTarget) {
  auto& enemy = Box("Enemy", {1.5f, -0.5f, 0.0f}, {0.8f, 0.2f, 0.2f, 1.0f});
  auto& bar = Element("HP Bar", {0.0f, 0.0f}, {150.0f, 24.0f});
  // Centred, so that the anchored point falls on the bar's middle, where the first probe looks.
  bar.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  AddImage(bar, {0.0f, 1.0f, 0.0f, 1.0f});
  auto& anchor = bar.AddComponent<WorldAnchor>();
  anchor.target = &enemy.transform();
  anchor.worldOffset = {0.0f, 0.9f, 0.0f};
  auto seenAt = [&](Vector3 world) {
    // Projects with the camera as it is now, so Frame must have run since the camera or enemy last
    // changed, or the probe and the picture disagree.
    Vector3 p = camera->WorldToScreenPoint(world);
    return Shot().At(int(p.x), int(p.y));
  };
  struct Step {
    Vector3 enemyAt;
    bool orthographic;
  };
  for (Step step : {Step{{1.5f, -0.5f, 0.0f}, false}, Step{{-2.0f, 0.3f, 4.0f}, false}, Step{{2.5f, 1.0f, 3.0f}, true}}) {
    SCOPED_TRACE(step.enemyAt.x);
    enemy.transform().SetPosition(step.enemyAt);
    camera->orthographic = step.orthographic;
    Frame();
    if (step.enemyAt.x == 1.5f) SaveShot("ui-world-anchor");
    EXPECT_TRUE(ColorNear(seenAt(step.enemyAt + anchor.worldOffset), {0.0f, 1.0f, 0.0f}));
    // A point 0.4 units higher must not be green, which shows that the bar sits at the offset and
    // does not merely cover the area.
    EXPECT_FALSE(ColorNear(seenAt(step.enemyAt + Vector3(0.0f, 0.9f + 0.4f, 0.0f)), {0.0f, 1.0f, 0.0f}));
  }
  camera->orthographic = false;
  enemy.transform().SetPosition({0.0f, 0.0f, -20.0f});
  Frame();
  EXPECT_FALSE(anchor.visible());
  auto shot = Shot();
  int green = 0;
  // The whole window is searched because a point behind a perspective camera can still project to
  // coordinates inside it. The enemy's own red, about (204, 51, 51), cannot pass the test for
  // green.
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < kHeight; ++y)
      if (auto c = shot.At(x, y); c[1] > 200 && c[0] < 50 && c[2] < 50) ++green;
  EXPECT_EQ(green, 0) << "behind the camera: no bar anywhere";
}
