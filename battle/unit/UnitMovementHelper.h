#pragma once
#include "engine/core/Math.h"

namespace Orv::Engine {
class CharacterController;
}

namespace Orv::Rpg {

// Walks a character controller toward a point on its own level.
struct UnitMovementHelper {
  // One frame's walk at `moveSpeed` toward `target` (its height ignored), with the fall of
  // gravity; the last step lands on the target. True once within 0.05 of it (tested before
  // moving, so arrival shows in the frame after the one that reached it), or, with
  // giveUpWhenStuck, when the move touched something at the sides.
  static bool MoveToPos(Engine::CharacterController& characterController, float moveSpeed, Engine::Vector3 target,
                        bool giveUpWhenStuck);
};

}  // namespace Orv::Rpg
