/*
 * Turns SDL events into controller values and window input in two stages. Queue only stores an
 * event; Poll, which InputSystem::Update calls before it latches the controllers, passes the
 * stored events to Handle in arrival order. Handle looks up pads by joystick instance id in m_pads
 * and finds the object under the pointer through pick. Press and Release share m_pressedNow and
 * m_releaseNext, which carry the release of a very short press over to the following poll.
 */
#include "engine/desktop/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/InputConfiguration.h"
#include "engine/ui/EventSystem.h"

namespace Orv::Engine::Desktop {

namespace {
// Measured on the normalised 0 to 1 scale, not in raw axis units.
constexpr float kStickDeadZone = 0.15f;

// Scales a raw axis to -1..1, or 0..1 for triggers. A raw stick value of 16384 is about 0.5, and
// (0.5 - 0.15) / 0.85 gives about 0.41.
float AxisValue(SDL_GameControllerAxis axis, Sint16 raw) {
  // The lowest raw value, -32768, would come out slightly below -1 without the clamp.
  float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  // Triggers return before the dead zone, so even a light pull is reported.
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return std::max(v, 0.0f);
  if (std::fabs(v) < kStickDeadZone) return 0.0f;
  // Rescaling what lies beyond the dead zone makes the value start near 0 at its edge, with no
  // jump to 0.15, and still reach 1 at full tilt.
  v = (std::fabs(v) - kStickDeadZone) / (1.0f - kStickDeadZone) * (v < 0.0f ? -1.0f : 1.0f);
  // SDL's sticks read +1 down; the game's read +1 up.
  return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY ? -v : v;
}

// Buttons other than right and middle count as left, here and in MouseElementOf; the two must
// agree so that the element and the window input name the same button.
int ButtonOf(Uint8 b) {
  return static_cast<int>(b == SDL_BUTTON_RIGHT    ? PointerButton::Right
                          : b == SDL_BUTTON_MIDDLE ? PointerButton::Middle
                                                   : PointerButton::Left);
}
int MouseElementOf(Uint8 b) {
  return b == SDL_BUTTON_RIGHT ? MouseElement::RightButton
         : b == SDL_BUTTON_MIDDLE ? MouseElement::MiddleButton
                                  : MouseElement::LeftButton;
}
}  // namespace

KeyCode SdlInput::FromSdl(SDL_Keycode key) {
  // SDL numbers letters and digits by their ASCII codes. The cast holds only while KeyCode uses
  // the same numbers for them.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
  switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: break;
  }
  // Maps by offset, so SDLK_F5 becomes KeyCode::F1 + 4. Both enums must number F1 to F12 without
  // gaps.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  // Handle drops keys that end up here.
  return KeyCode::None;
}

bool SdlInput::Queue(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: case SDL_KEYUP: case SDL_TEXTINPUT: case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: case SDL_MOUSEWHEEL: case SDL_CONTROLLERDEVICEADDED: case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP: case SDL_CONTROLLERAXISMOTION:
      m_queue.push_back(e);
      return true;
    default: return false;
  }
}

// Remembers the element so that a Release within the same poll can tell that no frame has seen the
// press yet.
void SdlInput::Press(InputController& c, int element, float value) {
  c.SetElement(element, value);
  m_pressedNow.emplace_back(&c, element);
}

// With down and up in one poll, a zero set now would replace the 1 before the frame reads it. The
// release is put off and the next Poll sets the zero; an element pressed in an earlier poll is let
// go at once.
void SdlInput::Release(InputController& c, int element) {
  auto pressed = std::find(m_pressedNow.begin(), m_pressedNow.end(), std::pair{&c, element});
  if (pressed != m_pressedNow.end()) m_releaseNext.emplace_back(&c, element);
  else c.SetElement(element, 0.0f);
}

bool SdlInput::PushPointer(WindowInput::Kind kind, Vector2 at, int button) const {
  SDL_Event e{};
  // The inverse of the flip in Handle: in a window 720 high, a point at y = 0 becomes SDL row 719.
  const int x = Math::SaturateCast(at.x), y = Math::SaturateCast(static_cast<double>(windowHeight) - 1.0 - at.y);
  if (kind == WindowInput::Kind::PointerOver) {
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
  } else if (kind == WindowInput::Kind::PointerDown || kind == WindowInput::Kind::PointerUp) {
    e.type = kind == WindowInput::Kind::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button == 1 ? SDL_BUTTON_RIGHT : button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
    e.button.state = kind == WindowInput::Kind::PointerDown ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  } else {
    return false;
  }
  // SDL_PushEvent returns 1 when the event was added, 0 when a filter dropped it and a negative
  // number on error.
  return SDL_PushEvent(&e) == 1;
}

void SdlInput::Poll(InputSystem& input) {
  m_input = &input;
  // Must be emptied before the new events, or a release would be put off for a press of an earlier
  // frame.
  m_pressedNow.clear();
  // Old releases go first so that a new press of the same element in this poll overrides the zero.
  // The connection test matters after CloseControllers, which leaves m_releaseNext as it is.
  for (auto [c, element] : m_releaseNext)
    if (c->connected()) c->SetElement(element, 0.0f);
  m_releaseNext.clear();
  // The wheel sends no release event, so its value is cleared one poll after it moved; a wheel
  // event in this poll then sets it again.
  if (m_wheelMoved) {
    input.Mouse().SetElement(MouseElement::Wheel, 0.0f);
    m_wheelMoved = false;
  }
  std::vector<SDL_Event> events;
  // Taking the whole queue first keeps the loop valid if handling an event leads to another Queue
  // call; that event waits for the next poll.
  events.swap(m_queue);
  for (const SDL_Event& e : events) Handle(e);
}

