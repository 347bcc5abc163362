#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Orv::Common {

// What the running game offers, for the members whose range depends on it.
struct GameOptionsLimits {
  int qualityLevels = 4;
  int resolutions = 1;
};

// The player's display, audio and input settings: the content of "settings.txt", written in
// this member order.
struct GameOptionsData {
  int32_t resWidth = 0;
  int32_t resHeight = 0;
  int32_t resRefresh = 0;
  int32_t resScreen = 0;
  int32_t fullScreenMode = 0;
  int32_t quality = 0;
  int32_t vsync = 0;
  int32_t ao = 0;
  int32_t targetFramerate = 0;
  float musicVolume = 0.0f;
  float effectsVolume = 0.0f;
  float ambientVolume = 0.0f;
  float voiceVolume = 0.0f;
  int32_t inputDisplayValue = 0;
  int32_t keyboardLayout = 0;
  int32_t controllerLayout = 0;
  int32_t mouseHold = 0;

  template <class V>
  void Fields(V& v) {
    v("resWidth", resWidth);
    v("resHeight", resHeight);
    v("resRefresh", resRefresh);
    v("resScreen", resScreen);
    v("fullScreenMode", fullScreenMode);
    v("quality", quality);
    v("vsync", vsync);
    v("ao", ao);
    v("targetFramerate", targetFramerate);
    v("musicVolume", musicVolume);
    v("effectsVolume", effectsVolume);
    v("ambientVolume", ambientVolume);
    v("voiceVolume", voiceVolume);
    v("inputDisplayValue", inputDisplayValue);
    v("keyboardLayout", keyboardLayout);
    v("controllerLayout", controllerLayout);
    v("mouseHold", mouseHold);
  }

  // Puts members that no screen could have written back into range; returns what it changed.
  // Numbers are clamped; a choice the game reads as its default (a layout, the glyph choice,
  // the hold mode) becomes that default, so the file says what the game does.
  std::vector<std::string> ClampToRange(const GameOptionsLimits& limits = {});

  bool operator==(const GameOptionsData&) const = default;
};

}  // namespace Orv::Common
