#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/input/Input.h"

namespace Orv::Engine {

// Element ids of game controllers (buttons 0..14, axes from 20; sticks read +1 right and up,
// triggers 0..1) and of the mouse (buttons 0..2, wheel 10).
namespace PadElement {
constexpr int South = 0, East = 1, West = 2, North = 3, Back = 4, Guide = 5, Start = 6, LeftStickPress = 7,
              RightStickPress = 8, LeftShoulder = 9, RightShoulder = 10, DpadUp = 11, DpadDown = 12,
              DpadLeft = 13, DpadRight = 14;
constexpr int LeftStickX = 20, LeftStickY = 21, RightStickX = 22, RightStickY = 23, LeftTrigger = 24,
              RightTrigger = 25;
}  // namespace PadElement
namespace MouseElement {
constexpr int LeftButton = 0, RightButton = 1, MiddleButton = 2, Wheel = 10;
}  // namespace MouseElement

// Element ids by name per controller type ("W", "UpArrow"; "South", "LeftStickX";
// "LeftButton"), and back.
std::optional<int> ElementIdByName(ControllerType type, std::string_view name);
std::string ElementName(ControllerType type, int elementId);

// The input configuration as data: actions, the players it makes, their controller maps and
// layout rule sets. Bindings and rules name actions, controllers and elements by name.
class InputConfiguration : public Asset {
 public:
  struct Binding {
    std::string action;
    std::string element;
    std::string axisRange = "Full";  // "Full", "Positive" or "Negative"
    bool negative = false;           // drives the action's negative side
    bool invert = false;
    template <class V>
    void Fields(V& v) {
      v("action", action); v("element", element); v("axisRange", axisRange); v("negative", negative);
      v("invert", invert);
    }
  };
  struct Map {
    std::string controller = "Keyboard";  // "Keyboard", "Mouse", "Joystick", "Custom"
    int category = 0;
    int layout = 0;
    bool enabled = true;
    std::vector<Binding> bindings;
    template <class V>
    void Fields(V& v) {
      v("controller", controller); v("category", category); v("layout", layout); v("enabled", enabled);
      v("bindings", bindings);
    }
  };
  struct Rule {
    std::string controller = "Keyboard";
    int category = 0;
    int layout = 0;
    template <class V>
    void Fields(V& v) { v("controller", controller); v("category", category); v("layout", layout); }
  };
  struct RuleSet {
    std::string tag;
    bool enabled = false;
    std::vector<Rule> rules;
    template <class V>
    void Fields(V& v) { v("tag", tag); v("enabled", enabled); v("rules", rules); }
  };
  struct Action {
    int id = 0;
    std::string name;
    float smoothing = 0.0f;
    template <class V>
    void Fields(V& v) { v("id", id); v("name", name); v("smoothing", smoothing); }
  };

  std::vector<Action> actions;
  std::vector<int> players{0};  // every player gets every map and rule set
  std::vector<Map> maps;
  std::vector<RuleSet> ruleSets;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("actions", actions); v("players", players); v("maps", maps); v("ruleSets", ruleSets);
  }
  ORV_ASSET_FIELDS()

  // Defines the actions, adds the players and gives each the maps and rule sets. A binding that
  // names an unknown action, controller, element or range is skipped with an error naming the
  // asset, the map and the binding; the rest applies. Returns the errors.
  std::vector<std::string> ApplyTo(InputSystem& input) const;
};

std::optional<ControllerType> ControllerTypeByName(std::string_view name);

}  // namespace Orv::Engine
