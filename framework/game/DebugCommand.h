#pragma once
#include <string>
#include <vector>

namespace Orv::Common {

// Base of every debug console command: the word that calls it, a usage text and the action.
class DebugCommand {
 public:
  virtual ~DebugCommand() = default;
  virtual std::string CommandName() const { return "Error: Command Name Not found"; }
  virtual std::string CommandUsage() const { return "Error: Command Usage Not found"; }
  // Runs with the words after the command name; the answer is printed under the command line.
  virtual std::string Execute(const std::vector<std::string>& values);
};

}  // namespace Orv::Common
