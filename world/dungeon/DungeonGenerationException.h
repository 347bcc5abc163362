#pragma once
#include <stdexcept>
#include <string>

namespace Orv::Rpg {

// A maze attempt that cannot be completed. `Dungeon::Generate` catches it, logs it and answers
// false, so the caller can try another seed.
class DungeonGenerationException : public std::runtime_error {
 public:
  DungeonGenerationException() : std::runtime_error("Dungeon generation failed.") {}
  explicit DungeonGenerationException(const std::string& message) : std::runtime_error(message) {}
  // The inner failure's text follows the message.
  DungeonGenerationException(const std::string& message, const std::exception& inner)
      : std::runtime_error(message + " (" + inner.what() + ")") {}
};

}  // namespace Orv::Rpg
