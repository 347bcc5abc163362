#pragma once
#include "engine/input/Input.h"
#include "framework/input/ControllerGlyphs.h"
#include "framework/widgets/OrvButton.h"
#include "framework/input/OrvInput.h"
#include "tests/support/engine/ui/UIFixture.h"

namespace Orv::Testing {

// Keyboard keys, pad elements and mouse buttons of the small input configuration below.
namespace Pad {
constexpr int kSouth = 1, kEast = 2, kNorth = 3, kWest = 4, kLeftShoulder = 5, kRightShoulder = 6, kStickX = 10,
              kStickY = 11, kStart = 12, kBack = 13;
}
namespace MouseButton {
constexpr int kLeft = 0;
}

// The game's action ids and names, keyboard maps for the default and arrow-key layouts, pad maps
// for the default and old-school layouts, the six layout rule sets, for player 0 and the system
// player, put into an input system (actions it has already are kept).
inline void AddGameInput(Engine::InputSystem& input) {
  using namespace Engine;
  using A = Common::OrvInputAction;
  const std::pair<int, const char*> actions[] = {
      {A::HORIZONTAL, "Horizontal"}, {A::VERTICAL, "Vertical"},       {A::UISUBMIT, "UISubmit"},
      {A::UICANCEL, "UICancel"},     {A::CONSOLE, "Console"},         {A::MAIN_MENU, "Main Menu"},
      {A::PARTY_MENU, "Party Menu"}, {A::UIHORIZONTAL, "UIHorizontal"}, {A::UIVERTICAL, "UIVertical"},
      {A::INTERACT, "Interact"},     {A::MAP, "Map"},                 {A::MUISUBMIT, "MUISubmit"},
      {A::UITABRIGHT, "UITabRight"}, {A::UITABLEFT, "UITabLeft"},     {A::UIALT, "UIAlt"}};
  for (auto [id, name] : actions)
    if (!input.FindAction(id)) input.DefineAction({id, name, 0.0f});
  auto key = [](KeyCode k) { return static_cast<int>(k); };
  input.AddPlayer(0);
  for (InputPlayer* p : {input.GetPlayer(0), &input.AddPlayer(InputSystem::kSystemPlayer)}) {
    p->AddMap({1, ControllerType::Keyboard, Common::OrvInputCategory::DEFAULT, 0, true,
               {{A::HORIZONTAL, key(KeyCode::D)}, {A::HORIZONTAL, key(KeyCode::A), AxisRange::Full, true},
                {A::UISUBMIT, key(KeyCode::E)}, {A::UICANCEL, key(KeyCode::Q)}, {A::MAP, key(KeyCode::R)},
                {A::PARTY_MENU, key(KeyCode::F)}, {A::CONSOLE, key(KeyCode::BackQuote)},
                {A::UIVERTICAL, key(KeyCode::UpArrow)}, {A::UIVERTICAL, key(KeyCode::DownArrow), AxisRange::Full, true},
                {A::UITABLEFT, key(KeyCode::Z)}, {A::UITABRIGHT, key(KeyCode::C)}, {A::UIALT, key(KeyCode::X)}}});
    p->AddMap({2, ControllerType::Keyboard, Common::OrvInputCategory::DEFAULT, 1, false,
               {{A::HORIZONTAL, key(KeyCode::RightArrow)}, {A::UISUBMIT, key(KeyCode::Z)}, {A::UICANCEL, key(KeyCode::X)}}});
    p->AddMap({3, ControllerType::Joystick, Common::OrvInputCategory::DEFAULT, 0, true,
               {{A::HORIZONTAL, Pad::kStickX}, {A::UISUBMIT, Pad::kSouth}, {A::UICANCEL, Pad::kEast},
                {A::PARTY_MENU, Pad::kNorth}, {A::MAP, Pad::kWest}, {A::UIHORIZONTAL, Pad::kStickX},
                {A::UIVERTICAL, Pad::kStickY}, {A::MAIN_MENU, Pad::kStart},
                {A::INTERACT, Pad::kStickY, AxisRange::Negative}, {A::UITABLEFT, Pad::kLeftShoulder},
                {A::UITABRIGHT, Pad::kRightShoulder}, {A::UIALT, Pad::kBack}}});
    p->AddMap({4, ControllerType::Joystick, Common::OrvInputCategory::DEFAULT, 1, false,
               {{A::UISUBMIT, Pad::kEast}, {A::UICANCEL, Pad::kSouth}}});
    p->AddMap({5, ControllerType::Mouse, Common::OrvInputCategory::DEFAULT, 0, true, {{A::MUISUBMIT, MouseButton::kLeft}}});
    auto rule = [](const char* tag, ControllerType t, int layout) {
      return LayoutRuleSet{tag, false, {{t, Common::OrvInputCategory::DEFAULT, layout}}};
    };
    p->RuleSets() = {rule("Default Keyboard", ControllerType::Keyboard, 0),
                     rule("Arrow Keys Keyboard", ControllerType::Keyboard, 1),
                     rule("Typer Keyboard", ControllerType::Keyboard, 0),
                     rule("AZERTY Keyboard", ControllerType::Keyboard, 0),
                     rule("Default Controller", ControllerType::Joystick, 0),
                     rule("Old School Controller", ControllerType::Joystick, 1)};
  }
}

// The event system reading the game's menu actions.
inline void UseGameMenuActions(Engine::EventSystem& events) {
  events.submitAction = "UISubmit";
  events.cancelAction = "UICancel";
  events.horizontalAction = "UIHorizontal";
  events.verticalAction = "UIVertical";
}

// An interface world with the game's input (AddGameInput), a system player and glyph sets; it
// puts the input statics back when it ends.
struct GameInputWorld : UIWorld {
  Engine::InputPlayer& player;
  Engine::InputPlayer& systemPlayer;
  Common::ControllerEntry keyboardSet, mouseSet, xboxSet, psSet, ninSet, steamSet;
  int clicks = 0, moves = 0;

