/*
 * Checks what selectables write to their graphics: the tint of a button's image, the visibility of
 * a toggle's mark, and the anchors of a slider's fill and handle. Each test builds its widgets in
 * a UIWorld, changes state through pointer events or setters, and runs a frame before reading the
 * result, because the visuals are expected to be up to date after a frame. State carries over from
 * step to step within a test, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "tests/support/engine/ui/UIFixture.h"

using namespace Orv::Engine;
using Orv::Testing::UIWorld;

// A colour-tinted row shows its state's colour on its image, whatever the image's own colour.
TEST(SelectableLook, AColourTintFollowsTheRowsState) {
  UIWorld ui;
  auto& row = ui.Add<Button>("Row");
  auto& image = row.gameObject().AddComponent<Image>();
  // Differs from the state colours set below, so a tint written into color instead of tint would
  // show up.
  image.color = {0.2f, 0.4f, 0.6f, 1.0f};
  row.transition = Selectable::Transition::ColorTint;
  row.targetGraphic = &image;
  row.colors.highlightedColor = {1.0f, 1.0f, 0.0f, 1.0f};
  row.colors.selectedColor = {0.0f, 1.0f, 0.0f, 1.0f};
  row.colors.pressedColor = {1.0f, 0.0f, 0.0f, 1.0f};
  row.colors.disabledColor = {1.0f, 1.0f, 1.0f, 0.25f};
  auto& group = row.gameObject().AddComponent<CanvasGroup>();
  struct Step {
    const char* what;
    std::function<void()> act;
    Vector4 want;
  };
  // The steps build on each other. The pointer stays over the row from the second step on, so the
  // selected colour after the release shows that selection outranks hovering. Locking the group
  // outranks both, and unlocking brings back the selected colour because the selection was kept.
  // The wanted colours are copied when this list is built, so the row's colours have to be set
  // before it.
  for (const Step& s : {Step{"normal", [] {}, row.colors.normalColor},
                        Step{"pointer over it", [&] { ui.events.MovePointer(&row.gameObject()); },
                             row.colors.highlightedColor},
                        Step{"pressed", [&] { ui.events.PointerDown(row.gameObject()); }, row.colors.pressedColor},
                        Step{"released, selected", [&] { ui.events.PointerUp(); }, row.colors.selectedColor},
                        Step{"its group locked", [&] { group.interactable = false; }, row.colors.disabledColor},
                        Step{"unlocked", [&] { group.interactable = true; }, row.colors.selectedColor},
                        Step{"not interactable", [&] { row.interactable = false; }, row.colors.disabledColor}}) {
    SCOPED_TRACE(s.what);
    s.act();
    ui.Frame();
    EXPECT_EQ(image.tint, s.want);
    EXPECT_EQ(image.color, Vector4(0.2f, 0.4f, 0.6f, 1.0f)) << "its own colour stays";
  }
  row.transition = Selectable::Transition::None;
  // An interactable, still selected row would be tinted green, so the white set by hand next
  // survives only if nothing is written.
  row.interactable = true;
  image.tint = Vector4(1.0f);
  ui.Frame();
  EXPECT_EQ(image.tint, Vector4(1.0f)) << "without the transition nothing is written";
}

// A toggle's mark shows exactly while it is on, also when its group switches it off.
TEST(SelectableLook, AToggleShowsItsMarkWhileOn) {
  UIWorld ui;
  auto& groupObject = ui.Element("Tabs");
  auto& group = groupObject.AddComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  for (const char* name : {"Items", "Weapons"}) {
    auto& t = ui.Add<Toggle>(name, &groupObject);
    t.graphic = &ui.Add<Image>("Mark", &t.gameObject());
    t.SetGroup(&group);
    tabs.push_back(&t);
  }
  ui.Frame();
  EXPECT_FALSE(tabs[0]->graphic->enabled());
  tabs[0]->SetIsOn(true);
  ui.Frame();
  EXPECT_TRUE(tabs[0]->graphic->enabled());
  // Only the second toggle is touched here. The group has to switch the first one off, and its
  // mark must follow.
  tabs[1]->SetIsOn(true);
  ui.Frame();
  EXPECT_FALSE(tabs[0]->graphic->enabled());
  EXPECT_TRUE(tabs[1]->graphic->enabled());
}

// A slider's fill spans its area from the start to the value and the handle stands at the value,
// in each direction; the anchored positions the scene gave them stay.
TEST(SelectableLook, ASliderSpansItsFillAndPlacesItsHandle) {
  UIWorld ui;
  auto& slider = ui.Add<Slider>("Stamina");
  slider.GetComponent<RectTransform>()->sizeDelta = {400.0f, 40.0f};
  auto& fill = *ui.Element("Fill", &slider.gameObject()).GetComponent<RectTransform>();
  auto& handle = *ui.Element("Handle", &slider.gameObject()).GetComponent<RectTransform>();
  // With no size of its own, the fill is exactly as large as the area between its anchors, which
  // the width checks at the end rely on.
  fill.sizeDelta = {0.0f, 0.0f};
  handle.sizeDelta = {20.0f, 0.0f};
  handle.SetAnchoredPosition({0.0f, 3.0f});
  slider.fillRect = &fill;
  slider.handleRect = &handle;
  slider.SetRange(0.0f, 200.0f);
  slider.SetValue(50.0f);
  using D = Slider::Direction;
  struct Case {
    D direction;
    Vector2 fillMin, fillMax, handleAt;
  };
  // A value of 50 in 0 to 200 is a fraction of 0.25. The two reversed directions measure it from
  // the far end, so their fill starts at 1 - 0.25 = 0.75 and the handle stands there too.
  for (Case c : {Case{D::LeftToRight, {0.0f, 0.0f}, {0.25f, 1.0f}, {0.25f, 0.0f}},
                 Case{D::RightToLeft, {0.75f, 0.0f}, {1.0f, 1.0f}, {0.75f, 0.0f}},
                 Case{D::BottomToTop, {0.0f, 0.0f}, {1.0f, 0.25f}, {0.0f, 0.25f}},
                 Case{D::TopToBottom, {0.0f, 0.75f}, {1.0f, 1.0f}, {0.0f, 0.75f}}}) {
    SCOPED_TRACE(int(c.direction));
    slider.direction = c.direction;
    ui.Frame();
    EXPECT_EQ(fill.anchorMin, c.fillMin);
    EXPECT_EQ(fill.anchorMax, c.fillMax);
    // Relies on the two horizontal directions coming first in the enum. The handle's anchors are
    // compared along the sliding axis alone; the other component of handleAt is not checked.
    const int along = c.direction <= D::RightToLeft ? 0 : 1;
    EXPECT_EQ(handle.anchorMin[along], c.handleAt[along]);
    EXPECT_EQ(handle.anchorMin[along], handle.anchorMax[along]);
    EXPECT_EQ(handle.anchoredPosition(), Vector2(0.0f, 3.0f));
  }
  slider.direction = D::LeftToRight;
  slider.SetValue(200.0f);
  ui.Frame();
  EXPECT_EQ(fill.rect().width, 400.0f) << "full";
  // With minimum and maximum equal, the fraction would be 0 / 0. The fill must come out at width
  // 0, not NaN, which would fail the comparison.
  slider.SetRange(0.0f, 0.0f);
  ui.Frame();
  EXPECT_EQ(fill.rect().width, 0.0f) << "an empty range shows nothing filled";
}
