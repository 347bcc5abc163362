#include "framework/game/GameOptionsData.h"

#include <algorithm>
#include <cmath>

namespace Orv::Common {

std::vector<std::string> GameOptionsData::ClampToRange() {
  std::vector<std::string> changed;
  auto clampVolume = [&](const char* name, float& v) {
    float c = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 10.0f);
    if (c == v) return;
    changed.push_back(std::string("field '") + name + "': " + std::to_string(v) + " is outside the volume steps 0..10");
    v = c;
  };
  clampVolume("musicVolume", musicVolume);
  clampVolume("effectsVolume", effectsVolume);
  clampVolume("ambientVolume", ambientVolume);
  clampVolume("voiceVolume", voiceVolume);
  return changed;
}

}  // namespace Orv::Common
