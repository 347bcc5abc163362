#pragma once
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"

namespace Orv::Rpg {

// The running game's world-state store; nullptr while there is no toolbox.
inline Common::GameVariables* WorldState() {
  return Common::GameToolbox::Instance() ? &Common::GameToolbox::Variables() : nullptr;
}

}  // namespace Orv::Rpg
