/*
 * Tests the static gateway through which game code reads input. It adds a global on/off switch
 * with a few exemptions, exact checks for full left and right, the choice of the active device,
 * and key layouts, which are rule sets of the player switched on by tag. GameInputWorld provides a
 * configured player and a script that feeds presses and axes, and these become visible to the
 * queries once Frame has run. The last test shows that the gateway also answers without such a
 * player.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/camera/VirtualCamera.h"
#include "framework/input/OrvInput.h"
#include "tests/support/framework/GameInputFixture.h"

using namespace Orv::Common;
using namespace Orv::Engine;
using Orv::Testing::GameInputWorld;
using A = OrvInputAction;

TEST(OrvInput, SwitchedOffSilencesButtonsButNotTheConsoleKeyTheSystemPressOrAxes) {
  GameInputWorld w;
  OrvInput::enabled() = false;
  // Both actions are pressed for the game player and for the system player, because the two
  // families of queries read different players.
  for (int id : {A::CONSOLE, A::UISUBMIT}) {
    w.script.Press(id);
    w.script.Press(id, InputSystem::kSystemPlayer);
  }
  w.script.SetAxis(A::HORIZONTAL, -1.0f);
  w.Frame();
  EXPECT_TRUE(OrvInput::GetButtonDown(A::CONSOLE));
  EXPECT_TRUE(OrvInput::GetButton(A::CONSOLE));
  EXPECT_FALSE(OrvInput::GetButtonDown("Console")) << "the exemption is by id only";
  EXPECT_FALSE(OrvInput::GetButtonDown(A::UISUBMIT));
  EXPECT_FALSE(OrvInput::GetButtonDown("UISubmit"));
  EXPECT_FALSE(OrvInput::GetButton(A::UISUBMIT));
  // The axis stands at full negative, so the button form of the query is silenced while the axis
  // values below still come through.
  EXPECT_FALSE(OrvInput::GetNegativeButtonDown(A::HORIZONTAL));
  EXPECT_EQ(OrvInput::GetAxis(A::HORIZONTAL), -1.0f);
  EXPECT_EQ(OrvInput::GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(OrvInput::GetAxisRaw(A::HORIZONTAL), -1.0f);
  EXPECT_TRUE(OrvInput::GetSystemButtonDown(A::UISUBMIT)) << "never gated";
  EXPECT_FALSE(OrvInput::GetSystemButton(A::CONSOLE)) << "gated without the exemption";

  // The frame has not advanced, yet the presses appear: the switch masks the answers and does not
  // discard the input.
  OrvInput::enabled() = true;
  EXPECT_TRUE(OrvInput::GetButtonDown("UISubmit"));
  EXPECT_TRUE(OrvInput::GetNegativeButtonDown(A::HORIZONTAL));
  EXPECT_TRUE(OrvInput::GetSystemButton(A::CONSOLE));
  // A scripted press lasts one frame, so this next frame is the one in which the button counts as
  // released.
  w.Frame();
  EXPECT_TRUE(OrvInput::GetButtonUp(A::UISUBMIT));
  EXPECT_TRUE(OrvInput::GetButtonUp("UISubmit"));
}

TEST(OrvInput, FullLeftOrRightIsExact) {
  GameInputWorld w;
  // A direction counts at exactly 1 or -1. At 0.99 neither answers true, so a stick that stops
  // just short of its end does not trigger them.
  const std::pair<float, std::pair<bool, bool>> cases[] = {
      {1.0f, {false, true}}, {0.99f, {false, false}}, {-1.0f, {true, false}}, {-0.99f, {false, false}}, {0.0f, {false, false}}};
  for (auto [raw, expected] : cases) {
    w.script.SetAxis(A::HORIZONTAL, raw);
    for (int frame = 0; frame < 2; ++frame) {  // held: true on every frame, not only the first
      w.Frame();
      EXPECT_EQ(OrvInput::GetButtonDownLeft(), expected.first) << raw;
      EXPECT_EQ(OrvInput::GetButtonDownRight(), expected.second) << raw;
    }
  }
}

TEST(OrvInput, ActiveControllerIsTheMouseUntilADeviceIsUsed) {
  GameInputWorld w;
  EXPECT_EQ(OrvInput::GetActiveControllerType(), ControllerType::Mouse);
  InputController& pad = w.input.ConnectJoystick("Pad");
  // Connecting a pad is not using it, so the answer stays with the mouse. ControllerGlyphs decides
  // differently and takes the connected pad.
  EXPECT_EQ(OrvInput::GetActiveControllerType(), ControllerType::Mouse);
  w.script.PressElement(pad, Orv::Testing::Pad::kSouth);
  w.Frame();
  EXPECT_EQ(OrvInput::GetActiveControllerType(), ControllerType::Joystick);
  // A frame without new input separates the pad press from the key press that follows.
  w.Frame();
  w.script.PressKey(KeyCode::E);
  w.Frame();
  EXPECT_EQ(OrvInput::GetActiveControllerType(), ControllerType::Keyboard);
  // E confirms in the layout the world starts with. The arrow-key layout tested further down takes
  // that away.
  EXPECT_TRUE(OrvInput::GetButtonDown(A::UISUBMIT));
}

namespace {
// Comparing the result with a one-element list checks two things at once: the wanted rule set is
// on and the others are off.
std::vector<std::string> EnabledTags(InputPlayer& p) {
  std::vector<std::string> out;
  for (auto& s : p.RuleSets())
    if (s.enabled) out.push_back(s.tag);
  return out;
}
}  // namespace

TEST(OrvInput, LayoutChangesLeaveOnlyTheLastRuleSetOn) {
  GameInputWorld w;
  // Values outside 0 to 3, here 7 and -1, select the default layout.
  const std::pair<int, const char*> keyboard[] = {{0, "Default Keyboard"},   {7, "Default Keyboard"},
                                                  {-1, "Default Keyboard"},  {1, "Arrow Keys Keyboard"},
                                                  {2, "Typer Keyboard"},     {3, "AZERTY Keyboard"}};
  for (auto [layout, tag] : keyboard) {
    OrvInput::ChangeKeyboardLayout(layout);
    EXPECT_EQ(EnabledTags(w.player), std::vector<std::string>{tag}) << layout;
  }
  // The pad has two layouts, so 2 falls back to the default here although it is a valid keyboard
  // layout.
  const std::pair<int, const char*> pad[] = {{0, "Default Controller"}, {2, "Default Controller"}, {1, "Old School Controller"}};
  for (auto [layout, tag] : pad) {
    OrvInput::ChangeJoystickLayout(layout);
    EXPECT_EQ(EnabledTags(w.player), std::vector<std::string>{tag}) << layout;
  }
  // Keyboard and pad layouts share one set of rule sets, so the later call wins: choosing AZERTY
  // also switches "Old School Controller" off.
  OrvInput::ChangeJoystickLayout(1);
  OrvInput::ChangeKeyboardLayout(3);
  EXPECT_EQ(EnabledTags(w.player), std::vector<std::string>{"AZERTY Keyboard"});

  Log::Capture log;
  // Tags are compared with their case. The unknown tag is found out before anything is switched
  // off, otherwise the player would be left without a rule set.
  OrvInput::ChangeMapRuleSet("azerty keyboard");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'azerty keyboard'"));
  EXPECT_EQ(EnabledTags(w.player), std::vector<std::string>{"AZERTY Keyboard"}) << "an unknown tag changes nothing";
}

TEST(OrvInput, RuleSetsSwitchTheKeysThatConfirm) {
  GameInputWorld w;
  OrvInput::ChangeKeyboardLayout(1);
  w.script.PressKey(KeyCode::E);
  w.Frame();
  EXPECT_FALSE(OrvInput::GetButtonDown(A::UISUBMIT));
  // The same action moved from E to Z with the layout, which shows that the rule set changes the
  // bindings in use and not just the help texts.
  w.script.PressKey(KeyCode::Z);
  w.Frame();
  EXPECT_TRUE(OrvInput::GetButtonDown(A::UISUBMIT));
}

TEST(OrvInput, CameraRigsReadAxesThroughTheGateway) {
  GameInputWorld w;
  w.input.DefineAction({30, "Camera Axis", 0.0f});
  w.input.DefineAction({31, "Look", 0.0f});
  w.script.SetAxis(30, 1.0f);
  w.script.SetAxis(31, -0.5f);
  w.Frame();
  // "Camera Axis" stands at 1 but reads as 0, while "Look" passes unchanged, so the gateway holds
  // back this one name.
  EXPECT_EQ(OrvInput::GetCameraAxis("Camera Axis"), 0.0f);
  EXPECT_EQ(OrvInput::GetCameraAxis("Look"), -0.5f);
  // Init hooks the gateway into CameraInput. The two reads below therefore give the same results
  // as the direct calls above, the held-back axis included.
  OrvInput::Init();
  EXPECT_EQ(CameraInput::GetAxis("Camera Axis"), 0.0f);
  EXPECT_EQ(CameraInput::GetAxis("Look"), -0.5f);
  CameraInput::AxisHook() = nullptr;
}

TEST(OrvInput, LayoutOptionNamesAndHelpTexts) {
  EXPECT_EQ(OrvInput::KeyboardLayoutValues(), (std::vector<std::string>{"Default", "Arrow Keys", "Typer", "AZERTY"}));
  EXPECT_EQ(OrvInput::ControllerLayoutValues(), (std::vector<std::string>{"Default", "Old School"}));
  EXPECT_EQ(OrvInput::GetKeyboardLayoutText1(1), "ARROW UP - UP\nARROW LEFT - LEFT\nARROW DOWN - DOWN\nARROW RIGHT - RIGHT");
  EXPECT_EQ(OrvInput::GetKeyboardLayoutText1(3), "Z - UP\nQ - LEFT\nS - DOWN\nD - RIGHT");
  // Typer moves with the same keys as the default, and the unknown layout 9 falls back to the
  // default text.
  for (int layout : {0, 2, 9}) EXPECT_EQ(OrvInput::GetKeyboardLayoutText1(layout), "W - UP\nA - LEFT\nS - DOWN\nD - RIGHT");
  EXPECT_EQ(OrvInput::GetKeyboardLayoutText2(2), "Y - MAP\nU - PARTY MENU\nH - OK\nJ - CANCEL");
  // On AZERTY, Q moves left, so cancel sits on A. The default has these two keys the other way
  // round.
  EXPECT_EQ(OrvInput::GetKeyboardLayoutText2(3), "R - MAP\nF - PARTY MENU\nE - OK\nA - CANCEL");
  EXPECT_EQ(OrvInput::GetKeyboardLayoutText2(-4), "R - MAP\nF - PARTY MENU\nE - OK\nQ - CANCEL");
  EXPECT_EQ(OrvInput::GetControllerLayoutText1(1), OrvInput::GetControllerLayoutText1(0));
  // The old-school layout swaps OK and CANCEL compared with the default below, while the other two
  // entries stay where they are.
  EXPECT_EQ(OrvInput::GetControllerLayoutText2(1),
            "<align=center>PARTY MENU\n<align=left>MAP<line-height=0>\n<align=right>OK<line-height=1em>\n<align=center>CANCEL");
  EXPECT_EQ(OrvInput::GetControllerLayoutText2(0),
            "<align=center>PARTY MENU\n<align=left>MAP<line-height=0>\n<align=right>CANCEL<line-height=1em>\n<align=center>OK");
  EXPECT_EQ(OrvInputCustomController::CustomController0::TYPEGUID,
            Guid::Parse("5D899F7993EF42E19D8C845344AE6E11"));
  // Text that cannot be parsed gives a default Guid rather than an exception.
  EXPECT_EQ(Guid::Parse("not a guid"), Guid{});
}

TEST(OrvInput, QueriesWithoutAConfiguredPlayerAnswerNothing) {
  // A bare World has no configured player, so the queries must test for null before they read.
  World world;
  EXPECT_EQ(OrvInput::player(), nullptr);
  EXPECT_FALSE(OrvInput::GetButtonDown(A::UISUBMIT));
  EXPECT_EQ(OrvInput::GetAxis(A::HORIZONTAL), 0.0f);
  EXPECT_EQ(OrvInput::GetActiveControllerType(), ControllerType::Mouse);
  // There is no result to check: the call must simply return when there is no player to switch.
  OrvInput::ChangeKeyboardLayout(1);
}
