#pragma once
#include <string>

namespace Orv::Common {
class GameOptions;
}

namespace Orv::Vellora {

class Saver;

// What the shell's screens ask of the game layer's root (start-up), which provides it while it
// is enabled. Every call is null-safe: without a provider a start does nothing, a load answers
// false and the saver and settings are nullptr.
class IGameShell {
 public:
  virtual ~IGameShell() = default;
  virtual void NewGame() = 0;
  // False, with the player told why, when the slot cannot be loaded.
  virtual bool LoadGame(const std::string& saveslot) = 0;
  virtual Saver* GameSaver() = 0;
  virtual Common::GameOptions* Options() = 0;
};

namespace ScreenServices {
void NewGame();
bool LoadGame(const std::string& saveslot);
Saver* GameSaver();
Common::GameOptions* Options();
}  // namespace ScreenServices

}  // namespace Orv::Vellora
