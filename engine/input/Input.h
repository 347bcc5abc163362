#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

class World;
class InputSystem;

// Kinds of controller, numbered as the game's settings and glyph tables store them.
enum class ControllerType { Keyboard = 0, Mouse = 1, Joystick = 2, Custom = 20 };

// Which part of an element's travel a binding uses.
enum class AxisRange { Full = 0, Positive = 1, Negative = 2 };

// Keyboard element ids: the keyboard controller's elements are keys, named by these numbers.
enum class KeyCode {
  None = 0,
  Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  KeypadEnter = 271,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  BackQuote = 96,
  LeftShift = 304, RightShift = 303, LeftControl = 306, RightControl = 305, LeftAlt = 308, RightAlt = 307,
};

// An action of the input configuration: an id the game passes and a name for data.
struct InputActionDef {
  int id = 0;
  std::string name;
  // Units per second with which GetAxis follows the raw value; 0 follows it at once.
  float smoothing = 0.0f;
};

// One binding of a controller element to an action.
struct ActionElementMap {
  int actionId = 0;
  int elementIdentifierId = 0;
  AxisRange axisRange = AxisRange::Full;
  bool negativeAction = false;  // drives the negative side of the action (a key for "left")
  bool invert = false;
  bool enabled = true;
};

// A set of bindings for one controller type, by map category and layout.
struct ControllerMap {
  int id = 0;
  ControllerType controllerType = ControllerType::Keyboard;
  int categoryId = 0;
  int layoutId = 0;
  bool enabled = true;
  std::vector<ActionElementMap> elements;
};

// A layout rule set: while enabled, applying the layout manager switches the maps it names to
// its layouts.
struct LayoutRule {
  ControllerType controllerType = ControllerType::Keyboard;
  int categoryId = 0;
  int layoutId = 0;
};
struct LayoutRuleSet {
  std::string tag;
  bool enabled = false;
  std::vector<LayoutRule> rules;
};

// A device: keyboard, mouse, a joystick or a custom (on-screen) controller, with the current and
// previous value of each element.
class InputController {
 public:
  InputController(ControllerType type, int id, std::string name) : m_type(type), m_id(id), m_name(std::move(name)) {}
  ControllerType type() const { return m_type; }
  int id() const { return m_id; }
  const std::string& name() const { return m_name; }
  // A disconnected joystick stays known (nothing dangles) but belongs to no player.
  bool connected() const { return m_connected; }

  // Backends write element values (buttons 0 or 1, axes -1..1); they count from the next update.
  void SetElement(int elementId, float value) { m_pending[elementId] = value; }
  float GetElement(int elementId) const;
  bool GetElementDown(int elementId) const;
  bool GetElementUp(int elementId) const;

 private:
  friend class InputSystem;
  // Latches pending values; true when an element became non-zero (the device was used).
  bool Latch();

  ControllerType m_type;
  int m_id;
  std::string m_name;
  bool m_connected = true;
  std::map<int, float> m_pending;
  std::map<int, float> m_current;
  std::map<int, float> m_previous;
};

// A player of the input configuration: its controllers, maps, layout rule sets and the action
// states computed at the start of every frame.
class InputPlayer {
 public:
  InputPlayer(InputSystem& system, int id) : m_system(&system), m_id(id) {}
  int id() const { return m_id; }

  bool GetButton(int actionId) const;
  bool GetButton(std::string_view actionName) const;
  bool GetButtonDown(int actionId) const;
  bool GetButtonDown(std::string_view actionName) const;
  bool GetButtonUp(int actionId) const;
  bool GetButtonUp(std::string_view actionName) const;
  bool GetNegativeButton(int actionId) const;
  bool GetNegativeButtonDown(int actionId) const;
  bool GetNegativeButtonUp(int actionId) const;
  float GetAxis(int actionId) const;
  float GetAxis(std::string_view actionName) const;
  float GetAxisRaw(int actionId) const;
  float GetAxisRaw(std::string_view actionName) const;

  // The controller used last, or nullptr before any was used.
  InputController* GetLastActiveController() const;
  void SetLastActiveController(InputController* controller);

  // Controllers assigned to this player.
  void AssignController(InputController& controller);
  InputController* Keyboard() const;
  InputController* Mouse() const;
  int JoystickCount() const;
  InputController* Joystick(int index) const;
  const std::vector<InputController*>& Controllers() const { return m_controllers; }

