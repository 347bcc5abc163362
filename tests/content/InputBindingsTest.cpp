/*
 * Checks the shipped input configuration from two directions: by looking up the element bound to
 * an action, and by pressing elements on a device and watching which actions respond. The fixture
 * loads the shipped content into a world and configures input from it before each test body runs.
 * Layouts are switched through OrvInput's static calls, so a layout has to be chosen before the
 * lookup or sweep that is meant to see it. The lookups show that a binding exists, while the
 * sweeps also show that a press arrives at the action with the right sign.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputConfiguration.h"
#include "framework/input/OrvInput.h"
#include "tests/content/ShippedContent.h"

using namespace Orv;
using Common::OrvInput;
using Common::OrvInputAction;

namespace {
// The lookups, the sweep and the final expectations all walk this one list, so an action left out
// of it goes unchecked without any failure. MUISUBMIT is absent because it is looked up on the
// mouse, not on keys or pad.
constexpr int kActions[] = {OrvInputAction::HORIZONTAL,   OrvInputAction::VERTICAL,   OrvInputAction::UISUBMIT,
                            OrvInputAction::UICANCEL,     OrvInputAction::CONSOLE,    OrvInputAction::MAIN_MENU,
                            OrvInputAction::PARTY_MENU,   OrvInputAction::ABILITY_MENU, OrvInputAction::ITEM_MENU,
                            OrvInputAction::UIHORIZONTAL, OrvInputAction::UIVERTICAL, OrvInputAction::INTERACT,
                            OrvInputAction::MAP,          OrvInputAction::UITABRIGHT, OrvInputAction::UITABLEFT,
                            OrvInputAction::UIALT};

class ShippedBindings : public testing::Test {
 protected:
  Engine::World world;
  // Bound to the world declared just above. Members are initialised in declaration order, so
  // swapping the two would call System on a world not yet constructed.
  Engine::InputSystem& input = world.System<Engine::InputSystem>();
  void SetUp() override {
    Testing::UseShippedContent(world);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against
    // unconfigured input.
    ASSERT_TRUE(Content::ConfigureInput(world));
  }
};
}  // namespace

// Every action the game reads has a key in each of the four keyboard layouts and a pad control
// in both pad layouts, so every screen can be driven by keyboard alone and by pad alone; the
// pointer's own submit sits on the mouse.
TEST_F(ShippedBindings, EveryActionHasAKeyAndAPadControlInEveryLayout) {
  Engine::InputController& pad = input.ConnectJoystick("Pad");
  for (int layout = 0; layout < 4; ++layout) {
    OrvInput::ChangeKeyboardLayout(layout);
    // EXPECT rather than ASSERT lets one run report every missing pair: 4 layouts by 16 actions
    // gives 64 keyboard lookups, and the pad loop below adds 32.
    for (int action : kActions)
      EXPECT_NE(OrvInput::player()->FirstElementMapWithAction(input.Keyboard(), action), nullptr)
          << "keyboard layout " << layout << ", action " << action;
  }
  for (int layout = 0; layout < 2; ++layout) {
    OrvInput::ChangeJoystickLayout(layout);
    for (int action : kActions)
      EXPECT_NE(OrvInput::player()->FirstElementMapWithAction(pad, action), nullptr)
          << "pad layout " << layout << ", action " << action;
  }
  EXPECT_NE(OrvInput::player()->FirstElementMapWithAction(input.Mouse(), OrvInputAction::MUISUBMIT), nullptr);
  EXPECT_NE(input.GetPlayer(Engine::InputSystem::kSystemPlayer), nullptr);
}

// Pressed one at a time, the keys of every keyboard layout and the controls of every pad layout
// reach both sides of every axis the game reads (walking and menu moves) and every other action.
TEST_F(ShippedBindings, EveryLayoutReachesBothSidesOfEveryAxisAndEveryButton) {
  Engine::InputPlayer& player = *input.GetPlayer(0);
  Engine::InputController& pad = input.ConnectJoystick("Pad");
  // Holds one element at a time for a single world step, reads all actions, then lets go, and
  // returns the (action, side) pairs seen. Pressing singly matters because two held keys bound to
  // opposite sides of one axis could hide each other.
  auto sweep = [&](Engine::InputController& device, const std::vector<std::pair<int, float>>& presses) {
    std::set<std::pair<int, int>> reached;  // action, side
    for (auto [element, value] : presses) {
      device.SetElement(element, value);
      world.Step(1.0f / 64.0f);
      for (int action : kActions) {
        const float raw = player.GetAxisRaw(action);
        // Buttons and axes are read the same way: a reading of 1.0 records (action, 1) and -1.0
        // records (action, -1). Anything strictly between -0.5 and 0.5 counts as not reached.
        if (raw >= 0.5f) reached.emplace(action, 1);
        if (raw <= -0.5f) reached.emplace(action, -1);
      }
      // The release is not stepped on its own; the next press is set before the next step, so that
      // step sees both changes together.
      device.SetElement(element, 0.0f);
    }
    // The last release has no following press to carry it, so this extra step lets it take effect
    // before the next layout's sweep.
    world.Step(1.0f / 64.0f);
    return reached;
  };
  auto expectAll = [&](const std::set<std::pair<int, int>>& reached, const std::string& what) {
    for (int action : kActions) {
      // Only these four need a negative side. The other actions pass on (action, 1) alone.
      const bool axis = action == OrvInputAction::HORIZONTAL || action == OrvInputAction::VERTICAL ||
                        action == OrvInputAction::UIHORIZONTAL || action == OrvInputAction::UIVERTICAL;
      EXPECT_TRUE(reached.count({action, 1})) << what << ", action " << action;
      if (axis) {
        EXPECT_TRUE(reached.count({action, -1})) << what << ", action " << action << ", negative side";
      }
    }
  };
  std::vector<std::pair<int, float>> keys;
  // Inclusive at both ends, so each layout's sweep makes 321 presses.
  for (int key = 0; key <= 320; ++key) keys.emplace_back(key, 1.0f);
  for (int layout = 0; layout < 4; ++layout) {
    OrvInput::ChangeKeyboardLayout(layout);
    expectAll(sweep(input.Keyboard(), keys), "keyboard layout " + std::to_string(layout));
  }
  std::vector<std::pair<int, float>> controls;
  // Counting from South to DpadRight relies on the button elements having consecutive values, and
  // the loop below relies on the same for LeftStickX to RightTrigger.
  for (int button = Engine::PadElement::South; button <= Engine::PadElement::DpadRight; ++button)
    controls.emplace_back(button, 1.0f);
  for (int axis = Engine::PadElement::LeftStickX; axis <= Engine::PadElement::RightTrigger; ++axis)
    for (float value : {1.0f, -1.0f}) controls.emplace_back(axis, value);
  for (int layout = 0; layout < 2; ++layout) {
    OrvInput::ChangeJoystickLayout(layout);
    expectAll(sweep(pad, controls), "pad layout " + std::to_string(layout));
  }
}

// The layouts bind the keys their help texts name.
TEST_F(ShippedBindings, LayoutsBindTheKeysTheirHelpTextsName) {
  using Engine::KeyCode;
  struct Case {
    int layout;
    KeyCode ok, cancel, map, party, up;
  };
  for (const Case& c : {Case{0, KeyCode::E, KeyCode::Q, KeyCode::R, KeyCode::F, KeyCode::W},
                        Case{1, KeyCode::Z, KeyCode::X, KeyCode::W, KeyCode::Q, KeyCode::UpArrow},
                        Case{2, KeyCode::H, KeyCode::J, KeyCode::Y, KeyCode::U, KeyCode::W},
                        Case{3, KeyCode::E, KeyCode::A, KeyCode::R, KeyCode::F, KeyCode::Z}}) {
    SCOPED_TRACE(c.layout);
    OrvInput::ChangeKeyboardLayout(c.layout);
    // Turns a missing binding into KeyCode::None, so it shows up as a mismatch in the comparisons
    // below instead of a null dereference.
    auto key = [&](int action) {
      const auto* m = OrvInput::player()->FirstElementMapWithAction(input.Keyboard(), action);
      return m ? static_cast<KeyCode>(m->elementIdentifierId) : KeyCode::None;
    };
    EXPECT_EQ(key(OrvInputAction::UISUBMIT), c.ok);
    EXPECT_EQ(key(OrvInputAction::UICANCEL), c.cancel);
    EXPECT_EQ(key(OrvInputAction::MAP), c.map);
    EXPECT_EQ(key(OrvInputAction::PARTY_MENU), c.party);
    // VERTICAL is bound on both its sides, but the lookup gives only the first map, so this
    // expects the upward key to come first in each layout.
    EXPECT_EQ(key(OrvInputAction::VERTICAL), c.up);
  }
  Engine::InputController& pad = input.ConnectJoystick("Pad");
  OrvInput::ChangeJoystickLayout(1);
  EXPECT_EQ(OrvInput::player()->FirstElementMapWithAction(pad, OrvInputAction::UISUBMIT)->elementIdentifierId, 1)
      << "old school: right face confirms";
}
