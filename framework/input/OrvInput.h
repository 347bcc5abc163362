#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/input/Input.h"

namespace Orv::Common {

// Which glyph set the prompts show for controllers.
enum class InputDisplay : int32_t { Auto = 0, Keyboard = 1, Mouse = 2, Xbox = 3, Playstation = 4, Nintendo = 5, Steam = 6 };

// The action ids of the input configuration, passed by every subsystem. 9 to 15 are unassigned.
struct OrvInputAction {
  static constexpr int HORIZONTAL = 0;
  static constexpr int VERTICAL = 1;
  static constexpr int UISUBMIT = 2;
  static constexpr int UICANCEL = 3;
  static constexpr int CONSOLE = 4;
  static constexpr int MAIN_MENU = 5;
  static constexpr int PARTY_MENU = 6;
  static constexpr int ABILITY_MENU = 7;
  static constexpr int ITEM_MENU = 8;
  static constexpr int UIHORIZONTAL = 16;
  static constexpr int UIVERTICAL = 17;
  static constexpr int INTERACT = 18;
  static constexpr int MAP = 19;
  static constexpr int MUISUBMIT = 20;
  static constexpr int UITABRIGHT = 21;
  static constexpr int UITABLEFT = 22;
  static constexpr int UIALT = 23;
};

// Map categories of the input configuration.
struct OrvInputCategory {
  static constexpr int DEFAULT = 0;
  static constexpr int MENU = 1;
  static constexpr int SYSTEM = 2;
  static constexpr int GENERAL = 3;
};

// Layout numbers; the keyboard and joystick ones are stored in the settings file.
struct OrvInputLayout {
  struct Keyboard {
    static constexpr int DEFAULT = 0;
    static constexpr int ARROW_KEYS = 1;
    static constexpr int TYPER = 2;
    static constexpr int AZERTY = 3;
  };
  struct Joystick {
    static constexpr int DEFAULT = 0;
    static constexpr int OLD_SCHOOL = 1;
  };
  struct Mouse {
    static constexpr int DEFAULT = 0;
  };
  struct CustomController {
    static constexpr int DEFAULT = 0;
  };
};

struct OrvInputPlayer {
  static constexpr int SYSTEM = 9999999;
  static constexpr int PLAYER0 = 0;
};

struct OrvInputBehavior {
  static constexpr int DEFAULT = 0;
};

// Layout rule sets by number (the AZERTY rule set has no number; it is found by its tag).
struct OrvInputLayoutManagerRuleSet {
  static constexpr int DEFAULT_KEYBOARD = 0;
  static constexpr int ARROW_KEYS_KEYBOARD = 1;
  static constexpr int TYPER_KEYBOARD = 2;
  static constexpr int DEFAULT_CONTROLLER = 3;
  static constexpr int OLD_SCHOOL_CONTROLLER = 4;
};

struct OrvInputMapEnablerRuleSet {};

// A 128-bit identifier read from its usual text form.
struct Guid {
  std::array<uint8_t, 16> bytes{};
  // The 32 hexadecimal digits in order, dashes skipped; all zero when the text is malformed.
  static Guid Parse(std::string_view text);
  bool operator==(const Guid&) const = default;
};

// The on-screen touch controller's definition.
struct OrvInputCustomController {
  struct CustomController0 {
    static constexpr const char* NAME = "CustomController0";
    static constexpr int SOURCEID = 0;
    static const Guid TYPEGUID;
    struct Axis {
      static constexpr int HORIZONTAL = 0;
      static constexpr int VERTICAL = 1;
    };
  };
};

// The one gateway through which the game reads the player's input: the input mapping of the
// current world, behind a switch that silences buttons while the debug console is open.
class OrvInput {
 public:
  // The current world's switch: when false the gated button queries answer false (the console
  // key, id 4, excepted).
  static bool& enabled();
  // The current world's glyph family choice.
  static InputDisplay& inputDisplay();

  // Player 0 and the system player of the current world's input mapping, looked up on every
  // call; nullptr when the configuration lacks them.
  static Engine::InputPlayer* player();
  static Engine::InputPlayer* systemPlayer();

  static bool GetButton(int buttonID);
  static bool GetButton(std::string_view buttonName);
  static bool GetButtonDown(int buttonID);
  static bool GetButtonDown(std::string_view buttonName);
  static bool GetNegativeButtonDown(int buttonID);
  static bool GetButtonUp(int buttonID);
  static bool GetButtonUp(std::string_view buttonName);
  static bool GetSystemButton(int buttonID);
  static bool GetSystemButtonDown(int buttonID);
  static float GetAxis(int axisID);
  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(int axisID);
  // A full left or right on the raw horizontal axis, on every frame it is held (not an edge).
  static bool GetButtonDownLeft();
  static bool GetButtonDownRight();
  // What camera rigs read: 0 for "Camera Axis", else the named axis.
  static float GetCameraAxis(std::string_view axisName);

  // Makes camera rigs read their axes through GetCameraAxis.
  static void Init();
  // Player 0's last active controller type; the mouse before any was used.
  static Engine::ControllerType GetActiveControllerType();
  static Engine::SpriteId GetGlyph(std::string_view actionName);

  static void ChangeKeyboardLayout(int layout);
  static void ChangeJoystickLayout(int layout);
  // Enables only the rule set with this tag (exact) on player 0 and applies the rules. An unknown
  // tag is an error and changes nothing.
  static void ChangeMapRuleSet(std::string_view ruleName);

  static std::vector<std::string> KeyboardLayoutValues();
  static std::vector<std::string> ControllerLayoutValues();
  static std::string GetKeyboardLayoutText1(int layout);
  static std::string GetKeyboardLayoutText2(int layout);
  static std::string GetControllerLayoutText1(int layout);
  static std::string GetControllerLayoutText2(int layout);
};

}  // namespace Orv::Common
