#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/EngineAssets.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/input/OrvInput.h"

using namespace Orv;
using Common::OrvInput;
using Common::OrvInputAction;

namespace {
constexpr int kActions[] = {OrvInputAction::HORIZONTAL,   OrvInputAction::VERTICAL,   OrvInputAction::UISUBMIT,
                            OrvInputAction::UICANCEL,     OrvInputAction::CONSOLE,    OrvInputAction::MAIN_MENU,
                            OrvInputAction::PARTY_MENU,   OrvInputAction::ABILITY_MENU, OrvInputAction::ITEM_MENU,
                            OrvInputAction::UIHORIZONTAL, OrvInputAction::UIVERTICAL, OrvInputAction::INTERACT,
                            OrvInputAction::MAP,          OrvInputAction::UITABRIGHT, OrvInputAction::UITABLEFT,
                            OrvInputAction::UIALT};

class ShippedBindings : public testing::Test {
 protected:
  Engine::World world;
  Engine::InputSystem& input = world.System<Engine::InputSystem>();
  void SetUp() override {
    Engine::RegisterEngineAssetTypes();
    Engine::AssetDatabase::Main().LoadFile(Engine::Application::ContentPath() / "data" / "InputConfiguration.json");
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
    auto key = [&](int action) {
      const auto* m = OrvInput::player()->FirstElementMapWithAction(input.Keyboard(), action);
      return m ? static_cast<KeyCode>(m->elementIdentifierId) : KeyCode::None;
    };
    EXPECT_EQ(key(OrvInputAction::UISUBMIT), c.ok);
    EXPECT_EQ(key(OrvInputAction::UICANCEL), c.cancel);
    EXPECT_EQ(key(OrvInputAction::MAP), c.map);
    EXPECT_EQ(key(OrvInputAction::PARTY_MENU), c.party);
    EXPECT_EQ(key(OrvInputAction::VERTICAL), c.up);
  }
  Engine::InputController& pad = input.ConnectJoystick("Pad");
  OrvInput::ChangeJoystickLayout(1);
  EXPECT_EQ(OrvInput::player()->FirstElementMapWithAction(pad, OrvInputAction::UISUBMIT)->elementIdentifierId, 1)
      << "old school: right face confirms";
}
