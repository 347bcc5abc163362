/*
 * Drives the interface without a screen: a UIWorld supplies a canvas, an event system and scripted
 * input, and each test adds elements, sends pointer, submit or move events and reads the result.
 * Events go in either through direct calls on the event system or through input actions that it
 * reads during a frame. The selected object links the two, as it receives submit, cancel and
 * direction moves. Results are read from callbacks, selectable states and a journal that records
 * the order of events. Later tests check text counting, anchor placement, screen mapping,
 * scrolling and the lifetime of the current event system.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/display/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "tests/support/engine/ui/UIFixture.h"

using namespace Orv::Engine;
using Orv::Testing::UIWorld;

namespace {
// Writes every interface event it gets into a journal.
struct Spy : Component, ISelectHandler, IDeselectHandler, IPointerEnterHandler, IPointerExitHandler,
             IPointerDownHandler, ICancelHandler {
  explicit Spy(std::vector<std::string>* j) : journal(j) {}
  // Not owned. The spies of one test share a list, so it shows the order of events across objects,
  // not just within one.
  std::vector<std::string>* journal;
  void Note(const std::string& what) { journal->push_back(name() + "." + what); }
  void OnSelect(BaseEventData&) override { Note("Select"); }
  void OnDeselect(BaseEventData&) override { Note("Deselect"); }
  void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(PointerEventData&) override { Note("Exit"); }
  // The button's number is part of the entry, so a right press reads as Down1.
  void OnPointerDown(PointerEventData& e) override { Note("Down" + std::to_string(int(e.button))); }
  void OnCancel(BaseEventData&) override { Note("Cancel"); }
};
}  // namespace

TEST(UI, ClickReachesTheButtonUnderThePointerWithThePrimaryButtonOnly) {
  UIWorld ui;
  auto& ok = ui.Add<Button>("OK");
  auto& label = ui.Add<Label>("Caption", &ok.gameObject());
  int clicks = 0;
  Connection listening = ok.onClick.Add([&] { ++clicks; });

  // The click is sent to the child, climbs to the button, and it is the button that becomes
  // selected.
  ui.events.Click(label.gameObject());  // the label is part of the button
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.events.currentSelectedGameObject(), &ok.gameObject()) << "a press selects";
  ui.events.Click(ok.gameObject(), PointerButton::Right);
  EXPECT_EQ(clicks, 1);

  // Pressed on the button, released elsewhere: no click.
  auto& elsewhere = ui.Element("Elsewhere");
  // The press and the release must land on the same button to count, so moving away in between
  // drops the click.
  ui.events.PointerDown(ok.gameObject());
  ui.events.MovePointer(&elsewhere);
  ui.events.PointerUp();
  EXPECT_EQ(clicks, 1);

  // The group sits on the canvas object, above the button, so its lock is inherited. Both routes
  // to onClick are tried, the pointer and the submit.
  auto& group = ui.canvasObject.AddComponent<CanvasGroup>();
  group.interactable = false;
  ui.events.Click(ok.gameObject());
  ui.events.Submit();
  EXPECT_EQ(clicks, 1) << "a locked canvas group stops clicks and submits";
  EXPECT_EQ(ok.state(), Selectable::State::Disabled);
  group.interactable = true;
  // Submit acts on the selected object, so the selection is set again here rather than relying on
  // what the lock left behind.
  ui.events.SetSelectedGameObject(&ok.gameObject());
  ui.events.Submit();
  EXPECT_EQ(clicks, 2);
}

TEST(UI, SubmitFromInputReachesTheSelectedButton) {
  UIWorld ui;
  ui.input.DefineAction({2, "UISubmit", 0.0f});
  // The event system looks its action up by name, so this must match the name defined above.
  ui.events.submitAction = "UISubmit";
  auto& a = ui.Add<Button>("A");
  auto& b = ui.Add<Button>("B");
  int ca = 0, cb = 0;
  Connection listening = a.onClick.Add([&] { ++ca; });
  Connection listening2 = b.onClick.Add([&] { ++cb; });
  b.Select();
  ui.script.Press("UISubmit");
  ui.Frame();
  EXPECT_EQ(ca, 0);
  EXPECT_EQ(cb, 1);
  // No new press is scripted for this frame, so a second submit would mean the old press was read
  // twice.
  ui.Frame();
  EXPECT_EQ(cb, 1) << "one press, one submit";
}

TEST(UI, SelectionEventsInOrderAndNavigationSkipsLockedNeighbours) {
  UIWorld ui;
  std::vector<std::string> j;
  auto& a = ui.Add<Selectable>("A");
  auto& b = ui.Add<Selectable>("B");
  auto& c = ui.Add<Selectable>("C");
  // The spy sits beside the Selectable on the same object, and both handle the event: the journal
  // fills while the selectable's state changes too.
  for (auto* s : {&a, &b, &c}) s->gameObject().AddComponent<Spy>(&j);
  a.selectOnDown = &b;
  b.selectOnDown = &c;
  b.selectOnUp = &a;

  a.Select();
  // Selecting what is already selected sends no event, so the journal holds a single A.Select.
  a.Select();
  ui.events.Move(MoveDirection::Down);
  // The old object is told it lost the selection before the new one is told it gained it.
  EXPECT_EQ((std::vector<std::string>{"A.Select", "A.Deselect", "B.Select"}), j);
  EXPECT_EQ(a.state(), Selectable::State::Normal);
  EXPECT_EQ(b.state(), Selectable::State::Selected);

  // B's set neighbour below is now locked, and C has no further neighbour set, so the selection
  // stays on B.
  c.interactable = false;
  ui.events.Move(MoveDirection::Down);
  EXPECT_EQ(ui.events.currentSelectedGameObject(), &b.gameObject());
  ui.events.Move(MoveDirection::Left);
  EXPECT_EQ(ui.events.currentSelectedGameObject(), &b.gameObject()) << "no neighbour there";

  j.clear();
  ui.events.Cancel();
  EXPECT_EQ((std::vector<std::string>{"B.Cancel"}), j);
}

TEST(UI, HeldDirectionRepeatsOnRealTime) {
  UIWorld ui;
  ui.input.DefineAction({17, "UIVertical", 0.0f});
  ui.events.verticalAction = "UIVertical";
  std::vector<Selectable*> rows;
  for (int i = 0; i < 12; ++i) rows.push_back(&ui.Add<Selectable>("Row" + std::to_string(i)));
  // The last row gets no link down; the loop stops one short so that rows[i + 1] stays in range.
  for (int i = 0; i + 1 < 12; ++i) rows[i]->selectOnDown = rows[i + 1];
  rows[0]->Select();
  // Game time stands still, so the repeat below can only come from real time.
  ui.world.SetTimeScale(0.0f);
  // The axis is set by the action's number, 17, and a negative value on it means down.
  ui.script.SetAxis(17, -1.0f);
  // The first frame with the axis held moves at once, from row 0 to row 1.
  ui.Frame();
  EXPECT_EQ(ui.events.currentSelectedGameObject(), &rows[1]->gameObject());
  ui.Frame(31);  // 0.5 s in: the first repeat is due on the next frame
  EXPECT_EQ(ui.events.currentSelectedGameObject(), &rows[1]->gameObject());
  // This is the 32nd frame after the first move, and at 1/64 s a frame that is exactly 0.5 s.
  ui.Frame(1);
  EXPECT_EQ(ui.events.currentSelectedGameObject(), &rows[2]->gameObject());
  // One frame at rest ends the hold, so the next push counts as a fresh one and moves at once
  // instead of waiting for a repeat.
  ui.script.SetAxis(17, 0.0f);
  ui.Frame();
  ui.script.SetAxis(17, -1.0f);
  ui.Frame();
  EXPECT_EQ(ui.events.currentSelectedGameObject(), &rows[3]->gameObject());
}

TEST(UI, PointerEnterExitAndPressOnNothingClearsTheSelection) {
  UIWorld ui;
  std::vector<std::string> j;
  auto& a = ui.Add<Button>("A");
  auto& b = ui.Add<Button>("B");
  a.gameObject().AddComponent<Spy>(&j);
  b.gameObject().AddComponent<Spy>(&j);
  ui.events.MovePointer(&a.gameObject());
  ui.events.MovePointer(&b.gameObject());
  // Moving onto the element already under the pointer sends nothing, so B.Enter appears once.
  ui.events.MovePointer(&b.gameObject());
  EXPECT_EQ((std::vector<std::string>{"A.Enter", "A.Exit", "B.Enter"}), j);
  EXPECT_EQ(b.state(), Selectable::State::Highlighted);

  a.Select();
  j.clear();
  // A press also moves the pointer to its target, so B is left first, and only then does the press
  // on nothing selectable clear A.
  ui.events.PointerDown(ui.Element("Background"));
  ui.events.PointerUp();
  EXPECT_EQ(ui.events.currentSelectedGameObject(), nullptr);
  EXPECT_EQ((std::vector<std::string>{"B.Exit", "A.Deselect"}), j);

  j.clear();
  // The pointer was over the background, so B is entered before it is pressed.
  ui.events.PointerDown(b.gameObject(), PointerButton::Right);
  ui.events.PointerUp(PointerButton::Right);
  EXPECT_EQ((std::vector<std::string>{"B.Enter", "B.Down1"}), j);
  EXPECT_EQ(ui.events.currentSelectedGameObject(), nullptr) << "only the primary button selects";
}

TEST(UI, TogglesInAGroupKeepOneOn) {
  UIWorld ui;
  auto& group = ui.Add<ToggleGroup>("Group");
  auto& a = ui.Add<Toggle>("A", &group.gameObject());
  auto& b = ui.Add<Toggle>("B", &group.gameObject());
  std::vector<std::string> changes;
  Connection listening = a.onValueChanged.Add([&](bool v) { changes.push_back(std::string("A") + (v ? "1" : "0")); });
  Connection listening2 = b.onValueChanged.Add([&](bool v) { changes.push_back(std::string("B") + (v ? "1" : "0")); });
  // The toggles join after the listeners are attached, and joining reports no change: the first
  // entry is A1.
  a.SetGroup(&group);
  b.SetGroup(&group);
  a.SetIsOn(true);
  // Turning B on makes the group turn A off, and A0 is reported before B1.
  ui.events.Click(b.gameObject());
  EXPECT_FALSE(a.isOn());
  EXPECT_TRUE(b.isOn());
  ui.events.Click(b.gameObject());
  EXPECT_TRUE(b.isOn()) << "the last one on stays on";
  EXPECT_EQ((std::vector<std::string>{"A1", "A0", "B1"}), changes);
  // This may turn off the last toggle, which a click may not. It reports B going off, the fourth
  // change; the silent set after it adds none.
  group.SetAllTogglesOff();
  EXPECT_FALSE(group.AnyTogglesOn());
  b.SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes.size(), 4u);
}

TEST(UI, SliderAndInputFieldKeepTheirValuesValid) {
  UIWorld ui;
  auto& s = ui.Add<Slider>("Slider");
  s.wholeNumbers = true;
  s.SetRange(0.0f, 4.0f);
  std::vector<float> seen;
  Connection listening = s.onValueChanged.Add([&](float v) { seen.push_back(v); });
  // 2.6 rounds to 3, and 9 is held at the maximum 4. The second 9 changes nothing and is not
  // reported.
  s.SetValue(2.6f);
  s.SetValue(9.0f);
  s.SetValue(9.0f);
  // Narrowing the range pulls the value from 4 to 1 and reports it.
  s.SetRange(0.0f, 1.0f);
  s.Select();
  // On a selected slider a sideways move changes the value, here by one whole step from 1 to 0.
  ui.events.Move(MoveDirection::Left);
  EXPECT_EQ((std::vector<float>{3.0f, 4.0f, 1.0f, 0.0f}), seen);

  auto& field = ui.Add<InputField>("Field");
  field.characterLimit = 3;
  std::vector<std::string> texts;
  Connection listening2 = field.onValueChanged.Add([&](const std::string& t) { texts.push_back(t); });
  // The line break is dropped from this field's text, which leaves 12.
  field.SetText("1\n2");
  field.Type("9");  // not focused yet
  field.Select();
  // Two characters are held already, so only é fits under the limit of 3. It is two bytes in
  // UTF-8, so the limit counts characters, not bytes.
  field.Type("é4");
  field.Backspace();
  EXPECT_EQ((std::vector<std::string>{"12", "12é", "12"}), texts) << "the limit cut the 4";
  EXPECT_EQ(field.text(), "12") << "a backspace takes a whole character";
}

TEST(UI, RichTextCountsWhatALabelShows) {
  struct Case {
    const char* text;
    const char* shown;
    int visible;
  };
  // The visible count includes spaces and line breaks, so UP, a break and LEFT make 7. Unknown or
  // unfinished tags are shown as text and counted in full. The last letter of caf\xC3\xA9 is two
  // bytes but one character.
  const Case cases[] = {
      {"plain", "plain", 5},
      {"<color=#fdc925>Gold</color> bar", "Gold bar", 8},
      {"<align=center>UP\n<align=left>LEFT<line-height=0>", "UP\nLEFT", 7},
      {"<size=80%>x</size><#ff0000>y", "xy", 2},
      {"a < b and <unknown> stays", "a < b and <unknown> stays", 25},
      {"<noparse><b></noparse>!", "<b>!", 4},
      {"caf\xC3\xA9", "caf\xC3\xA9", 4},
      {"<b", "<b", 2},
      {"<>", "<>", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RichText::Strip(c.text), c.shown) << c.text;
    EXPECT_EQ(RichText::VisibleLength(c.text), c.visible) << c.text;
  }
  UIWorld ui;
  auto& label = ui.Add<Label>("L");
  label.text = "<color=#fdc925>Hi</color> there";
  label.maxVisibleCharacters = 4;
  // The count is of the whole shown text, Hi there, and the limit of 4 shortens only VisibleText.
  EXPECT_EQ(label.VisibleCharacterCount(), 8);
  EXPECT_EQ(label.VisibleText(), "Hi t");
  label.richText = false;
  // As plain text the tags count as well: 15 + 2 + 8 + 6 = 31.
  EXPECT_EQ(label.VisibleCharacterCount(), 31);
}

TEST(UI, RectTransformPlacesByAnchors) {
  UIWorld ui;
  ui.canvas.referenceSize = {800.0f, 600.0f};
  // Run again by hand so that the canvas takes the new reference size before anything is placed on
  // it.
  ui.canvas.Awake();
  auto& panel = *ui.Element("Panel").GetComponent<RectTransform>();
  panel.anchorMin = {0.0f, 0.0f};
  panel.anchorMax = {1.0f, 1.0f};
  // With stretched anchors sizeDelta is added to the anchored span, so the width is 800 - 100 =
  // 700.
  panel.sizeDelta = {-100.0f, 0.0f};
  EXPECT_EQ(panel.rect().width, 700.0f);
  EXPECT_EQ(panel.rect().height, 600.0f);
  auto& bar = *ui.Element("Bar", &panel.gameObject()).GetComponent<RectTransform>();
  bar.anchorMin = bar.anchorMax = {0.0f, 1.0f};
  bar.pivot = {0.0f, 1.0f};
  bar.SetAnchoredPosition({10.0f, -20.0f});
  // The panel reaches from -350 to 350 and from -300 to 300 around its centre. Its top left corner
  // is (-350, 300), and the offset (10, -20) makes (-340, 280).
  EXPECT_EQ(bar.transform().localPosition(), Vector3(-340.0f, 280.0f, 0.0f));
  EXPECT_EQ(bar.anchoredPosition(), Vector2(10.0f, -20.0f));
  bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50.0f);
  EXPECT_EQ(bar.rect().width, 50.0f);
  bar.anchorMax = {1.0f, 1.0f};
  bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50.0f);
  // The anchors now span the panel's 700, so a width of 50 needs a sizeDelta of 50 - 700.
  EXPECT_EQ(bar.sizeDelta.x, -650.0f);
  EXPECT_EQ(bar.rect().width, 50.0f);
}

TEST(UI, ScreenPointsMapOntoTheCanvasTheyCover) {
  UIWorld ui;
  ui.canvas.referenceSize = {800.0f, 600.0f};
  ui.canvas.Awake();
  Display::Current().SetResolution(1600, 900, FullScreenMode::Windowed);
  auto& root = *ui.canvas.rectTransform();
  auto& panel = *ui.Element("Panel").GetComponent<RectTransform>();
  panel.transform().SetLocalPosition({100.0f, 50.0f, 0.0f});
  panel.transform().SetLocalScale({2.0f, 2.0f, 1.0f});

  // Each axis scales on its own: 1600 x 900 pixels cover 800 x 600 canvas units.
  EXPECT_EQ(root.ScreenPointToLocalPoint({800.0f, 450.0f}), Vector2(0.0f, 0.0f));
  EXPECT_EQ(root.ScreenPointToLocalPoint({0.0f, 0.0f}), Vector2(-400.0f, -300.0f));
  EXPECT_EQ(root.ScreenPointToLocalPoint({1600.0f, 900.0f}), Vector2(400.0f, 300.0f));
  // The pixel is (100, 100) from the canvas centre. Taking off the panel's position leaves (0,
  // 50), and its scale of 2 halves that to (0, 25).
  EXPECT_EQ(panel.ScreenPointToLocalPoint({1000.0f, 600.0f}), Vector2(0.0f, 25.0f)) << "(200, 100) on the canvas";

  // A camera canvas covers its camera's target; without a live camera, the display.
  auto& eye = GameObject::Create("UICamera");
  auto& camera = eye.AddComponent<Camera>();
  RenderTexture target;
  target.width = 400;
  target.height = 300;
  camera.targetTexture = &target;
  ui.canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  ui.canvas.worldCamera = &eye;
  EXPECT_EQ(ui.canvas.ScreenSize(), Vector2(400.0f, 300.0f));
  // The same pixel is now the top right corner of the 400 x 300 target, while the canvas keeps its
  // 800 x 600 units.
  EXPECT_EQ(root.ScreenPointToLocalPoint({400.0f, 300.0f}), Vector2(400.0f, 300.0f));
  eye.SetActive(false);
  EXPECT_EQ(ui.canvas.ScreenSize(), Vector2(1600.0f, 900.0f));

  ui.canvas.renderMode = Canvas::RenderMode::WorldSpace;
  // The result is optional: a world space canvas covers no screen area, so there is no point to
  // return.
  EXPECT_FALSE(root.ScreenPointToLocalPoint({1.0f, 1.0f}));
  auto& loose = GameObject::Create("Loose").AddComponent<RectTransform>();
  EXPECT_FALSE(loose.ScreenPointToLocalPoint({1.0f, 1.0f})) << "under no canvas";
}

TEST(UI, ImageFillStaysInRangeAndScrollStaysInTheViewport) {
  UIWorld ui;
  auto& img = ui.Add<Image>("Ring");
  img.SetFillAmount(1.5f);
  EXPECT_EQ(img.fillAmount(), 1.0f);
  // NaN fails every ordered comparison and can slip through a plain clamp, so it has its own
  // check: it must end as 0.
  img.SetFillAmount(std::nanf(""));
  EXPECT_EQ(img.fillAmount(), 0.0f);

  auto& scroll = ui.Add<ScrollRect>("Scroll");
  auto& view = *ui.Element("View", &scroll.gameObject()).GetComponent<RectTransform>();
  auto& content = *ui.Element("Content", &view.gameObject()).GetComponent<RectTransform>();
  view.sizeDelta = {100.0f, 300.0f};
  content.sizeDelta = {100.0f, 1000.0f};
  scroll.viewport = &view;
  scroll.content = &content;
  scroll.scrollSensitivity = 100.0f;
  // Sent to the content, the scroll climbs two levels to the ScrollRect. Three notches at a
  // sensitivity of 100 move the content up by 300.
  ui.events.Scroll(content.gameObject(), {0.0f, -3.0f});
  EXPECT_EQ(content.transform().localPosition().y, 300.0f);
  // The content is 1000 high in a view of 300, so 700 is the furthest it goes, though 1300 was
  // asked for.
  ui.events.Scroll(content.gameObject(), {0.0f, -10.0f});
  EXPECT_EQ(content.transform().localPosition().y, 700.0f);
  ui.events.Scroll(content.gameObject(), {0.0f, 10.0f});
  EXPECT_EQ(content.transform().localPosition().y, 0.0f);
}

TEST(UI, CurrentEventSystemGoesWithItsObject) {
  // A bare World is used because UIWorld brings its own event system, and current must start out
  // null here.
  World world;
  EXPECT_EQ(EventSystem::current(), nullptr);
  auto& go = GameObject::Create("ES");
  auto& es = go.AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), &es);
  go.SetActive(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  // Made current again first, so that the last check tests destruction and not the earlier
  // switching off.
  go.SetActive(true);
  Destroy(&go);
  // Carries out the pending destruction without running a frame.
  world.FlushDestroyed();
  EXPECT_EQ(EventSystem::current(), nullptr);
}
