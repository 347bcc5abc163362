/*
 * Plays music on one audio source and short sounds on another. An intro is followed by its loop
 * through a coroutine whose id is held in m_pendingSwitch, so that a later PlayMusic or StopMusic
 * can cancel it.
 */
#include "framework/services/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/Singleton.h"

namespace Orv::Common {

using Engine::AudioClip;

AudioManager* AudioManager::Instance() {
  AudioManager* found = nullptr;
  if (Engine::World::HasCurrent()) {
    auto& slot = SingletonLookup::Slot<AudioManager>(Engine::World::Current());
    // The slot is a reference, so an instance found by the search is stored and the next call need
    // not search again.
    if (!slot) slot = Engine::FindObjectOfType<AudioManager>();
    found = slot.Get();
  }
  if (!found) Engine::Log::Error("GameToolbox is required, but not in scene.");
  return found;
}

void AudioManager::Awake() { SingletonLookup::Claim(*this); }

void AudioManager::OnDestroy() { SingletonLookup::Release(*this); }

void AudioManager::CancelSwitch() {
  if (m_pendingSwitch) StopCoroutine(m_pendingSwitch);
  m_pendingSwitch = 0;
}

void AudioManager::Play(const AudioClip* clip, bool loop) {
  auto* source = musicAudioSource.Get();
  if (!source) return;
  source->clip = clip;
  source->loop = loop;
  source->Play();
}

void AudioManager::PlayMusic(const AudioClip* clip) {
  CancelSwitch();
  Play(clip, true);
}

void AudioManager::PlayMusic(const AudioClip* intro, const AudioClip* clip) {
  CancelSwitch();
  Play(intro, false);
  // Without an intro the wait is zero seconds; with one of 8 seconds the loop is requested after
  // 8.
  m_pendingSwitch = StartCoroutine(SwitchAfterIntro(intro ? intro->length : 0.0f, clip));
}

Engine::Routine AudioManager::SwitchAfterIntro(float seconds, const AudioClip* clip) {
  co_await Engine::WaitForSeconds(seconds);
  // Zeroed first because PlayMusic calls CancelSwitch, which would otherwise stop the very
  // coroutine that is running.
  m_pendingSwitch = 0;
  PlayMusic(clip);
}

void AudioManager::PlayIntroMusic(const AudioClip* clip) { Play(clip, false); }

void AudioManager::PlayFieldMusic(const AudioClip* clip) {
  // PlayTempMusic leaves this field alone, which lets ResumeFieldMusic return to the clip.
  tempfieldMusic = clip;
  PlayMusic(clip);
}

void AudioManager::PlayTempMusic(const AudioClip* clip) { PlayMusic(clip); }

void AudioManager::ResumeFieldMusic() { PlayMusic(tempfieldMusic); }

void AudioManager::StopMusic() {
  // A stop also drops a pending loop, so silence is not broken by an intro's loop later.
  CancelSwitch();
  if (auto* source = musicAudioSource.Get()) source->Stop();
}

void AudioManager::PlayOneShot(const AudioClip* clip) {
  if (auto* source = effectsAudioSource.Get()) source->PlayOneShot(clip);
}

}  // namespace Orv::Common
