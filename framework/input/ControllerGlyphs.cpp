/*
 * Finds the picture for an input action in steps: pick a controller, find the action's first
 * binding on it, choose a glyph set by controller type, then look up the bound element in that
 * set. The display option matters only for joysticks; keyboards and mice have fixed sets. A step
 * that finds nothing yields an empty sprite id, so callers need no error handling.
 */
#include "framework/input/ControllerGlyphs.h"

#include "framework/input/OrvInput.h"

namespace Orv::Common {

using namespace Engine;

namespace {
SpriteId NavOf(const ControllerEntry* set) { return set ? set->nav : SpriteId{}; }

// The controller glyphs are for: the last active one; before any use the keyboard, or the first
// joystick when one is connected.
InputController* GlyphController(InputPlayer& p) {
  // The joystick count is tested before index 0 is asked for. The result can be null, which
  // GetGlyph checks.
  if (InputController* c = p.GetLastActiveController()) return c;
  return p.JoystickCount() == 0 ? p.Keyboard() : p.Joystick(0);
}
}  // namespace

SpriteId GlyphEntry::GetGlyph(AxisRange range) const {
  switch (range) {
    case AxisRange::Full: return glyph;
    // A side without its own picture borrows the whole element's: a Positive binding with an empty
    // glyphPos shows glyph.
    case AxisRange::Positive: return glyphPos.empty() ? glyph : glyphPos;
    case AxisRange::Negative: return glyphNeg.empty() ? glyph : glyphNeg;
  }
  return {};
}

SpriteId ControllerEntry::GetGlyph(int elementIdentifierId, AxisRange range) const {
  for (const auto& g : glyphs)
    if (g.elementIdentifierId == elementIdentifierId) return g.GetGlyph(range);
  return {};
}

SpriteId ControllerGlyphs::GetGlyph(std::string_view actionName) {
  if (!Instance()) return {};
  InputPlayer* p = OrvInput::player();
  InputController* c = p ? GlyphController(*p) : nullptr;
  if (!c || actionName.empty()) return {};
  // "Nav" is answered before the action lookup because its picture belongs to the set as a whole,
  // not to a binding.
  if (actionName == "Nav") return ShowGlyphNav(*c);
  auto id = InputSystem::Current().FindActionId(actionName);
  if (!id) return {};
  return ShowGlyphHelp(*p, *c, *id);
}

bool ControllerGlyphs::IsKeyboard() {
  InputPlayer* p = OrvInput::player();
  if (!p) return true;
  // A mouse used last answers false here, even with no joystick connected.
  if (InputController* c = p->GetLastActiveController()) return c->type() == ControllerType::Keyboard;
  return p->JoystickCount() == 0;
}

const ControllerEntry* ControllerGlyphs::GetControllerEntry() {
  ControllerGlyphs* g = Instance();
  if (!g) return nullptr;
  switch (OrvInput::inputDisplay()) {
    case InputDisplay::Keyboard: return g->keyboard;
    case InputDisplay::Mouse: return g->mouse;
    case InputDisplay::Playstation: return g->playstation;
    case InputDisplay::Nintendo: return g->nintendo;
    case InputDisplay::Steam: return g->steam;
    // Auto and Xbox both end here, as does a number outside the enum.
    default: return g->xbox;
  }
}

SpriteId ControllerGlyphs::ShowGlyphNav(const InputController& controller) {
  ControllerGlyphs* g = Instance();
  if (!g) return {};
  switch (controller.type()) {
    case ControllerType::Joystick: return NavOf(GetControllerEntry());
    case ControllerType::Mouse: return NavOf(g->mouse);
    default: return NavOf(g->keyboard);
  }
}

SpriteId ControllerGlyphs::ShowGlyphHelp(const InputPlayer& player, const InputController& controller, int actionId) {
  ControllerGlyphs* g = Instance();
  // Only the first binding counts, so an action bound to two elements of one controller shows one
  // glyph. Its axis range then selects the whole, positive or negative picture.
  const ActionElementMap* binding = player.FirstElementMapWithAction(controller, actionId);
  if (!g || !binding) return {};
  const ControllerEntry* set = nullptr;
  switch (controller.type()) {
    case ControllerType::Joystick: set = GetControllerEntry(); break;
    case ControllerType::Mouse: return {};  // mouse-bound actions show no glyph
    default: set = g->keyboard; break;
  }
  return set ? set->GetGlyph(binding->elementIdentifierId, binding->axisRange) : SpriteId{};
}

}  // namespace Orv::Common