  // Maps by controller type; the first enabled map of `controller` with an enabled binding for
  // the action gives the binding.
  ControllerMap& AddMap(ControllerMap map);
  std::vector<ControllerMap>& Maps() { return m_maps; }
  const ActionElementMap* FirstElementMapWithAction(const InputController& controller, int actionId) const;

  // Backends may drive an action directly for the coming update (added to its bindings).
  void InjectAction(int actionId, float value) { m_injected[actionId] += value; }

  // The layout manager: rule sets with tags and enabled flags; Apply switches the maps.
  std::vector<LayoutRuleSet>& RuleSets() { return m_ruleSets; }
  void ApplyLayoutRules();

 private:
  friend class InputSystem;
  struct ActionState {
    float raw = 0.0f, axis = 0.0f;
    bool held = false, wasHeld = false, negHeld = false, wasNegHeld = false;
  };
  const ActionState* State(int actionId) const;
  const ActionState* State(std::string_view actionName) const;
  void Update(float dt);

  InputSystem* m_system;
  int m_id;
  std::vector<InputController*> m_controllers;
  InputController* m_lastActive = nullptr;
  std::vector<ControllerMap> m_maps;
  std::vector<LayoutRuleSet> m_ruleSets;
  std::map<int, ActionState> m_states;
  std::map<int, float> m_injected;  // values written by backends straight onto actions
};

// Input from the window that is no element's value: the pointer over, pressed, released and
// scrolled on interface objects, and text typed. Backends queue it as it comes; once the frame's
// actions are computed the input system hands it to the interface (SetWindowSink), after a tap has
// seen it or put recorded input in its place.
struct WindowInput {
  enum class Kind { PointerOver, PointerDown, PointerUp, Scroll, Text, Backspace };
  static constexpr int kButtons = 3;  // 0 left, 1 right, 2 middle
  Kind kind = Kind::PointerOver;
  // The pointer kinds: the interface object under the pointer; none when over nothing.
  Handle<GameObject> target;
  int button = 0;
  Vector2 scroll{0.0f};
  std::string text;  // Text: the characters typed, UTF-8

  static WindowInput Pointer(Kind kind, Handle<GameObject> target, int button = 0) {
    WindowInput in;
    in.kind = kind;
    in.target = std::move(target);
    in.button = button;
    return in;
  }
  static WindowInput Scrolled(Handle<GameObject> target, Vector2 delta) {
    WindowInput in = Pointer(Kind::Scroll, std::move(target));
    in.scroll = delta;
    return in;
  }
  static WindowInput Typed(std::string text) {
    WindowInput in;
    in.kind = Kind::Text;
    in.text = std::move(text);
    return in;
  }
  static WindowInput Backspaced() {
    WindowInput in;
    in.kind = Kind::Backspace;
    return in;
  }
};
// Delivers one window input to the interface of the current world.
using WindowSink = void (*)(const WindowInput& input);

// Something that sees every player's action values each frame and may replace them: a recorder of
// the player's input or a replay of one. One at a time; the input system does not own it.
class InputTap {
 public:
  virtual ~InputTap() = default;
  // The player's raw action values of this frame (bindings and backends summed, not yet
  // clamped), by action id; read them, or replace them whole.
  virtual void Actions(InputPlayer& player, std::map<int, float>& raw) = 0;
  // The frame's window input, in the order it came, before the interface gets it; read it, or
  // replace it whole.
  virtual void Window(std::vector<WindowInput>& inputs) = 0;
  // After every player's actions were computed and the active controllers picked.
  virtual void FrameDone(InputSystem& input) = 0;
};

// Something that feeds the input system once per frame, before the states are computed.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  virtual void Poll(InputSystem& input) = 0;
};

// The input mapping of one world: actions, players, controllers and backends. Made on first use
// for the world and updated at the start of every frame (BeginFrame).
class InputSystem {
 public:
  static constexpr int kSystemPlayer = 9999999;
  static constexpr float kButtonThreshold = 0.5f;

  explicit InputSystem(World& world);
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The input system of the current world.
  static InputSystem& Current();

  // ---- Configuration ----
  // False (and an error) when the id or the name is taken.
  bool DefineAction(InputActionDef action);
  std::optional<int> FindActionId(std::string_view name) const;
  const InputActionDef* FindAction(int id) const;
  InputPlayer& AddPlayer(int id);
  InputPlayer* GetPlayer(int id);
  // The keyboard and the mouse exist from the start and are given to every player that is added.
  InputController& Keyboard() { return *m_controllers[0]; }
  InputController& Mouse() { return *m_controllers[1]; }
  // Connecting a joystick gives it to player 0 when that player exists.
  InputController& ConnectJoystick(std::string name);
  void DisconnectJoystick(InputController& joystick);
  InputController& AddCustomController(int id, std::string name);

