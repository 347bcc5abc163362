/*
 * Forces the four volumes into 0..10 and returns one message for each value it had to change.
 */
#include "framework/GameOptionsData.h"

#include <cmath>

namespace Orv::Common {

std::vector<std::string> GameOptionsData::ClampToRange() {
  std::vector<std::string> changed;
  auto clampVolume = [&](const char* name, float& v) {
    // NaN fails both comparisons, so it is caught first and becomes 0; 12.5 becomes 10.
    float c = std::isnan(v) ? 0.0f : (v < 0.0f ? 0.0f : (v > 10.0f ? 10.0f : v));
    if (c != v || std::isnan(v)) changed.push_back(std::string("field '") + name + "': " + std::to_string(v) +
                                                   " is outside the volume steps 0..10");
    v = c;
  };
  clampVolume("musicVolume", musicVolume);
  clampVolume("effectsVolume", effectsVolume);
  clampVolume("ambientVolume", ambientVolume);
  clampVolume("voiceVolume", voiceVolume);
  return changed;
}

}  // namespace Orv::Common
