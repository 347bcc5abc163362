#include "framework/game/ConsoleUI.h"

#include <algorithm>
#include <exception>
#include <utility>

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
    // The panel's one control: the pad moves nowhere from it, so no row under the panel is
    // reached (and submitted) while game input is off.
    field->navigation = Engine::Selectable::NavigationMode::Explicit;
    field->selectOnUp = field->selectOnDown = field->selectOnLeft = field->selectOnRight = nullptr;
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
    auto* events = Engine::EventSystem::current();
    m_selectedBefore = events ? events->currentSelectedGameObject() : nullptr;
    FocusInput();
    Common::GameToolbox::Pause();
  } else {
    GiveBackSelection();
    Common::GameToolbox::Resume();
  }
}

// The hidden field would keep the selection, and the screen under the panel could no longer be
// moved through.
void ConsoleUI::GiveBackSelection() {
  Engine::GameObject* before = std::exchange(m_selectedBefore, nullptr).Get();
  auto* events = Engine::EventSystem::current();
  if (!events) return;
  // Something shown meanwhile that took the selection keeps it.
  if (Engine::GameObject* now = events->currentSelectedGameObject(); now && now->activeInHierarchy()) return;
  // A command may have closed or replaced that screen; then nothing is selected, and the screen
  // that is up takes the highlight back as it is moved through.
  events->SetSelectedGameObject(before && before->activeInHierarchy() ? before : nullptr);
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