  // ---- Backends ----
  template <class T, class... A>
  T& AddBackend(A&&... args) {
    m_backends.push_back(std::make_unique<T>(std::forward<A>(args)...));
    return static_cast<T&>(*m_backends.back());
  }

  // A recorder or a replay that sees the actions of every frame; nullptr for none. The caller
  // keeps it alive while it is set.
  void SetTap(InputTap* tap) { m_tap = tap; }
  InputTap* Tap() const { return m_tap; }

  // ---- Window input (the pointer on the interface, text typed) ----
  // Queued for this frame's update by backends during Poll, or for the next one.
  void QueueWindowInput(WindowInput input) { m_window.push_back(std::move(input)); }
  // Where the window input goes; nothing given, it is dropped.
  void SetWindowSink(WindowSink sink) { m_windowSink = sink; }

  // ---- Direct key reads (the console's Return and keypad Enter) ----
  bool GetKey(KeyCode key) const { return m_controllers[0]->GetElement(static_cast<int>(key)) >= kButtonThreshold; }
  bool GetKeyDown(KeyCode key) const { return m_controllers[0]->GetElementDown(static_cast<int>(key)); }

  // Raised when a player's last active controller changes, a joystick comes or goes, or layout
  // rules are applied: glyphs and shortcuts refresh on it.
  Event<InputSystem> inputSourcesUpdated;

  // Runs the backends, latches the controllers and computes every player's actions.
  void Update(float unscaledDeltaTime);

  // Logs an unknown action name once.
  void WarnUnknownAction(std::string_view name) const;

 private:
  friend class InputPlayer;
  void SourcesUpdated() { inputSourcesUpdated.Invoke(); }
  std::vector<InputActionDef> m_actions;
  std::vector<std::unique_ptr<InputController>> m_controllers;
  std::vector<std::unique_ptr<InputPlayer>> m_players;
  std::vector<std::unique_ptr<InputBackend>> m_backends;
  mutable std::set<std::string, std::less<>> m_warned;
  int m_nextJoystickId = 0;
  InputTap* m_tap = nullptr;
  std::vector<WindowInput> m_window;
  WindowSink m_windowSink = nullptr;
};

// A backend for tests and demos: actions pressed for one frame, held, released, axes moved,
// elements pressed and the active device switched, all by script. Everything written counts from
// the next update.
class ScriptedInput final : public InputBackend {
 public:
  explicit ScriptedInput(InputSystem& input) : m_input(&input) {}

  // The action is held during the next frame only.
  void Press(int actionId, int player = 0);
  void Press(std::string_view action, int player = 0);
  void Hold(int actionId, int player = 0);
  void Hold(std::string_view action, int player = 0);
  void Release(int actionId, int player = 0);
  void Release(std::string_view action, int player = 0);
  // Raw value of an axis action until moved again (0 lets go).
  void SetAxis(int actionId, float value, int player = 0);
  // A controller element pressed for the next frame only, or held until released.
  void PressElement(InputController& controller, int elementId);
  void HoldElement(InputController& controller, int elementId, float value = 1.0f);
  void ReleaseElement(InputController& controller, int elementId);
  void PressKey(KeyCode key) { PressElement(m_input->Keyboard(), static_cast<int>(key)); }
  // Makes a controller the player's last active one, at once.
  void UseController(InputController& controller, int player = 0);
  // The first controller of that type assigned to the player.
  void UseDevice(ControllerType type, int player = 0);
  // Window input for the next frame: a click (press and release) on an interface object, text
  // typed, a backspace.
  void Click(GameObject& target, int button = 0);
  void Type(std::string text);
  void Backspace();

  void Poll(InputSystem& input) override;

 private:
  std::optional<int> Resolve(std::string_view action) const;
  using ActionKey = std::pair<int, int>;  // player, action
  using ElementKey = std::pair<InputController*, int>;
  InputSystem* m_input;
  std::map<ActionKey, float> m_held;
  std::set<ActionKey> m_pressOnce;
  std::set<ElementKey> m_elementOnce;
  std::set<ElementKey> m_elementRelease;
  std::vector<WindowInput> m_window;
};

}  // namespace Orv::Engine
