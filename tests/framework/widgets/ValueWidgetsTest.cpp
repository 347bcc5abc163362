/*
 * Checks the widgets that show or change a value: number field, stepper, energy bar, help text,
 * text sizer and tabs. The tests build a widget in a MenuWorld and act on it through scripted
 * axes, clicks or direct calls, then compare its state and, where it has a change event, the list
 * of values announced. Several build the object inactive and switch it on only when its fields are
 * set, so that it starts up fully wired. Widgets that work over time or per frame are stepped with
 * Frame, one frame being 1/64 s.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/widgets/EnergyBar.h"
#include "framework/widgets/HelpText.h"
#include "framework/widgets/NumericInput.h"
#include "framework/input/OrvInput.h"
#include "framework/widgets/Stepper.h"
#include "framework/widgets/TabNavigation.h"
#include "framework/widgets/TextSizer.h"
#include "tests/support/framework/MenuFixture.h"

using namespace Orv::Common;
using namespace Orv::Engine;
using Orv::Testing::MenuWorld;

namespace {
// A number field with its arrow buttons and text field, set to 5 in the range 1 to 10, with an
// empty list of announced values at the start of a test.
struct NumberWorld : MenuWorld {
  // Declared before the buttons because members are initialised in this order and both buttons are
  // created as children of the field's object.
  NumericInput& field;
  Button& left;
  Button& right;
  std::vector<int> announced;
  Connection announcing;
  NumberWorld()
      : field(Add<NumericInput>("Number")), left(Add<Button>("Left", &field.gameObject())),
        right(Add<Button>("Right", &field.gameObject())) {
    input.DefineAction({OrvInputAction::UITABRIGHT, "UITabRight", 0.0f});
    input.DefineAction({OrvInputAction::UITABLEFT, "UITabLeft", 0.0f});
    // The field is inactive while its parts and the listener are attached, and is switched on
    // afterwards, so enabling it finds them in place.
    field.gameObject().SetActive(false);
    field.numInput = Add<InputField>("Field", &field.gameObject());
    field.leftButton = left;
    field.rightButton = right;
    announcing = field.OnValueChanged.Add([this](int v) { announced.push_back(v); });
    field.gameObject().SetActive(true);
    field.SetNum(5, 1, 10);
    // Drops whatever the set-up itself announced, so the tests see only their own changes.
    announced.clear();
  }
  std::string Shown() const { return field.numInput->text(); }
};
}  // namespace

TEST(NumericInput, HeldRightStepsAtOnceThenEveryFifthOfASecond) {
  NumberWorld w;
  w.script.SetAxis(OrvInputAction::HORIZONTAL, 1.0f);
  w.Frame();
  EXPECT_EQ(6, w.field.num);
  // These bring the press to 12 frames, 0.1875 s, still short of a fifth of a second.
  w.Frame(11);
  EXPECT_EQ(6, w.field.num);
  w.Frame();  // 13 frames of 1/64 s: 0.203 s
  EXPECT_EQ(7, w.field.num);
  EXPECT_EQ("7", w.Shown());
  EXPECT_EQ((std::vector<int>{6, 7}), w.announced);

  w.script.SetAxis(OrvInputAction::HORIZONTAL, 0.99f);  // not a full press
  // 20 frames are 0.3125 s, enough for a repeat if 0.99 counted as pressed.
  w.Frame(20);
  EXPECT_EQ(7, w.field.num);
  // The frames without a full press have ended the earlier one, so the step from 7 to 6 does not
  // wait for the repeat time.
  w.script.SetAxis(OrvInputAction::HORIZONTAL, -1.0f);
  w.Frame();
  EXPECT_EQ(6, w.field.num) << "a new press acts at once";
}

TEST(NumericInput, TabsStepByTenAndTypedValuesAreClamped) {
  NumberWorld w;
  // A tab step from 5 would give 15, which is clamped to the maximum of 10.
  w.script.Press(OrvInputAction::UITABRIGHT);
  w.Frame();
  EXPECT_EQ(10, w.field.num);
  EXPECT_EQ("10", w.Shown());
  EXPECT_TRUE(w.left.interactable);
  EXPECT_TRUE(w.right.interactable) << "at max the right button stays usable";

  struct Typed {
    const char* text;
    int num;
    const char* shown;
  };
  // The order of the rows matters: \"abc\" is no number, so the value stays at the 4 typed in the
  // row before it and the text is left as typed.
  for (Typed t : {Typed{"0", 1, "1"}, Typed{"-40", 1, "1"}, Typed{"99", 10, "10"}, Typed{"4", 4, "4"}, Typed{"abc", 4, "abc"}}) {
    SCOPED_TRACE(t.text);
    w.announced.clear();
    w.field.numInput->SetText(t.text);
    EXPECT_EQ(t.num, w.field.num);
    EXPECT_EQ(t.shown, w.Shown());
    // A clamped entry such as 99 has its text rewritten to 10, and that rewrite must not announce
    // a second time. The row for -40 announces 1 although the value was already 1.
    EXPECT_EQ((std::vector<int>{t.num}), w.announced) << "announced once, also for text that is no number";
  }
  w.field.numInput->SetText("1");
  EXPECT_FALSE(w.left.interactable) << "at min the left button is off";
}

TEST(NumericInput, ButtonsStepAndStoppedTimeRepeatsEveryFrame) {
  NumberWorld w;
  w.Frame();
  w.events.Click(w.right.gameObject());
  EXPECT_EQ(6, w.field.num);
  w.events.Click(w.left.gameObject());
  w.events.Click(w.left.gameObject());
  EXPECT_EQ(4, w.field.num);

  w.world.SetTimeScale(0.0f);
  w.script.SetAxis(OrvInputAction::HORIZONTAL, 1.0f);
  // With no game time passing, each of the three frames acts like a new press: 4 becomes 5, 6,
  // then 7. The hold on OrvButton differs, as it counts real time.
  w.Frame(3);
  EXPECT_EQ(7, w.field.num) << "the repeat timer never grows while the game is stopped";
  w.world.SetTimeScale(1.0f);
}

TEST(Stepper, ShowsTheChosenTextAndStaysInsideTheList) {
  MenuWorld w;
  auto& go = w.Element("Stepper");
  go.SetActive(false);  // fields are set before it is enabled, as a scene builds it
  auto& stepper = go.AddComponent<Stepper>();
  auto& slider = w.Add<Slider>("Slider", &go);
  slider.wholeNumbers = true;
  stepper.slider = slider;
  stepper.valueText = w.Add<Label>("Value", &go);
  go.SetActive(true);
  std::vector<int> announced;
  Connection listening = stepper.OnValueChanged.Add([&](int v) { announced.push_back(v); });

  // Index 5 lies past a list of two, so the last option, index 1, is chosen.
  stepper.SetValues({"Low", "High"}, 5);
  EXPECT_EQ("High", stepper.valueText->text);
  EXPECT_EQ(1, stepper.GetValue());
  announced.clear();
  // Already at the last index: the step does not wrap round to the first option, and listeners
  // hear nothing.
  stepper.DoUp();
  EXPECT_EQ(1, stepper.GetValue());
  EXPECT_TRUE(announced.empty()) << "past the last option nothing changes";
  stepper.DoDown();
  EXPECT_EQ("Low", stepper.valueText->text);
  EXPECT_EQ((std::vector<int>{0}), announced);

  stepper.SetValues({"A", "B", "C"}, -2);
  EXPECT_EQ("A", stepper.valueText->text) << "a bad stored index shows the first option";
  // An empty list has no option to clamp to, so the text is emptied rather than left at the
  // previous \"A\".
  stepper.SetValues({}, 0);
  EXPECT_EQ("", stepper.valueText->text);
}

TEST(Stepper, ArrowsAreIconButtonsThatStep) {
  MenuWorld w;
  w.UseKeyboard();
  auto& stepper = w.Add<Stepper>("Stepper");
  auto& slider = w.Add<Slider>("Slider", &stepper.gameObject());
  slider.wholeNumbers = true;
  stepper.slider = slider;
  // Builds an arrow whose label and sprite are filled in beforehand, so the test can tell whether
  // binding the stepper's command overwrote them. The reference returned is to the component on
  // the new object.
  auto arrow = [&](const char* name) -> OrvButton& {
    auto& go = w.Element(name, &stepper.gameObject());
    go.AddComponent<Button>();
    auto& orv = go.AddComponent<OrvButton>();
    orv.mainText = w.Add<Label>("Text", &go);
    orv.mainText->text = name;
    orv.iconImage = w.Add<Image>("Icon", &go);
    orv.iconImage->sprite = std::string("arrow-") + name;
    return orv;
  };
  stepper.down = &arrow("down");
  stepper.up = &arrow("up");
  stepper.SetValues({"Off", "Low", "High"}, 1);
  w.Frame();
  EXPECT_EQ("up", stepper.up->mainText->text) << "an icon command leaves the label";
  EXPECT_EQ("arrow-up", stepper.up->iconImage->sprite);
  // From index 1 the click goes up to 2, and the two clicks on the other arrow go down through 1
  // to 0.
  w.events.Click(stepper.up->gameObject());
  EXPECT_EQ(2, stepper.GetValue());
  w.events.Click(stepper.down->gameObject());
  w.events.Click(stepper.down->gameObject());
  EXPECT_EQ(0, stepper.GetValue());

  // The stepper itself is not what gets selected: the selection lands on its slider.
  stepper.SelectStepper();
  EXPECT_EQ(&slider.gameObject(), w.Selected());
  EXPECT_EQ(Selectable::State::Selected, slider.state());
}

// Only the side along the direction is scaled: Down gives 200 * 0.5 = 100 high and keeps the width
// of 10, Right gives 200 * 0.25 = 50 wide and keeps the height of 30.
TEST(EnergyBar, StretchesTheBarAlongItsDirection) {
  struct Case {
    EnergyBarDirection direction;
    Vector2 frame;
    float value;
    Vector2 bar;
  };
  for (Case c : {Case{EnergyBarDirection::Down, {40.0f, 200.0f}, 0.5f, {10.0f, 100.0f}},
                 Case{EnergyBarDirection::Right, {200.0f, 30.0f}, 0.25f, {50.0f, 30.0f}}}) {
    MenuWorld w;
    auto& frame = w.Element("Frame");
    frame.GetComponent<RectTransform>()->sizeDelta = c.frame;
    auto& bar = *w.Element("Bar", &frame).GetComponent<RectTransform>();
    bar.sizeDelta = {10.0f, 30.0f};
    auto& gauge = frame.AddComponent<EnergyBar>();
    gauge.direction = c.direction;
    gauge.bar = bar;
    frame.GetComponent<RectTransform>()->sizeDelta = {999.0f, 999.0f};  // the size is captured once
    // If the frame were measured again here, the Down case would come out at 999 * 0.5 = 499.5
    // instead of 100.
    gauge.SetValue(c.value);
    EXPECT_EQ(c.bar, bar.rect().size());
  }
}

TEST(HelpText, ShowsTheDescriptionOfTheHighlightedCommandButton) {
  MenuWorld w;
  w.UseKeyboard();
  auto& help = w.Add<Label>("Help");
  help.gameObject().AddComponent<HelpText>();
  auto& list = w.List("List");
  list.AddButton("Potion", "Heals 50 HP.", [] {}, {});
  auto& plain = w.Add<Button>("Plain");
  auto& toggle = w.Add<Toggle>("Toggle");

  list.SelectFirstButton();
  w.Frame();
  EXPECT_EQ("Heals 50 HP.", help.text);
  // The list type is spelled out because &plain and &toggle have different pointer types, from
  // which no common element type can be deduced.
  for (Selectable* other : std::initializer_list<Selectable*>{&plain, &toggle}) {
    // Going back to the command button fills the help text again; otherwise the second round would
    // find it empty from the first and prove nothing.
    list.SelectFirstButton();
    w.Frame();
    other->Select();
    w.Frame();
    EXPECT_EQ("", help.text);
  }
}

TEST(TextSizer, FitsItsRectangleToTheTextOnlyOnceArmed) {
  MenuWorld w;
  auto& box = w.Element("Box");
  auto& rect = *box.GetComponent<RectTransform>();
  rect.sizeDelta = {50.0f, 50.0f};
  auto& label = w.Add<Label>("Text", &box);
  label.fontSize = 20.0f;
  label.text = "Hello";  // the default measure: 10 per character, lines 24 high
  auto& sizer = box.AddComponent<TextSizer>();
  sizer.Text = label;
  sizer.Padding = {4.0f, 2.0f};
  w.Frame();
  EXPECT_EQ(Vector2(50.0f, 50.0f), rect.rect().size()) << "not armed yet";

  // Refresh arms the sizer, and the next frame does the fitting. On one line \"Hello\" measures 50
  // by 24, so the padding makes the box 54 by 26.
  sizer.Refresh();
  w.Frame();
  Vector2 fitted = rect.rect().size();
  Vector2 preferred = label.GetPreferredValues(sizer.MaxX(), sizer.MaxY());
  EXPECT_EQ(preferred + Vector2(4.0f, 2.0f), fitted);
  EXPECT_EQ(fitted, label.GetComponent<RectTransform>()->rect().size());

  // The text is wider than 30, so the width stops there and the padding of 4 is added after the
  // limit, giving 34: MaxSize bounds the text, not the box.
  sizer.MaxSize = {30.0f, 1000.0f};
  sizer.Refresh();
  w.Frame();
  EXPECT_EQ(34.0f, rect.rect().width) << "clamped to the maximum, then padded";
}

TEST(TabNavigation, AnnouncesTheFirstTabThenEveryClickedOne) {
  MenuWorld w;
  auto& navObject = w.Element("Tabs");
  // Inactive until both tabs are in nav.buttons, so the navigation starts with a full list and can
  // announce its first entry.
  navObject.SetActive(false);
  auto& nav = navObject.AddComponent<TabNavigation>();
  std::vector<std::string> heard;
  Connection listening = nav.OnTabChanged.Add([&](const std::string& v) { heard.push_back(v); });
  for (const char* value : {"items", "keys"}) {
    auto& go = w.Element(value, &navObject);
    go.AddComponent<Button>();
    auto& tab = go.AddComponent<TabButton>();
    tab.value = value;
    nav.buttons.emplace_back(tab);
  }
  navObject.SetActive(true);
  w.Frame();
  EXPECT_EQ((std::vector<std::string>{"items"}), heard);
  w.events.Click(navObject.transform().GetChild(1)->gameObject());
  EXPECT_EQ((std::vector<std::string>{"items", "keys"}), heard);
  // No button carries this value, yet it is announced: Select does not require a matching tab.
  nav.Select("gear");
  EXPECT_EQ("gear", heard.back());

  // A tab going away takes only its own listener off its button.
  GameObject& keys = navObject.transform().GetChild(1)->gameObject();
  int others = 0;
  Connection other = keys.GetComponent<Button>()->onClick.Add([&] { ++others; });
  Destroy(keys.GetComponent<TabButton>());
  // The frame lets the destruction take effect before the click, which then reaches the button's
  // other listener but no longer changes the tab.
  w.Frame();
  w.events.Click(keys);
  EXPECT_EQ(1, others);
  EXPECT_EQ("gear", heard.back());

  auto& empty = w.Add<TabNavigation>("NoTabs");
  (void)empty;
  // The capture starts after the widget is created and still sees the error, because a navigation
  // without tabs reports it during the frame.
  Log::Capture log;
  w.Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NoTabs"));
}
