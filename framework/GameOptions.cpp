#include "framework/GameOptions.h"

#include <stdexcept>

#include "engine/Math.h"

namespace Orv::Common {

float GameOptions::StepLevel(float vol) {
  int step = Engine::Math::SaturateCast<int>(vol);
  if (step < 0 || step >= static_cast<int>(kVolumeLevels.size()))
    throw std::out_of_range("volume step " + std::to_string(step) + " is outside 0..10");
  return kVolumeLevels[static_cast<std::size_t>(step)];
}

float GameOptions::LevelStep(float decibels) {
  for (std::size_t i = 0; i < kVolumeLevels.size(); ++i)
    if (kVolumeLevels[i] >= decibels) return static_cast<float>(i);
  // Only the mixer's own start values lie above 0 dB; they count as full volume, never as a
  // decibel figure where a step is expected.
  return 10.0f;
}

}  // namespace Orv::Common
