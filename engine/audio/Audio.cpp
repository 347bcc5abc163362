/*
 * Keeps the books of sound playback: mixer channels hold decibel levels that become linear gains,
 * while sources keep their own clocks and hand the audible work to a replaceable backend. A source
 * that starts a clip or one-shot tells the backend and enters the system's shared playing list.
 * After each update the system advances the listed sources on unscaled time and then drops those
 * that finished or died. Whether a sound has ended is thus decided by these clocks, not by the
 * backend.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Orv::Engine {

// ---------------------------------------------------------------- mixer

AudioMixer::AudioMixer() : m_parameters{{"Music", 0.0f}, {"Effects", 0.0f}, {"Ambient", 0.0f}, {"Voice", 0.0f}} {}

AudioMixer& AudioMixer::Main() { return World::Current().System<AudioMixer>(); }

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  for (const auto& [n, v] : m_parameters)
    if (n == name) {
      value = v;
      return true;
    }
  return false;
}

// Sets existing channels only, never adds one. Non-finite levels are refused because they would
// carry through Gain into every volume computed from the channel.
bool AudioMixer::SetFloat(std::string_view name, float value) {
  if (!std::isfinite(value)) {
    Log::Error("Audio mixer: level of '" + std::string(name) + "' must be a finite number of decibels");
    return false;
  }
  for (auto& [n, v] : m_parameters)
    if (n == name) {
      v = value;
      return true;
    }
  Log::Error("Audio mixer: no exposed parameter named '" + std::string(name) + "'");
  return false;
}

bool AudioMixer::HasParameter(std::string_view name) const {
  float unused = 0.0f;
  return GetFloat(name, unused);
}

// Turns decibels into a linear factor: 0 dB gives 1, -20 dB gives 10^-1 = 0.1. An empty or unknown
// channel leaves the volume unchanged.
float AudioMixer::Gain(std::string_view channel) const {
  float db = 0.0f;
  if (channel.empty() || !GetFloat(channel, db)) return 1.0f;
  if (db <= kSilence) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

// ---------------------------------------------------------------- headless backend

void HeadlessAudio::Play(const AudioSource& source, const AudioClip& clip) {
  m_calls.push_back("play " + source.name() + " " + clip.name + (source.loop ? " loop" : ""));
}
void HeadlessAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float) {
  m_calls.push_back("oneshot " + source.name() + " " + clip.name);
}
void HeadlessAudio::Stop(const AudioSource& source) { m_calls.push_back("stop " + source.name()); }

// ---------------------------------------------------------------- system

AudioSystem::AudioSystem(World& world) : m_backend(std::make_unique<HeadlessAudio>()) {
  world.AddPhaseHook(FramePhase::AfterUpdate, [this, &world] { Advance(world.unscaledDeltaTime()); });
}

AudioSystem& AudioSystem::Current() { return World::Current().System<AudioSystem>(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // A null backend is ignored and the present one stays. Sounds already playing are not started
  // again on the new one.
  if (backend) m_backend = std::move(backend);
}

void AudioSystem::Advance(float seconds) {
  auto playing = m_playing;  // a source may stop others while it advances
  for (auto& h : playing)
    if (AudioSource* s = h.Get()) s->Advance(seconds);
  // Pruned after the pass, on the live list, so sources started during the pass stay and first
  // advance next frame.
  std::erase_if(m_playing, [](const Handle<AudioSource>& h) { return !h || !h->isPlaying(); });
}

// ---------------------------------------------------------------- source

namespace {
// Lists a source once at most; a second entry would advance its clock twice per frame.
void Track(AudioSource& source, std::vector<Handle<AudioSource>>& playing) {
  if (std::find(playing.begin(), playing.end(), Handle<AudioSource>(source)) == playing.end())
    playing.emplace_back(source);
}
}  // namespace

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + name() + "' cannot play while it is disabled or inactive");
    return;
  }
  auto& system = world().System<AudioSystem>();
  // Restarting stops the old clip first, even when the new clip is null. One-shots keep their
  // countdowns.
  if (m_clipPlaying) system.Backend().Stop(*this);
  m_time = 0.0f;
  m_clipPlaying = clip != nullptr;
  if (!clip) return;
  system.Backend().Play(*this, *clip);
  Track(*this, system.m_playing);
}

void AudioSource::Stop() {
  // Read before the state is cleared, or the backend would not be told.
  bool was = isPlaying();
  m_clipPlaying = false;
  m_time = 0.0f;
  m_oneShots.clear();
  if (was) world().System<AudioSystem>().Backend().Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + name() + "' cannot play while it is disabled or inactive");
    return;
  }
  auto& system = world().System<AudioSystem>();
  // A length that is not finite counts as 0, so the shot expires at the next advance instead of
  // staying forever.
  m_oneShots.push_back({oneShot, std::isfinite(oneShot->length) ? oneShot->length : 0.0f});
  system.Backend().PlayOneShot(*this, *oneShot, volumeScale);
  Track(*this, system.m_playing);
}

void AudioSource::SetTime(float seconds) {
  float length = clip ? clip->length : 0.0f;
  m_time = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
}

float AudioSource::EffectiveVolume() const {
  return std::clamp(volume, 0.0f, 1.0f) * AudioMixer::Main().Gain(mixerGroup);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float seconds) {
  // One-shots count down in plain seconds, untouched by pitch, and also when no clip plays.
  for (auto& shot : m_oneShots) shot.left -= seconds;
  std::erase_if(m_oneShots, [](const OneShot& s) { return s.left <= 0.0f; });
  // At zero, negative or NaN pitch the clip holds its position and still counts as playing.
  if (!m_clipPlaying || !(pitch > 0.0f)) return;
  float length = clip ? clip->length : 0.0f;
  m_time += seconds * pitch;
  if (m_time < length) return;
  // Keeps the overshoot: a 2 s clip at 1.5 s, advanced 1 s at pitch 1.5, reaches 3 s and wraps to
  // 1 s.
  if (loop && length > 0.0f) m_time = std::fmod(m_time, length);
  else if (loop) m_time = 0.0f;
  else {
    m_clipPlaying = false;
    m_time = 0.0f;
  }
}

// ---------------------------------------------------------------- listener

AudioListener* AudioListener::Current() { return FindObjectOfType<AudioListener>(); }

}  // namespace Orv::Engine
