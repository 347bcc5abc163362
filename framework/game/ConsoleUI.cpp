#include "framework/game/ConsoleUI.h"

#include <algorithm>
#include <exception>

#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "framework/game/GameConsole.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"

namespace Orv::Console {

using Engine::KeyCode;

void ConsoleUI::Awake() {
  if (auto* panel = m_MainMenu.Get()) panel->SetActive(mainMenuActive);
  if (auto* field = m_InputField.Get()) {
    // Characters take up to four bytes, and the console's limit counts bytes.
    if (field->characterLimit <= 0) field->characterLimit = static_cast<int>(Common::GameConsole::kMaxLineLength / 4);
    field->onEndEdit.Add(this, &ConsoleUI::OnEndEdit);
  }
}

void ConsoleUI::OnDestroy() {
  if (auto* field = m_InputField.Get()) field->onEndEdit.Remove(this, &ConsoleUI::OnEndEdit);
}

void ConsoleUI::OnEndEdit(const std::string& text) {
  // Only Return or keypad Enter runs the line; losing the focus does not.
  auto& input = Engine::InputSystem::Current();
  if (m_running || (!input.GetKeyDown(KeyCode::Return) && !input.GetKeyDown(KeyCode::KeypadEnter))) return;
  // Focusing the field again ends its edit once more; that is not a second line.
  m_running = true;
  RunCommand(text);
  if (auto* field = m_InputField.Get()) field->SetTextWithoutNotify("");
  FocusInput();
  m_running = false;
}

void ConsoleUI::RunCommand(const std::string& command) {
  // A line too long to run is echoed cut, so the transcript does not take it whole.
  std::size_t shown = std::min(command.size(), Common::GameConsole::kMaxLineLength);
  while (shown < command.size() && shown > 0 && (static_cast<unsigned char>(command[shown]) & 0xC0) == 0x80) --shown;
  std::string out = "\n> " + command.substr(0, shown) + (shown < command.size() ? "..." : "");
  try {
    out += "\n" + Common::GameConsole::instance().Run(command);
  } catch (const std::exception& e) {
    out += std::string("\n Error: ") + e.what();
  } catch (...) {
    out += "\n Error: unknown failure";
  }
  if (auto* label = m_ConsoleText.Get()) label->text += out;
}

void ConsoleUI::ToggleMainMenu() {
  mainMenuActive = !mainMenuActive;
  if (auto* panel = m_MainMenu.Get()) panel->SetActive(mainMenuActive);
  Common::OrvInput::enabled() = !mainMenuActive;
  if (mainMenuActive) {
    FocusInput();
    Common::GameToolbox::Pause();
  } else {
    Common::GameToolbox::Resume();
  }
}

void ConsoleUI::FocusInput() {
  auto* field = m_InputField.Get();
  auto* events = Engine::EventSystem::current();
  if (!field || !events) return;
  events->SetSelectedGameObject(nullptr);
  events->SetSelectedGameObject(&field->gameObject());
}

void ConsoleToggle::Awake() {
  if (!console) console = GetComponent<ConsoleUI>();
}

void ConsoleToggle::Update() {
  if (!Common::OrvInput::GetButtonDown(Common::OrvInputAction::CONSOLE)) return;
  if (auto* ui = console.Get()) ui->ToggleMainMenu();
}

}  // namespace Orv::Console
