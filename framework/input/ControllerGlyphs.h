#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/ui/Graphic.h"
#include "engine/input/Input.h"
#include "framework/core/Singleton.h"

namespace Orv::Common {

// One glyph: an input element and its pictures (whole, positive side, negative side).
struct GlyphEntry {
  int elementIdentifierId = 0;
  Engine::SpriteId glyph;
  Engine::SpriteId glyphPos;
  Engine::SpriteId glyphNeg;

  // The side's own picture when set, else the whole element's; none for an unknown range.
  Engine::SpriteId GetGlyph(Engine::AxisRange range) const;

  template <class V>
  void Fields(V& v) {
    v("elementIdentifierId", elementIdentifierId);
    v("glyph", glyph);
    v("glyphPos", glyphPos);
    v("glyphNeg", glyphNeg);
  }
};

// One glyph set (keyboard, mouse or a pad family).
class ControllerEntry : public Engine::Asset {
 public:
  std::string entryName;
  Engine::SpriteId nav;
  std::vector<GlyphEntry> glyphs;

  // The first entry for the element answers; none without one.
  Engine::SpriteId GetGlyph(int elementIdentifierId, Engine::AxisRange range) const;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("entryName", entryName);
    v("nav", nav);
    v("glyphs", glyphs);
  }
  ORV_ASSET_FIELDS()
};

// Turns an input action name into the picture of the control that performs it on the device in
// use. An empty sprite id means no glyph.
class ControllerGlyphs : public Singleton<ControllerGlyphs> {
 public:
  ControllerGlyphs() { DoesNotStep(); }
  const ControllerEntry* keyboard = nullptr;
  const ControllerEntry* mouse = nullptr;
  const ControllerEntry* xbox = nullptr;
  const ControllerEntry* playstation = nullptr;
  const ControllerEntry* nintendo = nullptr;
  const ControllerEntry* steam = nullptr;

  static Engine::SpriteId GetGlyph(std::string_view actionName);
  // The keyboard is the device in use (before any use: when no joystick is connected).
  static bool IsKeyboard();
  // The pad set that the display option picks (nullptr without an instance or a set).
  static const ControllerEntry* GetControllerEntry();
  static Engine::SpriteId ShowGlyphNav(const Engine::InputController& controller);
  static Engine::SpriteId ShowGlyphHelp(const Engine::InputPlayer& player, const Engine::InputController& controller,
                                        int actionId);
};

// Declared for button displays; nothing of the game reads them yet.
class SystemButtonSprites : public Engine::Asset {
 public:
  Engine::SpriteId Horizontal, Vertical, Up, Down, Left, Right, A, B, X, Y, L1, R1, L2, R2, Start, Select, Home, L3, R3;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("Horizontal", Horizontal); v("Vertical", Vertical); v("Up", Up); v("Down", Down); v("Left", Left);
    v("Right", Right); v("A", A); v("B", B); v("X", X); v("Y", Y); v("L1", L1); v("R1", R1); v("L2", L2);
    v("R2", R2); v("Start", Start); v("Select", Select); v("Home", Home); v("L3", L3); v("R3", R3);
  }
  ORV_ASSET_FIELDS()
};

struct ButtonDisplayData {
  std::string name;
  std::string description;
  std::string level;
  Engine::SpriteId icon;
};

class IButtonDisplayable {
 public:
  virtual ~IButtonDisplayable() = default;
  virtual ButtonDisplayData GetButtonDisplayData() = 0;
};

}  // namespace Orv::Common
