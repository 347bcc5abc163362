#pragma once
#include "engine/core/Component.h"

namespace Orv::Rpg {

// A unit's movement speeds: walking for patrols and walking back, running for running, chasing
// and the battle moves; `mod` scales the running of the led hero and its followers.
class UnitMoveStats : public Engine::Component {
 public:
  float walkSpeed = 3.0f;
  float runSpeed = 6.0f;
  float sprintSpeed = 9.0f;  // no rule reads it
  float mod = 1.0f;

  UnitMoveStats() { DoesNotStep(); }
};

}  // namespace Orv::Rpg
