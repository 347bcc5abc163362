#include "engine/core/Runner.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Orv::Engine::Runner {

void RunFrames(World& world, int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) world.Step(frameSeconds);
}

int RunSeconds(World& world, double seconds, float frameSeconds) {
  // No frame time, or nothing to run, would otherwise mean endless or undefined frame counts.
  if (!(seconds > 0.0) || !(frameSeconds > 0.0f)) return 0;
  const int frames = Math::SaturateCast<int>(std::ceil(seconds / frameSeconds));
  RunFrames(world, frames, frameSeconds);
  return frames;
}

bool RunUntil(World& world, const std::function<bool()>& done, int maxFrames, float frameSeconds) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    world.Step(frameSeconds);
  }
  return done();
}

}  // namespace Orv::Engine::Runner
