#pragma once
#include <string>

#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/game/ConsoleUI.h"

namespace Orv::Testing {

// The running game's debug console used as a player does: the console key (the keyboard's
// backquote) opens and closes the panel, a line is typed into the field that has the focus (as
// the window's text input, which a recording keeps) and Return runs it; the answer is read off
// the transcript.
class ConsoleKeys {
 public:
  ConsoleKeys(Engine::World& world, Engine::ScriptedInput& input) : m_world(world), m_input(input) {}

  Console::ConsoleUI* Panel() const { return m_world.FindObjectOfType<Console::ConsoleUI>(true); }
  bool IsOpen() const { return Panel() && Panel()->mainMenuActive; }
  void Toggle() {
    m_input.PressKey(Engine::KeyCode::BackQuote);
    Engine::Runner::RunFrames(m_world, 2);
  }
  void Close() {
    if (IsOpen()) Toggle();
  }
  // The answer as printed under the echoed line: the command's text, or the console's own
  // " Error: " line.
  std::string Type(const std::string& line) {
    if (!IsOpen()) Toggle();
    Engine::EventSystem* events = Engine::EventSystem::current();
    Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    auto* field = selected ? selected->GetComponent<Engine::InputField>() : nullptr;
    if (!field || !field->isFocused()) return "(no focused input field)";
    std::string& transcript = Panel()->m_ConsoleText->text;
    const std::size_t before = transcript.size();
    m_input.Type(line);
    m_input.PressKey(Engine::KeyCode::Return);
    Engine::Runner::RunFrames(m_world, 2);
    const std::string printed = transcript.substr(before);
    const std::string echo = "\n> " + line + "\n";
    return printed.starts_with(echo) ? printed.substr(echo.size()) : "(unexpected transcript: " + printed + ")";
  }

 private:
  Engine::World& m_world;
  Engine::ScriptedInput& m_input;
};

}  // namespace Orv::Testing
