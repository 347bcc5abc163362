#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "framework/GameOptionsData.h"

namespace Orv::Common {

// Keeps the player's settings and stores them in "settings.txt" in the persistent data folder.
class GameOptions : public Engine::Component {
 public:
  GameOptions() { DoesNotStep(); }

  GameOptionsData data;
  std::string settingFileName = "settings.txt";

  // Mixer level in decibels of each volume step 0..10.
  static constexpr std::array<float, 11> kVolumeLevels = {-80.0f,  -19.999f, -13.979f, -10.457f, -7.958f, -6.02f,
                                                          -4.436f, -3.098f,  -1.938f,  -0.915f,  0.0f};
  // The level of step (int)vol; std::out_of_range outside 0..10.
  static float StepLevel(float vol);
  // The first step whose level is at or above `decibels` (louder levels give 10).
  static float LevelStep(float decibels);
};

}  // namespace Orv::Common
