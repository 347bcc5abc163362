/*
 * Brings a settings record into range member by member and returns one message for each member it
 * changed, so an empty result means that nothing had to change. Numbers move to the nearest bound,
 * while choices outside their list fall back to 0. The caller supplies the counts for quality
 * levels and resolutions; the other bounds are fixed here.
 */
#include "framework/game/GameOptionsData.h"

#include <algorithm>
#include <cmath>

namespace Orv::Common {

namespace {
// Limits of the screen members beyond which no display goes.
constexpr int32_t kMaxScreenSize = 16384;
constexpr int32_t kMaxRefreshRate = 1000;
constexpr int32_t kMaxFrameRate = 1000;
constexpr int32_t kMaxVSyncCount = 4;
// This and the next three are counts, so the highest accepted value is one less.
constexpr int32_t kFullScreenModes = 4;
constexpr int32_t kInputDisplayValues = 5;
constexpr int32_t kKeyboardLayouts = 4;
constexpr int32_t kControllerLayouts = 2;
}  // namespace

std::vector<std::string> GameOptionsData::ClampToRange(const GameOptionsLimits& limits) {
  std::vector<std::string> changed;
  auto clampInt = [&](const char* name, int32_t& v, int32_t lo, int32_t hi) {
    // std::clamp needs lo <= hi. With no resolutions on offer hi arrives as -1, and std::max turns
    // the range into 0..0.
    int32_t c = std::clamp(v, lo, std::max(lo, hi));
    if (c == v) return;
    changed.push_back(std::string("field '") + name + "': " + std::to_string(v) + " is outside " + std::to_string(lo) +
                      ".." + std::to_string(std::max(lo, hi)) + "; " + std::to_string(c) + " instead");
    v = c;
  };
  // With 4 keyboard layouts a stored 7 becomes 0, where clamping would have picked layout 3.
  auto defaultChoice = [&](const char* name, int32_t& v, int32_t count) {
    if (v >= 0 && v < count) return;
    changed.push_back(std::string("field '") + name + "': " + std::to_string(v) + " is not one of 0.." +
                      std::to_string(count - 1) + "; the default 0 instead");
    v = 0;
  };
  auto clampVolume = [&](const char* name, float& v) {
    // NaN would pass through std::clamp unchanged, so it becomes 0 first. As NaN equals nothing,
    // the test below still reports it.
    float c = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 10.0f);
    if (c == v) return;
    changed.push_back(std::string("field '") + name + "': " + std::to_string(v) + " is outside the volume steps 0..10");
    v = c;
  };
  clampInt("resWidth", resWidth, 0, kMaxScreenSize);
  clampInt("resHeight", resHeight, 0, kMaxScreenSize);
  clampInt("resRefresh", resRefresh, 0, kMaxRefreshRate);
  clampInt("resScreen", resScreen, 0, limits.resolutions - 1);
  clampInt("fullScreenMode", fullScreenMode, 0, kFullScreenModes - 1);
  clampInt("quality", quality, 0, limits.qualityLevels - 1);
  clampInt("vsync", vsync, 0, kMaxVSyncCount);
  clampInt("ao", ao, 0, INT32_MAX);
  clampInt("targetFramerate", targetFramerate, -1, kMaxFrameRate);  // -1: the platform's own pace
  clampVolume("musicVolume", musicVolume);
  clampVolume("effectsVolume", effectsVolume);
  clampVolume("ambientVolume", ambientVolume);
  clampVolume("voiceVolume", voiceVolume);
  defaultChoice("inputDisplayValue", inputDisplayValue, kInputDisplayValues);
  defaultChoice("keyboardLayout", keyboardLayout, kKeyboardLayouts);
  defaultChoice("controllerLayout", controllerLayout, kControllerLayouts);
  defaultChoice("mouseHold", mouseHold, 2);
  return changed;
}

}  // namespace Orv::Common
