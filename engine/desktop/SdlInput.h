#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Orv::Engine {
class GameObject;
}

namespace Orv::Engine::Desktop {

// Keyboard, mouse and game controllers from SDL's events into the input system, the pointer and
// typed text as its window input. Events are queued as they arrive and take effect when the input
// system polls at the start of the next frame, so that game code sees them inside the frame; a
// press and release within one frame still counts as a press for that frame.
class SdlInput final : public InputBackend {
 public:
  explicit SdlInput(InputSystem& input) : m_input(&input) {}
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  ~SdlInput() override { CloseControllers(); }

  // Keeps the events it handles (keys, text, mouse, controllers); false for the others.
  bool Queue(const SDL_Event& event);
  void Poll(InputSystem& input) override;
  // Closes every open controller; the input system keeps them as disconnected.
  void CloseControllers();

  // Puts a pointer move, press or release (WindowInput's pointer kinds and buttons) at a window
  // point (pixels, bottom left) on the window's event queue, as the window system would, for
  // tools and tests that drive the window; false for another kind or when the queue refuses it.
  bool PushPointer(WindowInput::Kind kind, Vector2 at, int button = 0) const;

  // What the pointer is over: an interface object at a window point (pixels, bottom left).
  std::function<GameObject*(Vector2)> pick;
  int windowHeight = 0;
  int ControllersOpen() const { return static_cast<int>(m_pads.size()); }

  static KeyCode FromSdl(SDL_Keycode key);

 private:
  void Handle(const SDL_Event& e);
  void Press(InputController& c, int element, float value);
  void Release(InputController& c, int element);

  InputSystem* m_input;
  std::vector<SDL_Event> m_queue;
  std::map<SDL_JoystickID, std::pair<SDL_GameController*, InputController*>> m_pads;
  // Elements pressed this frame and released before it ran: they let go in the next one.
  std::vector<std::pair<InputController*, int>> m_releaseNext, m_pressedNow;
  bool m_wheelMoved = false;
  Engine::Handle<GameObject> m_over;  // the object of the last pointer input queued
};

}  // namespace Orv::Engine::Desktop
