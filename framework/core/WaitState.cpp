/*
 * Counts the delay down by frame time, finishing at zero or below.
 */
#include "framework/core/WaitState.h"

#include "engine/core/World.h"

namespace Orv::Common {

void WaitState::Step() {
  tDelay -= Engine::Time::deltaTime();
  if (tDelay <= 0.0f) Finish(0);
}

}  // namespace Orv::Common
