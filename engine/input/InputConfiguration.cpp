/*
 * Turns an input configuration asset, whose actions, controllers and elements are named by
 * strings, into the numeric ids and maps that the input system runs on. Name tables per controller
 * type serve lookups in both directions. Applying a configuration defines its actions first, then
 * resolves maps and rule sets against them, and finally hands the results to each listed player. A
 * bad entry is reported and left out while the rest still applies.
 */
#include "engine/input/InputConfiguration.h"

#include <utility>

#include "engine/core/Log.h"

namespace Orv::Engine {

namespace {
using NamedId = std::pair<std::string_view, int>;

// Built once, on the first call. The views point at string literals, so they stay valid for the
// whole run. The numbers must agree with KeyCode, because InputSystem::GetKey casts a KeyCode
// straight to an element id.
const std::vector<NamedId>& KeyNames() {
  static const std::vector<NamedId> names = [] {
    std::vector<NamedId> n{{"Backspace", 8},     {"Tab", 9},           {"Return", 13},        {"Escape", 27},
                           {"Space", 32},        {"Delete", 127},      {"KeypadEnter", 271},  {"UpArrow", 273},
                           {"DownArrow", 274},   {"RightArrow", 275},  {"LeftArrow", 276},    {"BackQuote", 96},
                           {"LeftShift", 304},   {"RightShift", 303},  {"LeftControl", 306},  {"RightControl", 305},
                           {"LeftAlt", 308},     {"RightAlt", 307}};
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // Relies on letter ids being consecutive: "A" is 97 and "Z" is 97 + 25 = 122.
    for (int i = 0; i < 26; ++i) n.emplace_back(letters[i], 97 + i);
    static const char* const digits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                         "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    for (int i = 0; i < 10; ++i) n.emplace_back(digits[i], 48 + i);
    static const char* const fkeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int i = 0; i < 12; ++i) n.emplace_back(fkeys[i], 282 + i);
    return n;
  }();
  return names;
}

const std::vector<NamedId>& PadNames() {
  using namespace PadElement;
  static const std::vector<NamedId> names{
      {"South", South},           {"East", East},
      {"West", West},             {"North", North},
      {"Back", Back},             {"Guide", Guide},
      {"Start", Start},           {"LeftStickPress", LeftStickPress},
      {"RightStickPress", RightStickPress}, {"LeftShoulder", LeftShoulder},
      {"RightShoulder", RightShoulder}, {"DpadUp", DpadUp},
      {"DpadDown", DpadDown},     {"DpadLeft", DpadLeft},
      {"DpadRight", DpadRight},   {"LeftStickX", LeftStickX},
      {"LeftStickY", LeftStickY}, {"RightStickX", RightStickX},
      {"RightStickY", RightStickY}, {"LeftTrigger", LeftTrigger},
      {"RightTrigger", RightTrigger}};
  return names;
}

const std::vector<NamedId>& MouseNames() {
  using namespace MouseElement;
  static const std::vector<NamedId> names{
      {"LeftButton", LeftButton}, {"RightButton", RightButton}, {"MiddleButton", MiddleButton}, {"Wheel", Wheel}};
  return names;
}

// Null means the type has no names, which sends both lookups below to plain numbers. Otherwise the
// pointer is to a static table and never dangles.
const std::vector<NamedId>* NamesOf(ControllerType type) {
  switch (type) {
    case ControllerType::Keyboard: return &KeyNames();
    case ControllerType::Joystick: return &PadNames();
    case ControllerType::Mouse: return &MouseNames();
    case ControllerType::Custom: return nullptr;
  }
  return nullptr;
}

// Matching is exact and case-sensitive; an empty string gives no range rather than Full.
std::optional<AxisRange> RangeByName(std::string_view name) {
  if (name == "Full") return AxisRange::Full;
  if (name == "Positive") return AxisRange::Positive;
  if (name == "Negative") return AxisRange::Negative;
  return std::nullopt;
}
}  // namespace

std::optional<ControllerType> ControllerTypeByName(std::string_view name) {
  if (name == "Keyboard") return ControllerType::Keyboard;
  if (name == "Mouse") return ControllerType::Mouse;
  if (name == "Joystick") return ControllerType::Joystick;
  if (name == "Custom") return ControllerType::Custom;
  return std::nullopt;
}

