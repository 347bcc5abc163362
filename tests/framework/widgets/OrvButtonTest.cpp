/*
 * Checks how the button and toggle widgets bind a command, show it and run it, by driving a
 * simulated input world. A test puts the widgets on elements of a GameInputWorld, binds a command
 * with SetupButton, then sends pointer, submit or shortcut input. Clicks and submits are checked
 * at once, while holds and shortcuts need frames of 1/64 s to be stepped. Counted supplies
 * commands that count their runs and selections, and the world's clicks and moves count the
 * sounds, so one input can be checked for both effects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/widgets/OrvButton.h"
#include "framework/widgets/OrvToggle.h"
#include "tests/support/framework/GameInputFixture.h"

using namespace Orv::Common;
using namespace Orv::Engine;
using Orv::Testing::GameInputWorld;

namespace {
// A button template with every optional part.
struct ButtonParts {
  // The members are references into the world's objects: copying the struct copies no widget, and
  // it must not be used after its world is gone.
  OrvButton& orv;
  Button& button;
  CanvasGroup& group;
  Image& icon;
  Image& shortcut;
  Image& ring;
  Label& hold;
  Label& main;
  Label& info1;
  Label& info2;
};

ButtonParts MakeButton(GameInputWorld& w, const std::string& name = "Row") {
  auto& go = w.Element(name);
  auto& button = go.AddComponent<Button>();
  auto& group = go.AddComponent<CanvasGroup>();
  auto& orv = go.AddComponent<OrvButton>();
  ButtonParts p{orv, button, group, w.Add<Image>("Icon", &go), w.Add<Image>("Shortcut", &go), w.Add<Image>("Ring", &go),
                w.Add<Label>("Hold", &go), w.Add<Label>("Main", &go), w.Add<Label>("Info1", &go), w.Add<Label>("Info2", &go)};
  // Since the members are references, &p.icon is the address of the component itself, not of
  // something inside p, so these pointers stay good after p is returned by value.
  orv.iconImage = &p.icon;
  orv.shortcutImage = &p.shortcut;
  orv.holdImage = &p.ring;
  orv.holdText = &p.hold;
  orv.mainText = &p.main;
  orv.info1Text = &p.info1;
  orv.info2Text = &p.info2;
  p.main.text = "label";
  return p;
}

// Counts what the commands it makes are told to do. Several commands may share one counter, so a
// test that binds two buttons to it sees only their sum.
struct Counted {
  int runs = 0, selects = 0;
  // Both lambdas capture this, so the Counted must stay where it is and outlive any run of the
  // command. Leaving out the shortcut makes a command without one.
  std::shared_ptr<GenericButtonCommand> Make(OptionalText name = "Go", OptionalText shortcut = std::nullopt) {
    return std::make_shared<GenericButtonCommand>(name, "Do it.", [this] { ++runs; }, [this] { ++selects; }, shortcut);
  }
};

// Reads the part's own active flag, which is what a binding switches; the state of its parents
// does not enter into it.
bool Shown(const Component& c) { return c.gameObject().activeSelf(); }
}  // namespace

// The counter must reach 0.25 s, which is 16 frames, while the pointer stays down. The test stops
// one frame short, crosses the limit, then keeps holding to catch a repeat.
TEST(OrvButton, HoldConfirmsOnceAfterAQuarterSecondOfRealTime) {
  GameInputWorld w;
  auto b = MakeButton(w);
  Counted c;
  b.orv.SetupButton(c.Make());
  b.orv.isHold = true;
  w.script.UseDevice(ControllerType::Mouse);
  w.world.SetTimeScale(0.0f);  // the game is paused: the hold still counts

  w.events.Click(b.button.gameObject());
  w.Frame();
  EXPECT_EQ(c.runs, 0) << "a quick click does nothing in hold mode";

  w.events.PointerDown(b.button.gameObject());
  w.Frame();
  EXPECT_TRUE(Shown(b.ring));
  EXPECT_TRUE(Shown(b.hold));
  EXPECT_EQ(b.hold.text, "HOLD");
  // The ring empties as the hold fills: one frame is 1/64 s out of 16/64 s, so 4/64 of it is gone.
  EXPECT_EQ(b.ring.fillAmount(), 1.0f - 4.0f / 64.0f);
  // One frame and these 14 make 15/64 s, just short of the limit.
  w.Frame(14);
  EXPECT_EQ(c.runs, 0);
  w.Frame();  // 16/64 s = 0.25
  EXPECT_EQ(c.runs, 1);
  EXPECT_EQ(b.ring.fillAmount(), 0.0f);
  EXPECT_EQ(w.clicks, 1);
  // Another 40 frames are 0.625 s, time for two more quarter seconds, so a counter that started
  // over under the same press would show up as extra runs.
  w.Frame(40);
  EXPECT_EQ(c.runs, 1) << "one hold, one confirmation";
  EXPECT_FALSE(Shown(b.ring));
  w.events.PointerUp();

  // Released at 13/64 s: nothing, and the ring goes.
  w.events.PointerDown(b.button.gameObject());
  w.Frame(13);
  w.events.PointerUp();
  w.Frame();
  EXPECT_EQ(c.runs, 1);
  EXPECT_FALSE(Shown(b.ring));
  EXPECT_FALSE(Shown(b.hold));
  EXPECT_EQ(b.orv.holdCtr, 0.0f);
}

// The right button is held for 20 frames, longer than a hold needs, and must leave the counter at
// zero.
TEST(OrvButton, SecondaryPointerButtonNeitherStartsNorCancelsAHold) {
  GameInputWorld w;
  auto b = MakeButton(w);
  Counted c;
  b.orv.SetupButton(c.Make());
  b.orv.isHold = true;
  w.script.UseDevice(ControllerType::Custom);  // touch holds like the mouse
  w.events.PointerDown(b.button.gameObject(), PointerButton::Right);
  w.Frame(20);
  EXPECT_EQ(b.orv.holdCtr, 0.0f);
  w.events.PointerDown(b.button.gameObject());
  w.Frame(8);
  // This release falls in the middle of the hold. The 8 frames before it and the 8 after it add up
  // to 16 only if it does not reset the counter.
  w.events.PointerUp(PointerButton::Right);
  w.Frame(8);
  EXPECT_EQ(c.runs, 1);
}

// A click is held back only when the device is the mouse, GLOBAL_HOLD is on and the button has
// isHold. The first four rows each break one of these conditions, and the last meets them all.
TEST(OrvButton, ClickConfirmsOutsideHoldMode) {
  struct Case {
    ControllerType device;
    bool globalHold;
    bool isHold;
    int runs;
  };
  const Case cases[] = {{ControllerType::Keyboard, true, true, 1}, {ControllerType::Joystick, true, true, 1},
                        {ControllerType::Mouse, false, true, 1},   {ControllerType::Mouse, true, false, 1},
                        {ControllerType::Mouse, true, true, 0}};
  for (const auto& k : cases) {
    GameInputWorld w;
    w.input.ConnectJoystick("Pad");
    auto b = MakeButton(w);
    Counted c;
    b.orv.SetupButton(c.Make());
    b.orv.isHold = k.isHold;
    // The accessor returns a reference to a setting of the class, not of this button, so each row
    // has to set it. The last row has it on, as the hold tests expect without setting it
    // themselves.
    OrvButton::GLOBAL_HOLD() = k.globalHold;
    w.script.UseDevice(k.device);
    w.events.Click(b.button.gameObject());
    EXPECT_EQ(c.runs, k.runs) << int(k.device) << k.globalHold << k.isHold;
    w.events.SetSelectedGameObject(&b.button.gameObject());
    w.events.Submit();
    // The count carries over from the click: a confirming row goes from 1 to 2, and the held-back
    // row stays at 0.
    EXPECT_EQ(c.runs, 2 * k.runs) << "submit like a click";
  }
}

TEST(OrvButton, ShortcutConfirmsOnItsFrameInEveryMode) {
  GameInputWorld w;
  w.AddGlyphs();
  auto b = MakeButton(w);
  Counted c;
  b.orv.SetupButton(c.Make("Back", "UICancel"));
  b.orv.isHold = true;
  w.script.UseDevice(ControllerType::Mouse);
  // With the mouse and isHold set, a click would be held back here, yet the shortcut needs no hold
  // and runs in the one frame that sees the press.
  w.script.Press("UICancel");
  w.Frame();
  EXPECT_EQ(c.runs, 1);
  EXPECT_EQ(w.clicks, 1);
  EXPECT_TRUE(Shown(b.ring)) << "the frame of the press";
  w.Frame();
  EXPECT_FALSE(Shown(b.ring));
  EXPECT_EQ(c.runs, 1);

  // Pointer on the button and the shortcut in the same frame: only the hold counts.
  w.events.PointerDown(b.button.gameObject());
  w.script.Press("UICancel");
  w.Frame();
  EXPECT_EQ(c.runs, 1);

  OrvInput::enabled() = false;
  // The pointer is released first because a held pointer already keeps the shortcut from running,
  // and the check below would then pass without testing the gate.
  w.events.PointerUp();
  w.script.Press("UICancel");
  w.Frame();
  EXPECT_EQ(c.runs, 1) << "gated while game input is off";
}

// Both kinds of lock refuse a click, a shortcut and a full hold, but only the disabled one dims
// the group to 0.25 and reports IsDisabled.
TEST(OrvButton, DisabledAndExecuteLockedCommandsCannotBeConfirmed) {
  for (bool disabled : {true, false}) {
    GameInputWorld w;
    auto b = MakeButton(w);
    Counted c;
    auto cmd = c.Make("Go", "UISubmit");
    if (disabled) cmd->SetDisabled(true);
    else cmd->SetDisableButtonExecute(true);
    b.orv.SetupButton(cmd);
    EXPECT_EQ(b.group.alpha, disabled ? 0.25f : 1.0f);
    EXPECT_EQ(b.orv.IsDisabled(), disabled);
    w.events.Click(b.button.gameObject());
    w.script.Press("UISubmit");
    w.Frame();
    b.orv.isHold = true;
    w.script.UseDevice(ControllerType::Mouse);
    w.events.PointerDown(b.button.gameObject());
    // 20 frames are 0.3125 s, so the hold would have confirmed on a command that is not locked.
    w.Frame(20);
    EXPECT_EQ(c.runs, 0) << disabled;
  }
}

TEST(OrvButton, BindingShowsTheCommandAndStartsClean) {
  GameInputWorld w;
  w.AddGlyphs();
  auto b = MakeButton(w);
  Counted c;
  auto cmd = c.Make("Potion", "UISubmit");
  cmd->SetInfo1("");
  cmd->SetInfo2("x3");
  cmd->SetIcon("potion");
  w.script.UseDevice(ControllerType::Keyboard);
  b.orv.SetupButton(cmd);
  EXPECT_EQ(b.main.text, "Potion");
  EXPECT_FALSE(Shown(b.info1)) << "an empty info text hides its label";
  EXPECT_TRUE(Shown(b.info2));
  EXPECT_EQ(b.info2.text, "x3");
  EXPECT_EQ(b.icon.sprite, "potion");
  EXPECT_TRUE(b.orv.isInputListening);
  EXPECT_EQ(b.shortcut.sprite, "kb:101");
  EXPECT_FALSE(Shown(b.hold));
  EXPECT_FALSE(Shown(b.ring));

  w.input.ConnectJoystick("Pad");
  // The test steps no frame between the device change and the check, so the glyph must not wait
  // for the next explicit frame.
  w.script.UseDevice(ControllerType::Joystick);
  EXPECT_EQ(b.shortcut.sprite, "xbox:1") << "the glyph follows the device";

  // Re-bound from the pool to an icon row without shortcut.
  b.orv.Clear();
  EXPECT_FALSE(b.orv.isInputListening);
  b.orv.SetupButton(std::make_shared<GenericButtonIconCommand>("", [] {}));
  EXPECT_EQ(b.main.text, "Potion") << "no name: the label keeps its text";
  EXPECT_FALSE(Shown(b.icon));
  EXPECT_FALSE(Shown(b.shortcut));
  EXPECT_FALSE(b.orv.isInputListening);
  EXPECT_FALSE(b.orv.isHold);
  // A device change redraws glyphs, so it is repeated here to show that the earlier binding's
  // shortcut does not come back on a row that has none.
  w.script.UseDevice(ControllerType::Keyboard);
  EXPECT_FALSE(Shown(b.shortcut));
  EXPECT_EQ(b.button.onClick.Count(), 1u);
}

TEST(OrvButton, BindingAndClearingTakeOffOnlyItsOwnClickListener) {
  GameInputWorld w;
  w.script.UseDevice(ControllerType::Keyboard);
  auto b = MakeButton(w);
  int others = 0;
  Connection other = b.button.onClick.Add([&] { ++others; });
  Counted c;
  b.orv.SetupButton(c.Make());
  b.orv.SetupButton(c.Make());
  // The two are the foreign listener and the one of the latest binding. A leftover from the first
  // SetupButton would make three, and one click would run two commands.
  EXPECT_EQ(b.button.onClick.Count(), 2u) << "a re-bind replaces its own listener";
  w.events.Click(b.button.gameObject());
  EXPECT_EQ(c.runs, 1);
  EXPECT_EQ(others, 1);
  b.orv.Clear();
  w.events.Click(b.button.gameObject());
  EXPECT_EQ(c.runs, 1);
  EXPECT_EQ(others, 2);
}

TEST(OrvButton, SoundsAndSelection) {
  GameInputWorld w;
  auto a = MakeButton(w, "A");
  auto b = MakeButton(w, "B");
  Counted c;
  auto quiet = c.Make();
  // This mutes the click sound only: selecting the same button below still counts a move.
  quiet->SetDisableSound(true);
  a.orv.SetupButton(quiet);
  b.orv.SetupButton(c.Make());
  w.script.UseDevice(ControllerType::Keyboard);

  a.orv.SelectButton();
  EXPECT_EQ(w.moves, 1);
  EXPECT_EQ(c.selects, 1);
  EXPECT_EQ(a.button.state(), Selectable::State::Selected);
  a.orv.SelectButton();
  EXPECT_EQ(w.moves, 1) << "already selected: no event, no sound";
  // Submit goes to the selected object, which is A, so it is the quiet command that runs.
  w.events.Submit();
  EXPECT_EQ(c.runs, 1);
  EXPECT_EQ(w.clicks, 0) << "a silent command";

  w.events.MovePointer(&b.button.gameObject());
  EXPECT_EQ(c.selects, 2) << "pointer enter tells the command";
  EXPECT_EQ(w.moves, 1) << "without a sound or a selection change";
  EXPECT_EQ(w.events.currentSelectedGameObject(), &a.button.gameObject());

  // Unbound buttons ignore everything.
  auto empty = MakeButton(w, "Empty");
  empty.orv.SetupButton(nullptr);
  w.events.Click(empty.button.gameObject());
  w.Frame();
  EXPECT_EQ(c.runs, 1);
}

TEST(OrvToggle, BindsLikeAButtonButKeepsEmptyInfoAndRunsOnTurning) {
  GameInputWorld w;
  auto& go = w.Element("Option");
  auto& toggle = go.AddComponent<Toggle>();
  auto& orv = go.AddComponent<OrvToggle>();
  auto& keyPress = go.AddComponent<ToggleKeyPress>();
  auto& info1 = w.Add<Label>("Info1", &go);
  auto& info2 = w.Add<Label>("Info2", &go);
  auto& shortcut = w.Add<Image>("Shortcut", &go);
  orv.info1Text = &info1;
  orv.info2Text = &info2;
  orv.shortcutImage = &shortcut;
  toggle.onValueChanged.Add(&keyPress, &ToggleKeyPress::PlayClickSound);
  // Nothing here assigns keyPress.toggle; the component has found the Toggle on its own object.
  EXPECT_EQ(keyPress.toggle.Get(), &toggle);

  Counted first;
  auto cmd = first.Make("Vsync");
  cmd->SetInfo1("");
  orv.SetupButton(cmd);
  EXPECT_TRUE(info1.gameObject().activeSelf()) << "an empty text is shown on a toggle";
  EXPECT_FALSE(info2.gameObject().activeSelf()) << "an absent one is hidden";
  EXPECT_FALSE(shortcut.gameObject().activeSelf());

  w.events.Click(go);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(first.runs, 1);
  EXPECT_EQ(w.clicks, 2) << "the toggle's own click and the key-press listener's: binding drops only its own";
  EXPECT_EQ(first.selects, 0);
  EXPECT_EQ(w.moves, 1) << "selecting it plays the move sound only";

  Counted second;
  // Re-binding turns the toggle off without running a command or making a click: clicks is still 2
  // when the locked command is turned on below.
  orv.SetupButton(second.Make("Other"));
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(first.runs, 1) << "re-binding does not run the previous command";

  auto off = second.Make("Locked");
  off->SetDisabled(true);
  orv.SetupButton(off);
  EXPECT_FALSE(toggle.interactable);
  // Setting the value from code still reaches the listeners of a toggle that is not interactable.
  // The locked command neither runs nor clicks, so the key-press listener alone takes clicks from
  // 2 to 3.
  toggle.SetIsOn(true);
  EXPECT_EQ(second.runs, 0);
  EXPECT_EQ(w.clicks, 3) << "the key-press listener still clicks on turning on";

  // Only turning on makes a sound: false adds nothing and true takes clicks from 3 to 4.
  keyPress.PlayClickSound(false);
  keyPress.PlayClickSound(true);
  EXPECT_EQ(w.clicks, 4);
}

namespace {
// A command that re-binds its own button while it runs (a dialog answer asking the next
// question re-binds the pooled answer rows) and notes whether it was freed meanwhile.
struct Rebinder : Command {
  // Static, because the destructor's finding has to be read after the object is gone. Once
  // freedWhileRunning is true it stays true, so a failure in the button part also fails the toggle
  // check.
  static inline bool running = false, freedWhileRunning = false;
  std::function<void()> rebind;
  ~Rebinder() override { freedWhileRunning = freedWhileRunning || running; }
  // If the last owner let go during rebind(), the destructor would see running still set, and the
  // std::function would be destroyed in the middle of its own call.
  void Execute() override {
    running = true;
    rebind();
    running = false;
  }
};
}  // namespace

TEST(OrvButton, ACommandThatReBindsItsButtonOutlivesItsRun) {
  GameInputWorld w;
  auto b = MakeButton(w);
  auto& go = w.Element("Option");
  go.AddComponent<Toggle>();
  auto& toggle = go.AddComponent<OrvToggle>();
  Counted c;
  auto rebinder = [](std::function<void()> rebind) {
    auto cmd = std::make_shared<Rebinder>();
    cmd->rebind = std::move(rebind);
    return cmd;
  };

  // The test keeps no pointer to the command, so once the inner SetupButton replaces it, only the
  // code that is executing it can keep it alive.
  b.orv.SetupButton(rebinder([&] { b.orv.SetupButton(c.Make("Next")); }));
  b.orv.ExecuteCommand();
  EXPECT_FALSE(Rebinder::freedWhileRunning) << "button";
  EXPECT_EQ("Next", b.main.text);

  toggle.SetupButton(rebinder([&] { toggle.SetupButton(c.Make("Next")); }));
  toggle.Execute(true);
  EXPECT_FALSE(Rebinder::freedWhileRunning) << "toggle";
  EXPECT_EQ(w.clicks, 2) << "the sound follows the new binding's command";
}
