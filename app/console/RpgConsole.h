#pragma once
#include "engine/core/Component.h"

namespace Orv::Rpg {

// Registers the game's console commands with the debug console at its first frame (a word that
// is taken already keeps its command). The console makes its own "help" and "language" first.
class RpgConsole : public Engine::Component {
 public:
  void Start() override;
  // Every command of the game, in the order the console lists them.
  static void RegisterCommands();
};

}  // namespace Orv::Rpg
