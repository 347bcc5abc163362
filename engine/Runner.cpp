/*
 * Steps a world frame by frame for a count, a time or until a condition holds.
 */
#include "engine/Runner.h"

#include <cmath>

namespace Orv::Engine::Runner {

void RunFrames(World& world, int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) world.Step(frameSeconds);
}

int RunSeconds(World& world, float seconds, float frameSeconds) {
  // Rounded up: 1 second at 0.3 a frame takes 4 frames.
  int frames = static_cast<int>(std::ceil(seconds / frameSeconds));
  RunFrames(world, frames, frameSeconds);
  return frames;
}

bool RunUntil(World& world, const std::function<bool()>& done, int maxFrames, float frameSeconds) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    world.Step(frameSeconds);
  }
  // One last look, as the final step may have fulfilled it.
  return done();
}

}  // namespace Orv::Engine::Runner