// Names win over numbers. On a keyboard "Alpha5" gives 53, while "5" matches no name and is read
// as element id 5.
std::optional<int> ElementIdByName(ControllerType type, std::string_view name) {
  if (const auto* names = NamesOf(type))
    for (auto [n, id] : *names)
      if (n == name) return id;
  // Custom controllers (and any element without a name) are addressed by number.
  int id = 0;
  std::size_t i = 0;
  // The bound on id stops the loop before it can overflow. "999999" is still read in full, but
  // "1234567" stops after six digits, so i falls short of the size and the name is rejected, as is
  // one with a stray character such as "12x".
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && id < 100000; ++i) id = id * 10 + (name[i] - '0');
  if (!name.empty() && i == name.size()) return id;
  return std::nullopt;
}

// An id without a name comes back as its decimal text, which ElementIdByName reads back to the
// same id for values from 0 to 999999.
std::string ElementName(ControllerType type, int elementId) {
  if (const auto* names = NamesOf(type))
    for (auto [n, id] : *names)
      if (id == elementId) return std::string(n);
  return std::to_string(elementId);
}

// Problems never stop the run; they collect in the returned list, so a caller can tell a clean
// load by an empty result.
std::vector<std::string> InputConfiguration::ApplyTo(InputSystem& input) const {
  std::vector<std::string> errors;
  auto fail = [&](const std::string& where, const std::string& what) {
    errors.push_back("input configuration '" + name + "'" + (file.empty() ? "" : " (" + file + ")") + ", " + where +
                     ": " + what);
  };
  // Must come before the maps, since bindings find their action ids through the input system by
  // name.
  for (const auto& a : actions)
    if (!input.DefineAction({a.id, a.name, a.smoothing})) fail("action '" + a.name + "'", "its id or name is taken");

  std::vector<ControllerMap> built;
  for (std::size_t m = 0; m < maps.size(); ++m) {
    const Map& def = maps[m];
    const std::string where = "map " + std::to_string(m);
    auto type = ControllerTypeByName(def.controller);
    if (!type) {
      fail(where, "unknown controller '" + def.controller + "'");
      // Without a type no element name can be resolved, so the whole map is dropped with its
      // bindings.
      continue;
    }
    // The id comes from the position in the asset, not in the built list, so a dropped map doesn't
    // shift later ids. The third map gets id 3, though error messages call it "map 2".
    ControllerMap map{static_cast<int>(m) + 1, *type, def.category, def.layout, def.enabled, {}};
    for (std::size_t b = 0; b < def.bindings.size(); ++b) {
      const Binding& bind = def.bindings[b];
      const std::string at = where + " binding " + std::to_string(b);
      auto action = input.FindActionId(bind.action);
      auto element = ElementIdByName(*type, bind.element);
      auto range = RangeByName(bind.axisRange);
      // Only the first problem of a binding is reported, so fixing an unknown action may reveal an
      // unknown element next. The map itself is kept even if none of its bindings resolve.
      if (!action) fail(at, "unknown action '" + bind.action + "'");
      else if (!element) fail(at, "unknown " + def.controller + " element '" + bind.element + "'");
      else if (!range) fail(at, "unknown axis range '" + bind.axisRange + "'");
      else map.elements.push_back({*action, *element, *range, bind.negative, bind.invert, true});
    }
    built.push_back(std::move(map));
  }

  std::vector<LayoutRuleSet> sets;
  for (std::size_t s = 0; s < ruleSets.size(); ++s) {
    LayoutRuleSet set{ruleSets[s].tag, ruleSets[s].enabled, {}};
    for (const auto& r : ruleSets[s].rules) {
      // An unknown controller costs only this rule; the set keeps its tag, its enabled flag and
      // its other rules.
      if (auto type = ControllerTypeByName(r.controller)) set.rules.push_back({*type, r.category, r.layout});
      else fail("rule set '" + set.tag + "'", "unknown controller '" + r.controller + "'");
    }
    sets.push_back(std::move(set));
  }

  for (int id : players) {
    InputPlayer& p = input.AddPlayer(id);
    // AddMap takes its map by value, so each player gets a separate copy and later changes to one
    // player's bindings leave the others alone.
    for (const auto& map : built) p.AddMap(map);
    // Assignment replaces whatever rule sets the player had.
    p.RuleSets() = sets;
    // Comes last because the enabled rules switch maps, which the player must already have.
    p.ApplyLayoutRules();
  }
  for (const auto& e : errors) Log::Error(e);
  return errors;
}

}  // namespace Orv::Engine
