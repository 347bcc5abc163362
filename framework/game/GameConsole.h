#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "framework/game/DebugCommand.h"

namespace Orv::Common {

// The debug console's registry and interpreter: one per world, made on first use.
class GameConsole {
 public:
  // The current world's console, made on first use with its own "help" and "language" commands.
  static GameConsole& instance();

  // Registers under the command's name unless that name is taken (then nothing happens).
  static void AddCommand(std::unique_ptr<DebugCommand> cmd);

  // A typed line is never this long; a longer one (pasted or scripted) is refused whole.
  static constexpr std::size_t kMaxLineLength = 4096;
  // The oldest lines leave the history beyond this many.
  static constexpr std::size_t kMaxHistory = 256;

  // Runs one line: the first word (exact case) names the command, the other words, split at
  // every single space, are its arguments. An unknown command throws "Command not found."; a
  // line longer than kMaxLineLength throws std::length_error and stays out of the history.
  std::string Run(const std::string& command);

  std::string GetCommandStackUp();
  std::string GetCommandStackDown();

  // Writes "[C] " + s to the log and raises OnTraceOutput (of the current world's console).
  static void Output(const std::string& s);

  const DebugCommand* Find(std::string_view name) const;
  // Registered names, in registration order.
  std::vector<std::string> CommandNames() const;
  const std::vector<std::string>& History() const { return cmdStack; }

  Engine::Event<GameConsole, const std::string&> OnTraceOutput;

 private:
  friend struct ConsoleOfWorld;
  GameConsole();
  bool Register(std::unique_ptr<DebugCommand> cmd);

  std::vector<std::pair<std::string, std::unique_ptr<DebugCommand>>> commands;
  std::vector<std::string> cmdStack;
  int32_t cmdPointer = 0;
};

// "help": the usage of a named command, else the list of commands.
class DC_Help : public DebugCommand {
 public:
  std::string CommandName() const override { return "help"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "language": the current language, or switches to the named one and answers its name.
class DC_ChangeLanguage : public DebugCommand {
 public:
  std::string CommandName() const override { return "language"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

}  // namespace Orv::Common
