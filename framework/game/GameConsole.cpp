/*
 * Parses typed lines into a command word and its arguments, runs the matching command and keeps a
 * bounded history that two cursor methods walk. The registry is a list of name and command pairs
 * owned by the current world's console, which the static entry points reach through instance().
 * Run hands the answer back as text and throws for an unknown word or an overlong line, while
 * Output is a separate path that logs and raises an event.
 */
#include "framework/game/GameConsole.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/text/Loc.h"

namespace Orv::Common {

std::string DebugCommand::Execute(const std::vector<std::string>&) { return "Error: Command Execute Not found"; }

struct ConsoleOfWorld {
  GameConsole console;
};

GameConsole& GameConsole::instance() { return Engine::World::Current().System<ConsoleOfWorld>().console; }

GameConsole::GameConsole() {
  Register(std::make_unique<DC_Help>());
  Register(std::make_unique<DC_ChangeLanguage>());
}

// The name is read once and stored beside the command, so later lookups compare the stored copy. A
// duplicate is destroyed along with the argument and the first registration stays.
bool GameConsole::Register(std::unique_ptr<DebugCommand> cmd) {
  std::string name = cmd->CommandName();
  if (Find(name)) return false;
  commands.emplace_back(std::move(name), std::move(cmd));
  return true;
}

void GameConsole::AddCommand(std::unique_ptr<DebugCommand> cmd) {
  if (cmd) instance().Register(std::move(cmd));
}

const DebugCommand* GameConsole::Find(std::string_view name) const {
  for (const auto& [n, c] : commands)
    if (n == name) return c.get();
  return nullptr;
}

std::vector<std::string> GameConsole::CommandNames() const {
  std::vector<std::string> names;
  for (const auto& entry : commands) names.push_back(entry.first);
  return names;
}

std::string GameConsole::Run(const std::string& command) {
  if (command.empty()) return "";
  if (command.size() > kMaxLineLength)
    throw std::length_error("Line too long (" + std::to_string(command.size()) + " characters, at most " +
                            std::to_string(kMaxLineLength) + ").");
  // Stored before the lookup, so a mistyped command can be recalled and corrected.
  cmdStack.push_back(command);
  if (cmdStack.size() > kMaxHistory) cmdStack.erase(cmdStack.begin());
  // One past the newest line, so the next GetCommandStackUp returns the line just run: with 3
  // lines the pointer is 3 and Up gives index 2.
  cmdPointer = static_cast<int32_t>(cmdStack.size());
  std::size_t space = command.find(' ');
  std::string_view word = std::string_view(command).substr(0, space);
  for (auto& [name, cmd] : commands) {
    if (name != word) continue;
    std::vector<std::string> values;
    // Each space starts a value, so "give  5" with two spaces yields an empty value and then "5".
    // Without a space, start is npos at once and values stays empty.
    for (std::size_t start = space; start != std::string::npos;) {
      std::size_t next = command.find(' ', start + 1);
      values.push_back(command.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
      start = next;
    }
    return cmd->Execute(values);
  }
  throw std::runtime_error("Command not found.");
}

std::string GameConsole::GetCommandStackUp() {
  if (cmdStack.empty()) return "";
  cmdPointer = std::max(cmdPointer - 1, 0);
  return cmdStack[static_cast<std::size_t>(cmdPointer)];
}

std::string GameConsole::GetCommandStackDown() {
  if (cmdStack.empty()) return "";
  cmdPointer = std::min(cmdPointer + 1, static_cast<int32_t>(cmdStack.size()) - 1);
  return cmdStack[static_cast<std::size_t>(cmdPointer)];
}

void GameConsole::Output(const std::string& s) {
  Engine::Log::Info("[C] " + s);
  if (Engine::World::HasCurrent()) instance().OnTraceOutput.Invoke(s);
}

std::string DC_Help::Execute(const std::vector<std::string>& values) {
  auto& console = GameConsole::instance();
  // An unknown name falls through to the full list.
  if (!values.empty())
    if (const DebugCommand* cmd = console.Find(values[0])) return cmd->CommandUsage();
  std::string out = "[List of Commands]\n";
  for (const auto& name : console.CommandNames()) out += name + "\n";
  return out;
}

std::string DC_ChangeLanguage::Execute(const std::vector<std::string>& values) {
  if (values.empty()) return Loc::Language();
  // A switch that did not happen is not answered as if it had.
  if (auto error = Loc::SetLanguage(values[0])) return "[Error] " + *error;
  return values[0];
}

}  // namespace Orv::Common