void SdlInput::Handle(const SDL_Event& e) {
  InputSystem& input = *m_input;
  auto pointer = [&](int x, int y) { return Vector2(static_cast<float>(x), static_cast<float>(windowHeight - 1 - y)); };
  // Without a pick function, the pointer is over nothing.
  auto over = [&](int x, int y) { return Engine::Handle<GameObject>(pick ? pick(pointer(x, y)) : nullptr); };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is ignored, so a held key is one press and a held Backspace deletes once.
      if (e.key.repeat) break;
      KeyCode k = FromSdl(e.key.keysym.sym);
      if (k == KeyCode::None) break;
      if (e.type == SDL_KEYDOWN) {
        Press(input.Keyboard(), static_cast<int>(k), 1.0f);
        // Backspace does not arrive as SDL text input, so it is queued separately, besides being a
        // key press.
        if (k == KeyCode::Backspace) input.QueueWindowInput(WindowInput::Backspaced());
      } else {
        Release(input.Keyboard(), static_cast<int>(k));
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (e.text.text[0] != '\0') input.QueueWindowInput(WindowInput::Typed(e.text.text));
      break;
    case SDL_MOUSEMOTION: {
      // Only a move onto another object tells the interface (and a recording) anything.
      Engine::Handle<GameObject> target = over(e.motion.x, e.motion.y);
      if (target == m_over) break;
      m_over = target;
      input.QueueWindowInput(WindowInput::Pointer(WindowInput::Kind::PointerOver, target));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      Press(input.Mouse(), MouseElementOf(e.button.button), 1.0f);
      // Updating m_over here keeps a following move on the same object from queueing a
      // PointerOver.
      m_over = over(e.button.x, e.button.y);
      input.QueueWindowInput(WindowInput::Pointer(WindowInput::Kind::PointerDown, m_over, ButtonOf(e.button.button)));
      break;
    case SDL_MOUSEBUTTONUP:
      Release(input.Mouse(), MouseElementOf(e.button.button));
      m_over = over(e.button.x, e.button.y);
      input.QueueWindowInput(WindowInput::Pointer(WindowInput::Kind::PointerUp, m_over, ButtonOf(e.button.button)));
      break;
    case SDL_MOUSEWHEEL: {
      input.Mouse().SetElement(MouseElement::Wheel, static_cast<float>(e.wheel.y));
      m_wheelMoved = true;
      int x = 0, y = 0;
      // The position is asked for here, since the scroll amounts alone do not tell which object is
      // under the pointer.
      SDL_GetMouseState(&x, &y);
      // Scrolling over no object still sets the wheel element, but queues no window input.
      if (Engine::Handle<GameObject> target = over(x, y))
        input.QueueWindowInput(
            WindowInput::Scrolled(target, {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}));
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device, `which` is a device index; the removal, button and axis events carry
      // the instance id. The id is therefore read from the opened pad and used as the key.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) break;
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (m_pads.count(id)) {
        // SDL counts the opens of a controller, so the extra one has to be matched by a close; the
        // first stays valid.
        SDL_GameControllerClose(pad);  // already open: the start-up scan and the event both tell
        break;
      }
      const char* name = SDL_GameControllerName(pad);
      m_pads[id] = {pad, &input.ConnectJoystick(name ? name : "Game controller")};
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = m_pads.find(e.cdevice.which);
      if (it == m_pads.end()) break;
      // Pending releases of this pad are dropped while the iterator still gives its controller.
      std::erase_if(m_releaseNext, [&](const auto& p) { return p.first == it->second.second; });
      input.DisconnectJoystick(*it->second.second);
      SDL_GameControllerClose(it->second.first);
      // Erased last, because the disconnect and the close both read the entry.
      m_pads.erase(it);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = m_pads.find(e.cbutton.which);
      // The SDL button number is used directly as the element id, which requires PadElement to
      // follow SDL's order up to DpadRight; higher buttons are ignored.
      if (it == m_pads.end() || e.cbutton.button > PadElement::DpadRight) break;
      if (e.type == SDL_CONTROLLERBUTTONDOWN) Press(*it->second.second, e.cbutton.button, 1.0f);
      else Release(*it->second.second, e.cbutton.button);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = m_pads.find(e.caxis.which);
      if (it == m_pads.end() || e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
      auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
      // Requires the PadElement axes to follow LeftStickX in SDL's axis order.
      it->second.second->SetElement(PadElement::LeftStickX + e.caxis.axis, AxisValue(axis, e.caxis.value));
      break;
    }
    default: break;
  }
}

// Also runs from the destructor. With pads open it uses m_input, so the input system must still
// exist then.
void SdlInput::CloseControllers() {
  for (auto& [id, pad] : m_pads) {
    if (m_input) m_input->DisconnectJoystick(*pad.second);
    SDL_GameControllerClose(pad.first);
  }
  m_pads.clear();
}

}  // namespace Orv::Engine::Desktop
