/*
 * Carries device values through to actions and window input once a frame. At BeginFrame,
 * InputSystem::Update polls the backends, latches the controllers, lets each player turn its bound
 * elements into action states, picks the active controller and hands out the window input. Down
 * and up edges come from comparing two successive frames, so latching or updating twice in a frame
 * would lose them. ScriptedInput is a backend that feeds the same path, at the level of actions,
 * elements or window input.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace Orv::Engine {

// ---------------------------------------------------------------- controllers

float InputController::GetElement(int elementId) const {
  auto it = m_current.find(elementId);
  return it == m_current.end() ? 0.0f : it->second;
}

// True only in the frame where the value crosses the threshold upwards. An element with no earlier
// value counts as not pressed before.
bool InputController::GetElementDown(int elementId) const {
  auto was = m_previous.find(elementId);
  return GetElement(elementId) >= InputSystem::kButtonThreshold &&
         !(was != m_previous.end() && was->second >= InputSystem::kButtonThreshold);
}

// An element that was not recorded in the previous frame cannot go up, so a pad cleared by
// DisconnectJoystick reports no release here.
bool InputController::GetElementUp(int elementId) const {
  auto was = m_previous.find(elementId);
  return GetElement(elementId) < InputSystem::kButtonThreshold && was != m_previous.end() &&
         was->second >= InputSystem::kButtonThreshold;
}

// Starts a new frame for this controller and returns whether it was used. A change to a non-zero
// value counts, such as 0.5 to 0.8; a return to zero does not, so letting go of a key does not
// make its device the active one.
bool InputController::Latch() {
  // Copied before the pending values go in, as the edge tests need last frame's state. Elements
  // without a pending value keep theirs, which is how a held key stays down.
  m_previous = m_current;
  bool used = false;
  for (auto& [id, value] : m_pending) {
    float before = GetElement(id);
    if (value != before && value != 0.0f) used = true;
    m_current[id] = value;
  }
  m_pending.clear();
  return used;
}

// ---------------------------------------------------------------- players

const InputPlayer::ActionState* InputPlayer::State(int actionId) const {
  auto it = m_states.find(actionId);
  return it == m_states.end() ? nullptr : &it->second;
}

// Searches the actions by name at each call, and an unknown name is reported; the id overload does
// neither.
const InputPlayer::ActionState* InputPlayer::State(std::string_view actionName) const {
  auto id = m_system->FindActionId(actionName);
  if (!id) {
    m_system->WarnUnknownAction(actionName);
    return nullptr;
  }
  return State(*id);
}

bool InputPlayer::GetButton(int id) const { auto* s = State(id); return s && s->held; }
bool InputPlayer::GetButton(std::string_view n) const { auto* s = State(n); return s && s->held; }
// Holds for one frame, since Update moves held into wasHeld each time.
bool InputPlayer::GetButtonDown(int id) const { auto* s = State(id); return s && s->held && !s->wasHeld; }
bool InputPlayer::GetButtonDown(std::string_view n) const { auto* s = State(n); return s && s->held && !s->wasHeld; }
bool InputPlayer::GetButtonUp(int id) const { auto* s = State(id); return s && !s->held && s->wasHeld; }
bool InputPlayer::GetButtonUp(std::string_view n) const { auto* s = State(n); return s && !s->held && s->wasHeld; }
bool InputPlayer::GetNegativeButton(int id) const { auto* s = State(id); return s && s->negHeld; }
bool InputPlayer::GetNegativeButtonDown(int id) const {
  auto* s = State(id);
  return s && s->negHeld && !s->wasNegHeld;
}
bool InputPlayer::GetNegativeButtonUp(int id) const {
  auto* s = State(id);
  return s && !s->negHeld && s->wasNegHeld;
}
float InputPlayer::GetAxis(int id) const { auto* s = State(id); return s ? s->axis : 0.0f; }
float InputPlayer::GetAxis(std::string_view n) const { auto* s = State(n); return s ? s->axis : 0.0f; }
float InputPlayer::GetAxisRaw(int id) const { auto* s = State(id); return s ? s->raw : 0.0f; }
float InputPlayer::GetAxisRaw(std::string_view n) const { auto* s = State(n); return s ? s->raw : 0.0f; }

InputController* InputPlayer::GetLastActiveController() const { return m_lastActive; }

void InputPlayer::SetLastActiveController(InputController* controller) {
  // Setting the same controller again does not signal a change, so this can be called every frame.
  if (controller == m_lastActive) return;
  m_lastActive = controller;
  m_system->SourcesUpdated();
}

void InputPlayer::AssignController(InputController& controller) {
  // A controller listed twice would have its elements added twice in Update.
  if (std::find(m_controllers.begin(), m_controllers.end(), &controller) == m_controllers.end())
    m_controllers.push_back(&controller);
}

namespace {
InputController* NthOfType(const std::vector<InputController*>& list, ControllerType type, int n) {
  for (InputController* c : list)
    if (c->type() == type && n-- == 0) return c;
  return nullptr;
}
}  // namespace

InputController* InputPlayer::Keyboard() const { return NthOfType(m_controllers, ControllerType::Keyboard, 0); }
InputController* InputPlayer::Mouse() const { return NthOfType(m_controllers, ControllerType::Mouse, 0); }
InputController* InputPlayer::Joystick(int index) const {
  // A negative index is refused first, because the countdown would never meet 0.
  return index < 0 ? nullptr : NthOfType(m_controllers, ControllerType::Joystick, index);
}
int InputPlayer::JoystickCount() const {
  return static_cast<int>(std::count_if(m_controllers.begin(), m_controllers.end(),
                                        [](auto* c) { return c->type() == ControllerType::Joystick; }));
}

ControllerMap& InputPlayer::AddMap(ControllerMap map) {
  m_maps.push_back(std::move(map));
  return m_maps.back();
}

// The first enabled map of the controller's type that binds the action wins, so the order of
// m_maps matters. The pointer leads into that map and is good only while its elements stay
// unchanged.
const ActionElementMap* InputPlayer::FirstElementMapWithAction(const InputController& controller, int actionId) const {
  for (const auto& map : m_maps) {
    if (!map.enabled || map.controllerType != controller.type()) continue;
    for (const auto& e : map.elements)
      if (e.enabled && e.actionId == actionId) return &e;
  }
  return nullptr;
}

// For each rule, maps of its controller type and category are enabled if they have its layout and
// disabled otherwise; other maps are left alone. Where two rules cover the same type and category,
// the later one decides.
void InputPlayer::ApplyLayoutRules() {
  for (const auto& set : m_ruleSets) {
    if (!set.enabled) continue;
    for (const auto& rule : set.rules)
      for (auto& map : m_maps)
        if (map.controllerType == rule.controllerType && map.categoryId == rule.categoryId)
          map.enabled = map.layoutId == rule.layoutId;
  }
  m_system->SourcesUpdated();
}

// Sums everything bound to an action, then derives its button and axis state from the sum. It
// relies on the controllers having been latched for this frame.
void InputPlayer::Update(float dt) {
  // Injected values are the starting sums and are emptied at once, so an injection lasts one frame
  // unless it is repeated.
  std::map<int, float> raw = m_injected;
  m_injected.clear();
  for (const auto& map : m_maps) {
    if (!map.enabled) continue;
    for (InputController* c : m_controllers) {
      if (c->type() != map.controllerType) continue;
      for (const auto& e : map.elements) {
        if (!e.enabled) continue;
        float v = c->GetElement(e.elementIdentifierId);
        // Inversion comes before the range, so the range applies to the turned value: 0.6 inverted
        // is -0.6, which a Negative range turns into 0.6 and a Positive one into 0.
        if (e.invert) v = -v;
        if (e.axisRange == AxisRange::Positive) v = std::max(v, 0.0f);
        else if (e.axisRange == AxisRange::Negative) v = std::max(-v, 0.0f);
        // An element at rest adds nothing: most bindings are, and a missing action reads 0.
        if (v == 0.0f) continue;
        // Lets two keys form one axis; with both held, 1 - 1 gives 0.
        raw[e.actionId] += e.negativeAction ? -v : v;
      }
    }
  }
  // The tap gets the sums before they are clamped and before any state changes.
  if (m_system->m_tap) m_system->m_tap->Actions(*this, raw);
  // Runs over the defined actions rather than the sums, so an action without input still falls to
  // 0 and shows its release.
  for (const auto& def : m_system->m_actions) {
    ActionState& s = m_states[def.id];
    auto it = raw.find(def.id);
    // Several bindings can add up past the range: 1 and 0.5 together read as 1.
    s.raw = it == raw.end() ? 0.0f : Math::Clamp(it->second, -1.0f, 1.0f);
    // Smoothing is a speed in units per second: at 4 with a dt of 0.05, the axis moves at most 0.2
    // towards raw. Zero or less makes the axis follow raw directly.
    s.axis = def.smoothing > 0.0f ? Math::MoveTowards(s.axis, s.raw, def.smoothing * dt) : s.raw;
    // The old states must be saved before the new ones are written, or no edge would show.
    s.wasHeld = s.held;
    s.wasNegHeld = s.negHeld;
    // Buttons use the raw value, so smoothing does not delay a press.
    s.held = s.raw >= InputSystem::kButtonThreshold;
    s.negHeld = s.raw <= -InputSystem::kButtonThreshold;
  }
}

// ---------------------------------------------------------------- system

InputSystem::InputSystem(World& world) {
  m_controllers.push_back(std::make_unique<InputController>(ControllerType::Keyboard, 0, "Keyboard"));
  m_controllers.push_back(std::make_unique<InputController>(ControllerType::Mouse, 0, "Mouse"));
  // Unscaled time keeps axis smoothing independent of the game's time scale. The hook keeps `this`
  // and the world by reference, so both must be alive whenever it runs.
  world.AddPhaseHook(FramePhase::BeginFrame, [this, &world] { Update(world.unscaledDeltaTime()); }, -100);
}

InputSystem& InputSystem::Current() { return World::Current().System<InputSystem>(); }

// Ids and names must both be unique, as lookups go by either; a clash leaves the list unchanged.
bool InputSystem::DefineAction(InputActionDef action) {
  for (const auto& a : m_actions)
    if (a.id == action.id || a.name == action.name) {
      Log::Error("Input action '" + action.name + "' (id " + std::to_string(action.id) +
                 ") clashes with the action '" + a.name + "' (id " + std::to_string(a.id) + ")");
      return false;
    }
  m_actions.push_back(std::move(action));
  return true;
}

std::optional<int> InputSystem::FindActionId(std::string_view name) const {
  for (const auto& a : m_actions)
    if (a.name == name) return a.id;
  return std::nullopt;
}

const InputActionDef* InputSystem::FindAction(int id) const {
  for (const auto& a : m_actions)
    if (a.id == id) return &a;
  return nullptr;
}

InputPlayer& InputSystem::AddPlayer(int id) {
  // Asking again for an existing id returns that player as it is.
  if (InputPlayer* p = GetPlayer(id)) return *p;
  m_players.push_back(std::make_unique<InputPlayer>(*this, id));
  InputPlayer& p = *m_players.back();
  p.AssignController(Keyboard());
  p.AssignController(Mouse());
  // Joysticks belong to player 0. This picks up those connected before the player existed;
  // ConnectJoystick covers the later ones.
  if (id == 0)
    for (auto& c : m_controllers)
      if (c->type() == ControllerType::Joystick && c->connected()) p.AssignController(*c);
  return p;
}

InputPlayer* InputSystem::GetPlayer(int id) {
  for (auto& p : m_players)
    if (p->id() == id) return p.get();
  return nullptr;
}

InputController& InputSystem::ConnectJoystick(std::string name) {
  m_controllers.push_back(std::make_unique<InputController>(ControllerType::Joystick, m_nextJoystickId++, std::move(name)));
  // The object sits behind a unique_ptr, so the reference stays valid when the list grows.
  InputController& c = *m_controllers.back();
  if (InputPlayer* p = GetPlayer(0)) p->AssignController(c);
  inputSourcesUpdated.Invoke();
  return c;
}

// The controller stays in m_controllers, so pointers to it remain usable; only players lose it. A
// second call, or one for another controller type, has no effect.
void InputSystem::DisconnectJoystick(InputController& joystick) {
  if (joystick.type() != ControllerType::Joystick || !joystick.m_connected) return;
  joystick.m_connected = false;
  // All values go at once, so nothing stays held. An action it was holding falls to 0 at the next
  // player update, which shows as a normal button release.
  joystick.m_pending.clear();
  joystick.m_current.clear();
  joystick.m_previous.clear();
  for (auto& p : m_players) {
    std::erase(p->m_controllers, &joystick);
    if (p->m_lastActive == &joystick) p->m_lastActive = nullptr;
  }
  inputSourcesUpdated.Invoke();
}

InputController& InputSystem::AddCustomController(int id, std::string name) {
  m_controllers.push_back(std::make_unique<InputController>(ControllerType::Custom, id, std::move(name)));
  InputController& c = *m_controllers.back();
  for (auto& p : m_players) p->AssignController(c);
  return c;
}

void InputSystem::WarnUnknownAction(std::string_view name) const {
  // The insert succeeds only the first time, which limits the log to one warning per name even
  // when game code asks every frame.
  if (m_warned.insert(std::string(name)).second)
    Log::Warning("Input action '" + std::string(name) + "' is not in the input configuration");
}

void InputSystem::Update(float unscaledDeltaTime) {
  // Backends go before the latch, so what they set counts in this same frame.
  for (auto& b : m_backends) b->Poll(*this);
  std::vector<InputController*> used;
  for (auto& c : m_controllers)
    if (c->Latch() && c->connected()) used.push_back(c.get());
  for (auto& p : m_players) {
    p->Update(unscaledDeltaTime);
    // The device used this frame becomes the active one; staying on the current one wins a tie.
    InputController* pick = nullptr;
    for (InputController* c : used) {
      // A device drives the active controller only of players it is assigned to.
      if (std::find(p->m_controllers.begin(), p->m_controllers.end(), c) == p->m_controllers.end()) continue;
      // If the mouse and the keyboard were both used and the keyboard is active, it stays active
      // whatever their order in the list.
      if (c == p->m_lastActive) {
        pick = nullptr;
        break;
      }
      if (!pick) pick = c;
    }
    if (pick) p->SetLastActiveController(pick);
  }
  std::vector<WindowInput> window;
  // Swapped out before delivery, so window input queued by a sink waits for the next frame and
  // does not disturb the loop.
  window.swap(m_window);
  // The tap gets the list before the sink receives any of it.
  if (m_tap) m_tap->Window(window);
  if (m_windowSink)
    for (const WindowInput& input : window) m_windowSink(input);
  if (m_tap) m_tap->FrameDone(*this);
}

// ---------------------------------------------------------------- scripted backend

std::optional<int> ScriptedInput::Resolve(std::string_view action) const {
  auto id = m_input->FindActionId(action);
  if (!id) Log::Error("Scripted input names the unknown action '" + std::string(action) + "'");
  return id;
}

// Kept as a set until the next poll, so pressing the same action twice in a frame counts once.
void ScriptedInput::Press(int actionId, int player) { m_pressOnce.insert({player, actionId}); }
void ScriptedInput::Press(std::string_view action, int player) {
  if (auto id = Resolve(action)) Press(*id, player);
}
// Stays in m_held and is injected again at every poll until Release.
void ScriptedInput::Hold(int actionId, int player) { m_held[{player, actionId}] = 1.0f; }
void ScriptedInput::Hold(std::string_view action, int player) {
  if (auto id = Resolve(action)) Hold(*id, player);
}
void ScriptedInput::Release(int actionId, int player) { m_held.erase({player, actionId}); }
void ScriptedInput::Release(std::string_view action, int player) {
  if (auto id = Resolve(action)) Release(*id, player);
}
void ScriptedInput::SetAxis(int actionId, float value, int player) {
  // A zero removes the entry, which is the same as Release.
  if (value == 0.0f) m_held.erase({player, actionId});
  else m_held[{player, actionId}] = value;
}

void ScriptedInput::PressElement(InputController& controller, int elementId) {
  // Poll sets the element to 1 and lets it go one poll later.
  m_elementOnce.insert({&controller, elementId});
}
void ScriptedInput::HoldElement(InputController& controller, int elementId, float value) {
  controller.SetElement(elementId, value);
}
void ScriptedInput::ReleaseElement(InputController& controller, int elementId) {
  controller.SetElement(elementId, 0.0f);
}

void ScriptedInput::UseController(InputController& controller, int player) {
  // An unknown player id is ignored without a message.
  if (InputPlayer* p = m_input->GetPlayer(player)) p->SetLastActiveController(&controller);
}

void ScriptedInput::UseDevice(ControllerType type, int player) {
  InputPlayer* p = m_input->GetPlayer(player);
  if (!p) return;
  for (InputController* c : p->Controllers())
    if (c->type() == type) return p->SetLastActiveController(c);
  Log::Error("Scripted input: player " + std::to_string(player) + " has no controller of type " +
             std::to_string(static_cast<int>(type)));
}

// Both halves go out in the same poll, down first, so a click completes within one frame.
void ScriptedInput::Click(GameObject& target, int button) {
  m_window.push_back(WindowInput::Pointer(WindowInput::Kind::PointerDown, target, button));
  m_window.push_back(WindowInput::Pointer(WindowInput::Kind::PointerUp, target, button));
}

void ScriptedInput::Type(std::string text) {
  if (!text.empty()) m_window.push_back(WindowInput::Typed(std::move(text)));
}

void ScriptedInput::Backspace() { m_window.push_back(WindowInput::Backspaced()); }

void ScriptedInput::Poll(InputSystem& input) {
  for (WindowInput& w : m_window) input.QueueWindowInput(std::move(w));
  m_window.clear();
  // Last poll's presses are let go before new ones are set, so an element pressed again in the
  // next frame ends at 1 and stays down without a gap.
  for (const auto& [controller, element] : m_elementRelease) controller->SetElement(element, 0.0f);
  m_elementRelease.clear();
  for (const auto& key : m_elementOnce) {
    key.first->SetElement(key.second, 1.0f);
    // Noted for the next poll, which gives the press exactly one frame.
    m_elementRelease.insert(key);
  }
  m_elementOnce.clear();
  for (const auto& [key, value] : m_held)
    if (InputPlayer* p = input.GetPlayer(key.first)) p->InjectAction(key.second, value);
  for (const auto& key : m_pressOnce)
    if (InputPlayer* p = input.GetPlayer(key.first)) p->InjectAction(key.second, 1.0f);
  // Cleared whether or not the player was found, so a one-time press for a missing player is
  // dropped.
  m_pressOnce.clear();
}

}  // namespace Orv::Engine
