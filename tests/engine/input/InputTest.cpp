/*
 * Drives an InputSystem through its scripted backend and checks what a player reads from it, frame
 * by frame. InputWorld sets up three actions with a keyboard map and a joystick map; a test queues
 * presses or holds on the script, runs a frame so that they take effect, then reads buttons, axes
 * or the active controller. Edges last one frame, so the number of frames between a script call
 * and a check is part of what is tested. Further tests cover layout rules, bad names and worlds
 * that follow each other.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"

using namespace Orv::Engine;

namespace {
constexpr int kMove = 0, kSubmit = 2, kCancel = 3;

// Two actions on the keyboard (D/A for the axis, E to submit) and a joystick map.
struct InputWorld {
  World world;
  InputSystem& input = world.System<InputSystem>();
  ScriptedInput& script = input.AddBackend<ScriptedInput>(input);
  InputPlayer& player = input.AddPlayer(0);
  InputWorld() {
    input.DefineAction({kMove, "Move", 0.0f});
    input.DefineAction({kSubmit, "Submit", 0.0f});
    input.DefineAction({kCancel, "Cancel", 0.0f});
    // D and A feed the same action, A inverted, so A alone reads -1 and both together 0. Cancel
    // has no key, only element 2 in the joystick map.
    player.AddMap({1, ControllerType::Keyboard, 0, 0, true,
                   {{kMove, int(KeyCode::D)}, {kMove, int(KeyCode::A), AxisRange::Full, true}, {kSubmit, int(KeyCode::E)}}});
    player.AddMap({2, ControllerType::Joystick, 0, 0, true,
                   {{kMove, 100}, {kSubmit, 1}, {kCancel, 2}}});
  }
  void Frame(int n = 1) { Runner::RunFrames(world, n); }
};
}  // namespace

TEST(Input, PressLastsOneFrameAndReachesOnlyItsAction) {
  InputWorld w;
  w.script.Press("Submit");
  w.Frame();
  EXPECT_TRUE(w.player.GetButtonDown(kSubmit));
  EXPECT_TRUE(w.player.GetButtonDown("Submit"));
  EXPECT_TRUE(w.player.GetButton(kSubmit));
  EXPECT_FALSE(w.player.GetButtonDown(kCancel));
  EXPECT_FALSE(w.player.GetButtonUp(kSubmit));
  // No release is scripted: the press ends by itself after its one frame, and the up edge lasts
  // one frame too.
  w.Frame();
  EXPECT_FALSE(w.player.GetButtonDown(kSubmit));
  EXPECT_FALSE(w.player.GetButton(kSubmit));
  EXPECT_TRUE(w.player.GetButtonUp(kSubmit));
  w.Frame();
  EXPECT_FALSE(w.player.GetButtonUp(kSubmit));
}

TEST(Input, HoldGivesOneEdgeThenHeld) {
  InputWorld w;
  w.script.Hold(kSubmit);
  w.Frame();
  EXPECT_TRUE(w.player.GetButtonDown(kSubmit));
  // The down edge belonged to the first frame; three frames later just the held state is left.
  w.Frame(3);
  EXPECT_FALSE(w.player.GetButtonDown(kSubmit));
  EXPECT_TRUE(w.player.GetButton(kSubmit));
  w.script.Release(kSubmit);
  w.Frame();
  EXPECT_TRUE(w.player.GetButtonUp(kSubmit));
}

TEST(Input, KeysDriveBothSidesOfAnAxis) {
  InputWorld w;
  w.script.HoldElement(w.input.Keyboard(), int(KeyCode::A));
  w.Frame();
  EXPECT_EQ(w.player.GetAxisRaw(kMove), -1.0f);
  EXPECT_TRUE(w.player.GetNegativeButtonDown(kMove));
  // GetButton looks at the positive side of the axis; the negative side has calls of its own.
  EXPECT_FALSE(w.player.GetButton(kMove));
  w.script.HoldElement(w.input.Keyboard(), int(KeyCode::D));
  w.Frame();
  EXPECT_EQ(w.player.GetAxisRaw(kMove), 0.0f) << "both keys cancel out";
  EXPECT_TRUE(w.player.GetNegativeButtonUp(kMove));
  w.script.ReleaseElement(w.input.Keyboard(), int(KeyCode::A));
  w.Frame();
  EXPECT_EQ(w.player.GetAxisRaw(kMove), 1.0f);
  // D has been down for a frame already, but edges follow the combined value. That goes from 0 to
  // 1 when A is let go, so the down edge comes now.
  EXPECT_TRUE(w.player.GetButtonDown(kMove));
}

TEST(Input, SmoothedAxisFollowsRawOnRealTime) {
  World world;
  auto& input = world.System<InputSystem>();
  auto& script = input.AddBackend<ScriptedInput>(input);
  auto& p = input.AddPlayer(0);
  input.DefineAction({5, "Walk", 4.0f});  // 4 units a second: 1/16 a frame
  script.SetAxis(5, 1.0f);
  world.SetTimeScale(0.0f);  // input runs on real time
  Runner::RunFrames(world, 8);
  EXPECT_EQ(p.GetAxisRaw(5), 1.0f);
  // Eight frames of 1/16 make 0.5. On scaled time the value would still be 0, as the time scale is
  // zero.
  EXPECT_EQ(p.GetAxis(5), 0.5f);
}

TEST(Input, ActiveControllerFollowsUseAndNotifiesOnChangeOnly) {
  InputWorld w;
  int notices = 0;
  Connection listening = w.input.inputSourcesUpdated.Add([&] { ++notices; });
  // Nothing has been used yet, so there is no active controller and callers have to allow for
  // null.
  EXPECT_EQ(w.player.GetLastActiveController(), nullptr);

  InputController& pad = w.input.ConnectJoystick("Pad");
  EXPECT_EQ(notices, 1) << "a new joystick is news";
  EXPECT_EQ(w.player.JoystickCount(), 1);

  w.script.PressElement(pad, 1);
  w.Frame();
  EXPECT_EQ(w.player.GetLastActiveController(), &pad);
  EXPECT_TRUE(w.player.GetButtonDown(kSubmit));
  // One notice for connecting the pad, a second for its becoming the active controller.
  EXPECT_EQ(notices, 2);

  // Keyboard and pad in the same frame: the pad, already active, stays.
  w.script.PressElement(pad, 2);
  w.script.PressKey(KeyCode::E);
  w.Frame();
  EXPECT_EQ(w.player.GetLastActiveController(), &pad);
  EXPECT_EQ(notices, 2);

  w.Frame();  // let go of both
  w.script.PressKey(KeyCode::E);
  w.Frame();
  EXPECT_EQ(w.player.GetLastActiveController()->type(), ControllerType::Keyboard);
  EXPECT_EQ(notices, 3);

  // Unlike the presses above, this needs no frame to take effect.
  w.script.UseDevice(ControllerType::Mouse);
  EXPECT_EQ(w.player.GetLastActiveController()->type(), ControllerType::Mouse) << "at once";

  w.script.UseController(pad);
  // Removing the active controller leaves none active; the mouse used before it does not come
  // back.
  w.input.DisconnectJoystick(pad);
  EXPECT_EQ(w.player.GetLastActiveController(), nullptr);
  EXPECT_EQ(w.player.JoystickCount(), 0);
  EXPECT_EQ(w.player.Joystick(0), nullptr);
}

TEST(Input, ElementLookupSkipsDisabledMapsAndLayoutRulesSwitchMaps) {
  InputWorld w;
  InputController& pad = w.input.ConnectJoystick("Pad");
  // The same two elements with their actions swapped, switched off at first. The pair 0, 1 is what
  // the rule below names, against 0, 0 in the first joystick map.
  w.player.AddMap({3, ControllerType::Joystick, 0, 1, false, {{kSubmit, 2}, {kCancel, 1}}});
  // Asserted because the next line follows the pointer.
  ASSERT_NE(w.player.FirstElementMapWithAction(pad, kSubmit), nullptr);
  EXPECT_EQ(w.player.FirstElementMapWithAction(pad, kSubmit)->elementIdentifierId, 1);

  w.player.RuleSets().push_back({"Swapped", true, {{ControllerType::Joystick, 0, 1}}});
  int notices = 0;
  Connection listening = w.input.inputSourcesUpdated.Add([&] { ++notices; });
  // Turns on the joystick map with 0, 1 in place of the one with 0, 0, and gives a single notice
  // for the whole switch.
  w.player.ApplyLayoutRules();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(w.player.FirstElementMapWithAction(pad, kSubmit)->elementIdentifierId, 2);
  EXPECT_EQ(w.player.FirstElementMapWithAction(w.input.Keyboard(), kSubmit)->elementIdentifierId, int(KeyCode::E))
      << "rules for joysticks leave keyboard maps alone";

  // Element 1 meant submit before the switch and means cancel now, so the rules reach button reads
  // as well as lookups.
  w.script.PressElement(pad, 1);
  w.Frame();
  EXPECT_TRUE(w.player.GetButtonDown(kCancel));
  EXPECT_FALSE(w.player.GetButtonDown(kSubmit));
}

TEST(Input, DirectKeyReadsAndSystemPlayer) {
  InputWorld w;
  InputPlayer& system = w.input.AddPlayer(InputSystem::kSystemPlayer);
  // Return is in neither map: key reads look at the key itself. The cancel press is addressed to
  // the system player and must not reach player 0.
  w.script.PressKey(KeyCode::Return);
  w.script.Press(kCancel, InputSystem::kSystemPlayer);
  w.Frame();
  EXPECT_TRUE(w.input.GetKeyDown(KeyCode::Return));
  EXPECT_FALSE(w.input.GetKeyDown(KeyCode::KeypadEnter));
  EXPECT_TRUE(system.GetButtonDown(kCancel));
  EXPECT_FALSE(w.player.GetButtonDown(kCancel));
  w.Frame();
  EXPECT_FALSE(w.input.GetKey(KeyCode::Return));
}

TEST(Input, BadNamesAreReportedOnceAndReadAsNothing) {
  InputWorld w;
  Log::Capture log;
  // The id is already taken by Submit, so the definition is refused.
  EXPECT_FALSE(w.input.DefineAction({kSubmit, "Other", 0.0f}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "clashes"));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.player.GetButtonDown("Nope"));
  EXPECT_EQ(w.player.GetAxis("Nope"), 0.0f);
  // Three button reads and an axis read of the same unknown name share one warning; otherwise a
  // read made each frame would flood the log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(w.input.FindActionId("Nope"), std::nullopt);
  EXPECT_EQ(w.input.FindActionId("Cancel"), kCancel);
}

TEST(Input, EachWorldHasItsOwnInputSystem) {
  {
    // The inner scope ends the first world before the second is made, so an action left over from
    // it would be found below.
    World first;
    first.System<InputSystem>().DefineAction({1, "A", 0.0f});
    EXPECT_EQ(&InputSystem::Current(), &first.System<InputSystem>());
  }
  World second;
  EXPECT_EQ(InputSystem::Current().FindActionId("A"), std::nullopt);
  Runner::RunFrames(second, 2);
}
