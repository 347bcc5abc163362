#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Orv::Common {

// The main scene's player of music and interface sounds. It remembers the field music, which
// battles and picture stories play again when they end.
class AudioManager : public Engine::Component {
 public:
  const Engine::AudioClip* audioButtonClick = nullptr;
  const Engine::AudioClip* audioButtonCancel = nullptr;
  const Engine::AudioClip* audioButtonMove = nullptr;
  const Engine::AudioClip* sndCommonItem = nullptr;
  const Engine::AudioClip* sndRareItem = nullptr;
  const Engine::AudioClip* sndWrong = nullptr;
  Engine::Handle<Engine::AudioSource> musicAudioSource;
  Engine::Handle<Engine::AudioSource> effectsAudioSource;
  const Engine::AudioClip* tempfieldMusic = nullptr;

  AudioManager() { DoesNotStep(); }
  // The registered instance, else the first one in the loaded scenes; nullptr, with an error,
  // when there is none.
  static AudioManager* Instance();

  // Every music request cancels a pending switch from an intro to its loop.
  void PlayMusic(const Engine::AudioClip* clip);
  // Plays `intro` once, then loops `clip` after the intro's length in game seconds.
  void PlayMusic(const Engine::AudioClip* intro, const Engine::AudioClip* clip);
  void PlayIntroMusic(const Engine::AudioClip* clip);
  void PlayFieldMusic(const Engine::AudioClip* clip);
  void PlayTempMusic(const Engine::AudioClip* clip);
  void ResumeFieldMusic();
  void StopMusic();
  void PlayOneShot(const Engine::AudioClip* clip);

  void PlayButtonClick() { PlayOneShot(audioButtonClick); }
  void PlayButtonCancel() { PlayOneShot(audioButtonCancel); }
  void PlayButtonMove() { PlayOneShot(audioButtonMove); }
  void PlayWrong() { PlayOneShot(sndWrong); }
  void PlayCommonItem() { PlayOneShot(sndCommonItem); }
  void PlayRareItem() { PlayOneShot(sndRareItem); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void CancelSwitch();
  void Play(const Engine::AudioClip* clip, bool loop);
  Engine::Routine SwitchAfterIntro(float seconds, const Engine::AudioClip* clip);

  Engine::RoutineId m_pendingSwitch = 0;
};

// Plays its clip as temporary music whenever enabled; the field music is kept.
class AudioManagerPlayTemp : public Engine::Component {
 public:
  const Engine::AudioClip* clip = nullptr;
  AudioManagerPlayTemp() { DoesNotStep(); }
  void OnEnable() override {
    if (auto* am = AudioManager::Instance()) am->PlayMusic(clip);
  }
};

// Plays the remembered field music again whenever enabled.
class AudioManagerResume : public Engine::Component {
 public:
  AudioManagerResume() { DoesNotStep(); }
  void OnEnable() override {
    if (auto* am = AudioManager::Instance()) am->ResumeFieldMusic();
  }
};

// Silences the music whenever enabled.
class AudioManagerStop : public Engine::Component {
 public:
  AudioManagerStop() { DoesNotStep(); }
  void OnEnable() override {
    if (auto* am = AudioManager::Instance()) am->StopMusic();
  }
};

}  // namespace Orv::Common
