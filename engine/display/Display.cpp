/*
 * Holds a world's screen and quality settings and keeps them within bounds; nothing here touches a
 * window. The quality level is an index into the list of names, so the two setters for these keep
 * that list non-empty and the index inside it.
 */
#include "engine/display/Display.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Orv::Engine {

std::string Resolution::ToString() const {
  return std::to_string(width) + " x " + std::to_string(height) + " @ " + std::to_string(refreshRate) + "Hz";
}

Display& Display::Current() { return World::Current().System<Display>(); }

void Display::SetQualityNames(std::vector<std::string> names) {
  if (names.empty()) {
    Log::Error("Display: the list of quality levels cannot be empty");
    return;
  }
  m_qualityNames = std::move(names);
  // A shorter list pulls the level down: level 3 with two new names becomes 1.
  m_quality = std::min(m_quality, static_cast<int>(m_qualityNames.size()) - 1);
}

void Display::SetQualityLevel(int level) {
  int last = static_cast<int>(m_qualityNames.size()) - 1;
  if (level < 0 || level > last) {
    Log::Warning("Display: quality level " + std::to_string(level) + " is not among the " +
                 std::to_string(last + 1) + " levels; clamped");
    // The range is valid because the list is not empty, so last is at least 0.
    level = std::clamp(level, 0, last);
  }
  m_quality = level;
}

void Display::SetVSyncCount(int count) { m_vSync = std::clamp(count, 0, 4); }

void Display::SetResolution(int width, int height, FullScreenMode mode, int refreshRate) {
  // A refused size leaves the old resolution and the old mode in place.
  if (width <= 0 || height <= 0) {
    Log::Error("Display: resolution " + std::to_string(width) + " x " + std::to_string(height) + " refused");
    return;
  }
  m_current = {width, height, refreshRate};
  m_mode = mode;
}

const std::vector<std::string>& Display::FullScreenModeNames() {
  // The order must match FullScreenMode's numbers, so that a mode's value is the index of its
  // name.
  static const std::vector<std::string> names{"Exclusive Full Screen", "Full Screen Window", "Maximized Window",
                                              "Windowed"};
  return names;
}

}  // namespace Orv::Engine
