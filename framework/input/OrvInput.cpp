/*
 * Answers the game's input queries from the current world's input mapping and switches its
 * layouts. Button queries first pass a gate, Open, and then ask the player looked up for that
 * call; axis reads skip the gate and keep reporting while input is switched off. The switch and
 * the glyph choice are stored per world, so a new world starts with input enabled and the display
 * on Auto. Without a world, queries answer false or 0.
 */
#include "framework/input/OrvInput.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "framework/input/ControllerGlyphs.h"
#include "framework/text/LocStrings.h"

namespace Orv::Common {

using namespace Engine;

Guid Guid::Parse(std::string_view text) {
  Guid g;
  int n = 0;
  for (char c : text) {
    if (c == '-') continue;
    // The digit limit is checked before the write, so a 33rd digit rejects the text instead of
    // writing past the 16 bytes. The cast is needed because the character functions are undefined
    // for negative char values.
    if (!std::isxdigit(static_cast<unsigned char>(c)) || n >= 32) return Guid{};
    int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    // An even digit fills the high half of its byte and an odd one the low half: "5d" first gives
    // 0x50, then 0x5d.
    g.bytes[n / 2] = static_cast<uint8_t>(g.bytes[n / 2] | (n % 2 == 0 ? v << 4 : v));
    ++n;
  }
  // Too few digits also give the all-zero value, never a partly filled one.
  return n == 32 ? g : Guid{};
}

const Guid OrvInputCustomController::CustomController0::TYPEGUID = Guid::Parse("5d899f79-93ef-42e1-9d8c-845344ae6e11");

namespace {
// The game input settings of one world.
struct OrvInputState {
  bool enabled = true;
  InputDisplay inputDisplay = InputDisplay::Auto;
};

// The world is tested before the input system is touched, so callers only have to handle a null
// player.
InputPlayer* Player(int id) { return World::HasCurrent() ? InputSystem::Current().GetPlayer(id) : nullptr; }
// The console key answers even while game input is switched off; without a world nothing does.
bool Open() { return World::HasCurrent() && OrvInput::enabled(); }
// With input disabled, id 4 still passes while id 2 is refused. The overloads taking a name use
// the plain gate, so the console exception works by id only.
bool Open(int buttonID) { return buttonID == OrvInputAction::CONSOLE ? World::HasCurrent() : Open(); }
}  // namespace

// Returns a reference into the world's own state, so assigning to it flips the switch for that
// world. Unlike player(), it does not test for a world first.
bool& OrvInput::enabled() { return World::Current().System<OrvInputState>().enabled; }
InputDisplay& OrvInput::inputDisplay() { return World::Current().System<OrvInputState>().inputDisplay; }

InputPlayer* OrvInput::player() { return Player(OrvInputPlayer::PLAYER0); }
InputPlayer* OrvInput::systemPlayer() { return Player(OrvInputPlayer::SYSTEM); }

bool OrvInput::GetButton(int id) { auto* p = Open(id) ? player() : nullptr; return p && p->GetButton(id); }
bool OrvInput::GetButton(std::string_view n) { auto* p = Open() ? player() : nullptr; return p && p->GetButton(n); }
bool OrvInput::GetButtonDown(int id) { auto* p = Open(id) ? player() : nullptr; return p && p->GetButtonDown(id); }
bool OrvInput::GetButtonDown(std::string_view n) { auto* p = Open() ? player() : nullptr; return p && p->GetButtonDown(n); }
bool OrvInput::GetNegativeButtonDown(int id) {
  auto* p = Open(id) ? player() : nullptr;
  return p && p->GetNegativeButtonDown(id);
}
bool OrvInput::GetButtonUp(int id) { auto* p = Open(id) ? player() : nullptr; return p && p->GetButtonUp(id); }
bool OrvInput::GetButtonUp(std::string_view n) { auto* p = Open() ? player() : nullptr; return p && p->GetButtonUp(n); }
bool OrvInput::GetSystemButton(int id) { auto* p = Open() ? systemPlayer() : nullptr; return p && p->GetButton(id); }
// Not gated by the switch, unlike GetSystemButton: the system player's presses are reported even
// while game input is off.
bool OrvInput::GetSystemButtonDown(int id) { auto* p = systemPlayer(); return p && p->GetButtonDown(id); }
float OrvInput::GetAxis(int id) { auto* p = player(); return p ? p->GetAxis(id) : 0.0f; }
float OrvInput::GetAxis(std::string_view n) { auto* p = player(); return p ? p->GetAxis(n) : 0.0f; }
float OrvInput::GetAxisRaw(int id) { auto* p = player(); return p ? p->GetAxisRaw(id) : 0.0f; }
// Compares for exact equality, so a stick held at -0.5 does not count as left.
bool OrvInput::GetButtonDownLeft() { return GetAxisRaw(OrvInputAction::HORIZONTAL) == -1.0f; }
bool OrvInput::GetButtonDownRight() { return GetAxisRaw(OrvInputAction::HORIZONTAL) == 1.0f; }

float OrvInput::GetCameraAxis(std::string_view axisName) {
  return axisName == "Camera Axis" ? 0.0f : GetAxis(axisName);
}

// The hook affects camera reads alone; GetAxis called directly with "Camera Axis" still returns
// the real value.
void OrvInput::Init() { CameraInput::AxisHook() = [](std::string_view name) { return GetCameraAxis(name); }; }

ControllerType OrvInput::GetActiveControllerType() {
  InputPlayer* p = player();
  InputController* c = p ? p->GetLastActiveController() : nullptr;
  return c ? c->type() : ControllerType::Mouse;
}

SpriteId OrvInput::GetGlyph(std::string_view actionName) { return ControllerGlyphs::GetGlyph(actionName); }

void OrvInput::ChangeKeyboardLayout(int layout) {
  switch (layout) {
    case OrvInputLayout::Keyboard::ARROW_KEYS: return ChangeMapRuleSet("Arrow Keys Keyboard");
    case OrvInputLayout::Keyboard::TYPER: return ChangeMapRuleSet("Typer Keyboard");
    case OrvInputLayout::Keyboard::AZERTY: return ChangeMapRuleSet("AZERTY Keyboard");
    // Layout 0 and unknown numbers, such as a stray value from the settings file, select the
    // default set.
    default: return ChangeMapRuleSet("Default Keyboard");
  }
}

void OrvInput::ChangeJoystickLayout(int layout) {
  ChangeMapRuleSet(layout == OrvInputLayout::Joystick::OLD_SCHOOL ? "Old School Controller" : "Default Controller");
}

void OrvInput::ChangeMapRuleSet(std::string_view ruleName) {
  InputPlayer* p = player();
  if (!p) return;
  auto& sets = p->RuleSets();
  // The search comes before any flag is cleared, so an unknown tag leaves the enabled sets as they
  // were.
  auto found = std::find_if(sets.begin(), sets.end(), [&](const LayoutRuleSet& s) { return s.tag == ruleName; });
  if (found == sets.end()) {
    Log::Error("Input layout rule set '" + std::string(ruleName) + "' is not in the input configuration; layouts unchanged");
    return;
  }
  for (auto& s : sets) s.enabled = false;
  found->enabled = true;
  // The flags are set first because this call is what puts the new selection into effect.
  p->ApplyLayoutRules();
}

std::vector<std::string> OrvInput::KeyboardLayoutValues() {
  // The order matches the layout numbers: index 2 is TYPER and index 3 is AZERTY. Keep both in
  // step when adding a layout.
  return {LocStrings::LayoutDefault().Value(), LocStrings::KeyboardLayoutArrowKeys().Value(),
          LocStrings::KeyboardLayoutTyper().Value(), LocStrings::KeyboardLayoutAZERTY().Value()};
}

std::vector<std::string> OrvInput::ControllerLayoutValues() {
  return {LocStrings::LayoutDefault().Value(), LocStrings::ControllerLayoutOldSchool().Value()};
}

std::string OrvInput::GetKeyboardLayoutText1(int layout) {
  if (layout == 1) return "ARROW UP - UP\nARROW LEFT - LEFT\nARROW DOWN - DOWN\nARROW RIGHT - RIGHT";
  // Layout 2 falls through to the default text, since it differs from the default only in the
  // action keys listed by GetKeyboardLayoutText2.
  if (layout == 3) return "Z - UP\nQ - LEFT\nS - DOWN\nD - RIGHT";
  return "W - UP\nA - LEFT\nS - DOWN\nD - RIGHT";
}

std::string OrvInput::GetKeyboardLayoutText2(int layout) {
  switch (layout) {
    case 1: return "W - MAP\nQ - PARTY MENU\nZ - OK\nX - CANCEL";
    case 2: return "Y - MAP\nU - PARTY MENU\nH - OK\nJ - CANCEL";
    case 3: return "R - MAP\nF - PARTY MENU\nE - OK\nA - CANCEL";
    default: return "R - MAP\nF - PARTY MENU\nE - OK\nQ - CANCEL";
  }
}

std::string OrvInput::GetControllerLayoutText1(int) {
  // The zero line height keeps RIGHT on the same row as LEFT, and 1em restores normal spacing
  // before DOWN.
  return "<align=center>UP\n<align=left>LEFT<line-height=0>\n<align=right>RIGHT<line-height=1em>\n<align=center>DOWN";
}

std::string OrvInput::GetControllerLayoutText2(int layout) {
  // The old-school layout swaps OK and CANCEL; the other two labels stay in place.
  if (layout == 1)
    return "<align=center>PARTY MENU\n<align=left>MAP<line-height=0>\n<align=right>OK<line-height=1em>\n<align=center>CANCEL";
  return "<align=center>PARTY MENU\n<align=left>MAP<line-height=0>\n<align=right>CANCEL<line-height=1em>\n<align=center>OK";
}

}  // namespace Orv::Common
