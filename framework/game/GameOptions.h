#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/camera/ImageEffect.h"
#include "engine/core/Component.h"
#include "framework/game/GameOptionsData.h"
#include "framework/input/OrvInput.h"

namespace Orv::Common {

// Keeps the player's settings and stores them in "settings.txt" in the persistent data folder.
class GameOptions : public Engine::Component {
 public:
  GameOptions() { DoesNotStep(); }

  GameOptionsData data;
  // The mixer with the exposed "Music", "Effects", "Ambient" and "Voice" levels; the world's
  // own mixer when not set.
  Engine::AudioMixer* audioMixer = nullptr;
  std::string settingFileName = "settings.txt";
  // The scene's post-processing profile: from when this component wakes, the one that cameras
  // with post-processing on apply.
  const Engine::PostProcessProfile* postProcessProfile = nullptr;

  void Awake() override;

  // Mixer level in decibels of each volume step 0..10.
  static constexpr std::array<float, 11> kVolumeLevels = {-80.0f,  -19.999f, -13.979f, -10.457f, -7.958f, -6.02f,
                                                          -4.436f, -3.098f,  -1.938f,  -0.915f,  0.0f};
  // The level of step (int)vol; std::out_of_range outside 0..10.
  static float StepLevel(float vol);
  // The first step whose level is at or above `decibels` (louder levels give 10).
  static float LevelStep(float decibels);

  // Reads the file, or writes one from the running game when there is none, then applies it.
  // A file that cannot be read, is not JSON or holds bad members is logged and replaced by a
  // sound one (bad members take the running game's values, out-of-range ones are clamped), so
  // start-up always goes on.
  void LoadGameSettings();
  // Fills the record from the running game and writes the file; file errors reach the caller.
  void SaveGameSettings();
  void InitDefaultSettings() { SyncSettings(); }
  void SyncSettings();
  void ApplySettings();
  // The ranges the running game offers (quality levels, resolutions).
  GameOptionsLimits Limits() const;

  // The stored glyph choice: 0 Auto, 1 Xbox, 2 Playstation, 3 Nintendo, 4 Steam, else Auto.
  static InputDisplay IntToInputDisplay(int value);
  // Back again; Keyboard, Mouse and Auto are stored as 0.
  static int InputDisplayToInt(InputDisplay display);

  float GetVolume(std::string_view name) const;
  void SetVolume(std::string_view name, float vol);

 private:
  Engine::AudioMixer& Mixer() const;
  // The members that the running game decides; the others keep their values.
  void SyncInto(GameOptionsData& d) const;
  void ApplyVolumes();
};

}  // namespace Orv::Common
