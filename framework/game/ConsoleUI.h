#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace Orv::Console {

// The debug console panel: a transcript and a one-line input. While it is open the game is
// paused and game input is off; its field holds the selection, given back as it closes.
class ConsoleUI : public Engine::Component {
 public:
  Engine::Handle<Engine::GameObject> m_MainMenu;
  Engine::Handle<Engine::Label> m_ConsoleText;
  Engine::Handle<Engine::InputField> m_InputField;
  bool mainMenuActive = false;

  ConsoleUI() { DoesNotStep(); }
  void Awake() override;
  void OnDestroy() override;

  // Echoes the line, then prints its answer or " Error: " and the failure.
  void RunCommand(const std::string& command);
  // Opens or closes the panel (bound to the console control).
  void ToggleMainMenu();

 private:
  void OnEndEdit(const std::string& text);
  void FocusInput();
  void GiveBackSelection();
  bool m_running = false;
  // What was selected as the panel opened (a menu's row), selected again as it closes.
  Engine::Handle<Engine::GameObject> m_selectedBefore;
};

// The control that opens and closes the console: the console action (id 4, which stays readable
// while the console has game input off) toggles the panel beside it.
class ConsoleToggle : public Engine::Component {
 public:
  Engine::Handle<ConsoleUI> console;  // the one on the same object when not set
  void Awake() override;
  void Update() override;
};

}  // namespace Orv::Console
