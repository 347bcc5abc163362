/*
 * Moves the player's settings between the running game, the data record and the settings file.
 * Saving gathers the running values into data and writes it; loading fills data from the file,
 * brings it into range and pushes it out through ApplySettings. Volumes are steps 0 to 10 in the
 * record and decibels in the mixer, with kVolumeLevels converting both ways. SyncInto leaves
 * resScreen, ao and the two layouts alone, so those keep what the record held.
 */
#include "framework/game/GameOptions.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/camera/Camera.h"
#include "engine/display/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/widgets/OrvButton.h"
#include "framework/game/SaveHelper.h"
#include "framework/core/Tags.h"

namespace Orv::Common {

using Engine::Display;
using Engine::Log;

// The fraction is dropped before the range check, so 7.9 gives step 7, which is -3.098 dB.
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

InputDisplay GameOptions::IntToInputDisplay(int value) {
  switch (value) {
    case 1: return InputDisplay::Xbox;
    case 2: return InputDisplay::Playstation;
    case 3: return InputDisplay::Nintendo;
    case 4: return InputDisplay::Steam;
    default: return InputDisplay::Auto;
  }
}

int GameOptions::InputDisplayToInt(InputDisplay display) {
  switch (display) {
    case InputDisplay::Xbox: return 1;
    case InputDisplay::Playstation: return 2;
    case InputDisplay::Nintendo: return 3;
    case InputDisplay::Steam: return 4;
    default: return 0;
  }
}

Engine::AudioMixer& GameOptions::Mixer() const { return audioMixer ? *audioMixer : Engine::AudioMixer::Main(); }

// When the mixer reports no value for the name, the answer is full volume.
float GameOptions::GetVolume(std::string_view name) const {
  float level = 0.0f;
  if (!Mixer().GetFloat(name, level)) return 10.0f;
  return LevelStep(level);
}

void GameOptions::SetVolume(std::string_view name, float vol) { Mixer().SetFloat(name, StepLevel(vol)); }

void GameOptions::Awake() {
  if (postProcessProfile) Engine::PostProcessing::Current().profile = postProcessProfile;
}

void GameOptions::SyncSettings() { SyncInto(data); }

void GameOptions::SyncInto(GameOptionsData& d) const {
  Display& display = Display::Current();
  auto res = display.CurrentResolution();
  d.resWidth = res.width;
  d.resHeight = res.height;
  d.resRefresh = res.refreshRate;
  d.fullScreenMode = static_cast<int32_t>(display.fullScreenMode());
  d.quality = display.QualityLevel();
  d.vsync = display.IsPhone() ? 0 : display.vSyncCount();
  d.targetFramerate = display.targetFrameRate();
  d.musicVolume = GetVolume("Music");
  d.effectsVolume = GetVolume("Effects");
  d.ambientVolume = GetVolume("Ambient");
  d.voiceVolume = GetVolume("Voice");
  d.inputDisplayValue = InputDisplayToInt(OrvInput::inputDisplay());
  d.mouseHold = OrvButton::GLOBAL_HOLD() ? 1 : 0;
}

GameOptionsLimits GameOptions::Limits() const {
  const Display& display = Display::Current();
  return {static_cast<int>(display.QualityNames().size()), static_cast<int>(display.SupportedResolutions().size())};
}

void GameOptions::ApplySettings() {
  Display& display = Display::Current();
  display.SetQualityLevel(data.quality);
  // Camera effects follow from the quality level: 0 and 1 turn them off, 2 gives post-processing
  // with the fast antialiasing, 3 and up the subpixel one. Without a tagged camera this part is
  // skipped and the rest still applies.
  if (auto* camObject = Engine::GameObject::FindWithTag(Tags::mainCamera))
    if (auto* cam = camObject->GetComponent<Engine::Camera>()) {
      cam->renderPostProcessing = data.quality >= 2;
      cam->antialiasing = data.quality >= 3   ? Engine::AntialiasingMode::SubpixelMorphological
                          : data.quality >= 2 ? Engine::AntialiasingMode::FastApproximate
                                              : Engine::AntialiasingMode::None;
    }
  OrvInput::inputDisplay() = IntToInputDisplay(data.inputDisplayValue);
  OrvInput::ChangeJoystickLayout(data.controllerLayout);
  OrvInput::ChangeKeyboardLayout(data.keyboardLayout);
  OrvButton::GLOBAL_HOLD() = data.mouseHold == 1;
  display.SetVSyncCount(data.vsync);
  display.SetTargetFrameRate(data.targetFramerate);
  // The saved volumes go back into the mixer too: otherwise the mixer keeps its start levels
  // and the next save of the options would overwrite the player's choice with them.
  ApplyVolumes();
}

// StepLevel throws outside 0..10, so the record must be in range by now. On the load path its
// volumes come from ClampToRange or LevelStep, which both stay within the steps.
void GameOptions::ApplyVolumes() {
  SetVolume("Music", data.musicVolume);
  SetVolume("Effects", data.effectsVolume);
  SetVolume("Ambient", data.ambientVolume);
  SetVolume("Voice", data.voiceVolume);
}

void GameOptions::LoadGameSettings() {
  auto path = Engine::Application::PersistentDataPath() / settingFileName;
  std::error_code ec;
  // Starts as a copy of data so that the members SyncInto does not touch have a value too. The
  // result serves as the fallback for bad members and as the whole record when there is no usable
  // file.
  GameOptionsData running = data;
  SyncInto(running);

  bool rewrite = false;
  if (!std::filesystem::exists(path, ec)) {
    data = running;
    rewrite = true;
  } else {
    try {
      auto problems = SaveHelper::LoadGameSettings(settingFileName, *this, running);
      // The second stage catches values that were readable but out of range. A problem from either
      // stage sets rewrite, so the corrected record replaces the file, and a file without problems
      // is left as it is.
      for (auto& p : data.ClampToRange(Limits())) problems.push_back(std::move(p));
      for (const auto& p : problems) Log::Warning("Settings file " + path.string() + ": " + p);
      rewrite = !problems.empty();
    } catch (const std::exception& e) {
      Log::Error("Settings file " + path.string() + " could not be read (" + e.what() +
                 "); using the current settings instead");
      data = running;
      rewrite = true;
    }
  }
  if (rewrite) {
    // A failed write is only logged, so that the settings still get applied below.
    try {
      SaveHelper::SaveGameSettings(settingFileName, *this);
    } catch (const std::exception& e) {
      Log::Error("Settings file " + path.string() + " could not be written: " + e.what());
    }
  }
  ApplySettings();
}

void GameOptions::SaveGameSettings() {
  // The running values overwrite the record first. A change made only in data, such as a new
  // quality, has to go through ApplySettings before saving or it is replaced here.
  SyncSettings();
  SaveHelper::SaveGameSettings(settingFileName, *this);
}

}  // namespace Orv::Common
