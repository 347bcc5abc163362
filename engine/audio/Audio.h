#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace Orv::Engine {

class World;

// A sound as data: its name (the asset's), its length and, optionally, the file a device plays.
class AudioClip : public Asset {
 public:
  AudioClip() = default;
  AudioClip(std::string clipName, float seconds) : length(seconds) { name = std::move(clipName); }
  float length = 0.0f;    // seconds
  std::string soundFile;  // relative to the content folder; empty for silent test clips
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("length", length);
    v("soundFile", soundFile);
  }
  ORV_ASSET_FIELDS()
};

// The mixer's exposed parameters, levels in decibels.
class AudioMixer {
 public:
  static constexpr float kSilence = -80.0f;

  AudioMixer();
  // The current world's mixer.
  static AudioMixer& Main();

  // False when the mixer exposes no parameter of that name (`value` is then left alone).
  bool GetFloat(std::string_view name, float& value) const;
  // False, with an error, for an unknown name or a level that is not a finite number.
  bool SetFloat(std::string_view name, float value);
  bool HasParameter(std::string_view name) const;
  const std::vector<std::pair<std::string, float>>& Parameters() const { return m_parameters; }
  // Linear gain of a channel: 1 at 0 dB, 0 at silence; 1 for a source routed to no channel.
  float Gain(std::string_view channel) const;

 private:
  std::vector<std::pair<std::string, float>> m_parameters;
};

class AudioSource;

// Where sources send what they play: the headless recorder in tests, a sound device later.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const AudioSource& source, const AudioClip& clip) = 0;
  virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
  virtual void Stop(const AudioSource& source) = 0;
};

// Records every play and stop in order as text: "play Music Field loop", "oneshot Effects Click",
// "stop Music" (the source's object name, then the clip's name).
class HeadlessAudio final : public AudioBackend {
 public:
  void Play(const AudioSource& source, const AudioClip& clip) override;
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
  void Stop(const AudioSource& source) override;
  const std::vector<std::string>& Calls() const { return m_calls; }
  void Clear() { m_calls.clear(); }

 private:
  std::vector<std::string> m_calls;
};

// Per-world audio: the backend and the playing sources, which it advances after Update on real
// time (sound goes on while the game is paused).
class AudioSystem {
 public:
  explicit AudioSystem(World& world);
  static AudioSystem& Current();

  AudioBackend& Backend() { return *m_backend; }
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // The recorder when the backend is the headless one (the default), else nullptr.
  HeadlessAudio* Headless() { return dynamic_cast<HeadlessAudio*>(m_backend.get()); }

 private:
  friend class AudioSource;
  void Advance(float seconds);
  std::unique_ptr<AudioBackend> m_backend;
  std::vector<Handle<AudioSource>> m_playing;
};

// A sound emitter on a scene object: one clip that plays, loops and stops, plus overlapping
// one-shots. Disabling it stops everything it plays.
class AudioSource : public Component {
 public:
  AudioSource() { DoesNotStep(); }

  const AudioClip* clip = nullptr;
  bool loop = false;
  float volume = 1.0f;
  float pitch = 1.0f;         // playback speed; 0 or below holds the clip where it is
  float spatialBlend = 0.0f;  // 0 flat, 1 fully placed in the scene
  std::string mixerGroup;     // "Music", "Effects", "Ambient", "Voice" or empty

  // Restarts `clip` from its start; without a clip the source falls silent.
  void Play();
  void Stop();
  // Plays over whatever already plays; a missing clip plays nothing.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);

  // True while the clip or a one-shot still sounds.
  bool isPlaying() const { return m_clipPlaying || !m_oneShots.empty(); }
  // Seconds into the clip.
  float time() const { return m_time; }
  void SetTime(float seconds);
  int OneShotCount() const { return static_cast<int>(m_oneShots.size()); }
  // Volume after the channel's mixer level.
  float EffectiveVolume() const;

  void OnDisable() override;

 private:
  friend class AudioSystem;
  void Advance(float seconds);
  struct OneShot {
    const AudioClip* clip;
    float left;
  };
  bool m_clipPlaying = false;
  float m_time = 0.0f;
  std::vector<OneShot> m_oneShots;
};

// Where the scene is heard from; the first live one counts.
class AudioListener : public Component {
 public:
  AudioListener() { DoesNotStep(); }
  static AudioListener* Current();
};

}  // namespace Orv::Engine
