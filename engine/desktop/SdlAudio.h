#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Orv::Engine::Desktop {

// The sound device through SDL_mixer. Effects are decoded once per file (and once more per
// pitch they are played at, since the mixer has no pitch of its own) and played on mixer
// channels; music (sources routed to the "Music" channel) streams from its file, one piece at a
// time. Volumes follow each source's volume and its channel's decibel level every frame. A clip
// without a sound file plays nothing: the engine still times it.
class SdlAudio final : public AudioBackend {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() override;

  // Opens the device; false (with the reason) when there is none.
  bool Open(std::string* error);

  void Play(const AudioSource& source, const AudioClip& clip) override;
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
  void Stop(const AudioSource& source) override;

  // Follows volumes and ends what the engine no longer plays; once per frame.
  void Update();
  int ChannelsPlaying() const;
  // The device volume (0..1) of the first sound the source plays; -1 when it plays none.
  float VolumeOf(const AudioSource& source) const;
  bool MusicPlaying() const;

 private:
  struct Voice {
    Handle<AudioSource> source;
    int channel;  // -1: the music stream
    float volumeScale;
    bool oneShot;
  };
  Mix_Chunk* Effect(const std::string& file, float pitch);
  void Start(const AudioSource& source, const AudioClip& clip, float volumeScale, bool loop, bool oneShot);

  bool m_open = false;
  int m_rate = 48000;
  std::map<std::pair<std::string, int>, Mix_Chunk*> m_effects;  // file, pitch in hundredths
  std::map<std::string, Mix_Music*> m_music;
  std::set<std::string> m_failed;
  std::vector<Voice> m_voices;
};

}  // namespace Orv::Engine::Desktop