  GameInputWorld() : player(*input.GetPlayer(0)), systemPlayer(input.AddPlayer(Engine::InputSystem::kSystemPlayer)) {
    AddGameInput(input);
    UseGameMenuActions(events);
    Common::ButtonSounds::Current() = {[this] { ++clicks; }, [this] { ++moves; }};
  }

  // Glyph sets named after their family: element e of set "kb" shows "kb:e", its sides "kb:e+"
  // and "kb:e-" where the set has them.
  Common::ControllerGlyphs& AddGlyphs() {
    auto fill = [](Common::ControllerEntry& set, const std::string& tag, std::initializer_list<int> ids) {
      set.entryName = tag;
      set.nav = tag + ":nav";
      for (int id : ids) set.glyphs.push_back({id, tag + ":" + std::to_string(id), "", ""});
    };
    using Engine::KeyCode;
    fill(keyboardSet, "kb", {int(KeyCode::E), int(KeyCode::Q), int(KeyCode::Z), Pad::kSouth});
    fill(mouseSet, "mouse", {MouseButton::kLeft});
    fill(xboxSet, "xbox", {Pad::kSouth, Pad::kEast, Pad::kStickY});
    xboxSet.glyphs.back().glyphPos = "xbox:stick-up";
    fill(psSet, "ps", {Pad::kSouth, Pad::kEast});
    fill(ninSet, "nin", {Pad::kSouth});
    fill(steamSet, "steam", {Pad::kSouth});
    auto& g = canvasObject.AddComponent<Common::ControllerGlyphs>();
    g.keyboard = &keyboardSet;
    g.mouse = &mouseSet;
    g.xbox = &xboxSet;
    g.playstation = &psSet;
    g.nintendo = &ninSet;
    g.steam = &steamSet;
    return g;
  }
};

}  // namespace Orv::Testing
