/*
 * Checks the way from names in a JSON asset to working key bindings. Element names are turned into
 * ids per controller type, then a loaded configuration is applied to the world's InputSystem,
 * which gives its players their maps and rule sets. Entries that cannot be resolved are reported
 * as text while the rest still takes effect.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputConfiguration.h"

using namespace Orv::Engine;

TEST(InputConfiguration, ElementNamesRoundTrip) {
  EXPECT_EQ(ElementIdByName(ControllerType::Keyboard, "W"), static_cast<int>(KeyCode::W));
  EXPECT_EQ(ElementIdByName(ControllerType::Keyboard, "UpArrow"), static_cast<int>(KeyCode::UpArrow));
  EXPECT_EQ(ElementIdByName(ControllerType::Joystick, "South"), PadElement::South);
  EXPECT_EQ(ElementIdByName(ControllerType::Mouse, "LeftButton"), MouseElement::LeftButton);
  EXPECT_EQ(ElementIdByName(ControllerType::Custom, "7"), 7);
  EXPECT_FALSE(ElementIdByName(ControllerType::Keyboard, "Hyper"));
  // Names belong to one controller type: "W" is known to the keyboard but not to the joystick.
  EXPECT_FALSE(ElementIdByName(ControllerType::Joystick, "W"));
  EXPECT_EQ(ElementName(ControllerType::Joystick, PadElement::LeftTrigger), "LeftTrigger");
  EXPECT_EQ(ElementName(ControllerType::Keyboard, static_cast<int>(KeyCode::F12)), "F12");
}

TEST(InputConfiguration, AppliesMapsAndRuleSetsAndNamesWhatItSkips) {
  World world;
  InputSystem& input = world.System<InputSystem>();
  AssetDatabase db;
  // The type has to be registered before the load, because the text refers to it by its "type"
  // name.
  AssetDatabase::RegisterType<InputConfiguration>("InputConfiguration");
  db.LoadText(R"({"type": "InputConfiguration",
    "actions": [{"id": 2, "name": "UISubmit"}, {"id": 0, "name": "Horizontal"}],
    "players": [0, 5],
    "maps": [
      {"controller": "Keyboard", "layout": 0, "bindings": [
        {"action": "UISubmit", "element": "E"}, {"action": "Horizontal", "element": "A", "negative": true},
        {"action": "Jump", "element": "Space"}, {"action": "UISubmit", "element": "Hyper"}]},
      {"controller": "Keyboard", "layout": 1, "enabled": false, "bindings": [{"action": "UISubmit", "element": "Z"}]},
      {"controller": "Toaster", "bindings": []}],
    "ruleSets": [{"tag": "Arrows", "rules": [{"controller": "Keyboard", "layout": 1}]}]})",
              "Input.json");
  // The asset is found by its file name without the extension.
  const auto* config = db.Get<InputConfiguration>("Input");
  ASSERT_NE(config, nullptr);
  Log::Capture log;
  auto errors = config->ApplyTo(input);
  // One error for each bad entry, counted from zero: bindings 2 and 3 of map 0, and map 2.
  // Bindings 0 and 1 of map 0 stay in use, as the lookup of E below shows.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("map 0 binding 2: unknown action 'Jump'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("map 0 binding 3: unknown Keyboard element 'Hyper'"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("map 2: unknown controller 'Toaster'"), std::string::npos) << errors[2];
  EXPECT_NE(errors[0].find("'Input' (Input.json)"), std::string::npos);
  ASSERT_NE(input.GetPlayer(5), nullptr);

  InputPlayer& p = *input.GetPlayer(0);
  const auto* bound = p.FirstElementMapWithAction(input.Keyboard(), 2);
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound->elementIdentifierId, static_cast<int>(KeyCode::E));
  // Layout 1 was loaded disabled, so E answers for action 2 until the rule set is switched on and
  // the rules are applied, in that order. Then layout 1 replaces layout 0 and Z answers.
  p.RuleSets()[0].enabled = true;
  p.ApplyLayoutRules();
  EXPECT_EQ(p.FirstElementMapWithAction(input.Keyboard(), 2)->elementIdentifierId, static_cast<int>(KeyCode::Z));
  // Action 0 is bound only to A in layout 0, so with that layout off the lookup finds nothing and
  // returns null.
  EXPECT_EQ(p.FirstElementMapWithAction(input.Keyboard(), 0), nullptr) << "the default layout is off now";
}
