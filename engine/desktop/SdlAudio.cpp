/*
 * Turns play requests into SDL_mixer voices: Start picks the single music stream or a free mixer
 * channel, loads the sound if needed and records the pairing of source and channel in m_voices.
 * Update, Stop and VolumeOf then work from that list, so it must match what the mixer is really
 * playing. Until Open succeeds Start does nothing, which keeps the list and both caches empty.
 * Loaded sounds stay cached until the destructor.
 */
#include "engine/desktop/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Orv::Engine::Desktop {

namespace {
constexpr int kChannels = 32;
constexpr const char* kMusicChannel = "Music";

// Rounds to the nearest mixer step, so 0.5 gives 64 of 128; louder than 1 is held at 128.
int MixVolume(float v) { return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

// A copy of 16-bit stereo samples played `pitch` times as fast (linear interpolation).
Mix_Chunk* Resampled(const Mix_Chunk& in, float pitch) {
  const auto* src = reinterpret_cast<const int16_t*>(in.abuf);
  // A frame is 4 bytes: two channels of 16 bits. 1000 frames at pitch 2 become 500, at pitch 0.5
  // they become 2000.
  const std::size_t frames = in.alen / 4;
  const std::size_t outFrames = static_cast<std::size_t>(static_cast<double>(frames) / pitch);
  // Also catches an empty input, for which frames - 1 below would wrap around.
  if (outFrames == 0) return nullptr;
  auto* dst = static_cast<int16_t*>(SDL_malloc(outFrames * 4));
  if (!dst) return nullptr;
  for (std::size_t i = 0; i < outFrames; ++i) {
    double at = static_cast<double>(i) * pitch;
    // Both neighbours are held to the last frame, so the end of the sound blends with itself
    // rather than reading past the buffer.
    std::size_t a = std::min(static_cast<std::size_t>(at), frames - 1), b = std::min(a + 1, frames - 1);
    double t = at - static_cast<double>(a);
    for (int c = 0; c < 2; ++c)
      dst[i * 2 + c] = static_cast<int16_t>(src[a * 2 + c] * (1.0 - t) + src[b * 2 + c] * t);
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(dst), static_cast<Uint32>(outFrames * 4));
  if (!chunk) {
    SDL_free(dst);
    return nullptr;
  }
  chunk->allocated = 1;  // the mixer frees the samples with the chunk
  return chunk;
}
}  // namespace

SdlAudio::~SdlAudio() {
  // Without an open device nothing was loaded, and Open has already undone its own audio subsystem
  // start.
  if (!m_open) return;
  // Playback ends before the chunks and music it reads from are freed, and those go before the
  // mixer closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [key, chunk] : m_effects)
    if (chunk) Mix_FreeChunk(chunk);
  for (auto& [file, music] : m_music)
    if (music) Mix_FreeMusic(music);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no sound device: ") + SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
  // 16-bit stereo whatever the device has (SDL converts), since pitched copies are resampled as
  // such; only the rate may differ.
  if (Mix_OpenAudioDevice(48000, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    if (error) *error = std::string("the sound device does not open: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&m_rate, &format, &channels);
  Mix_AllocateChannels(kChannels);
  m_open = true;
  return true;
}

Mix_Chunk* SdlAudio::Effect(const std::string& file, float pitch) {
  // Pitches are rounded to hundredths to share copies: 1.234 and 1.23 both use key 123. Anything
  // above 4 plays at 4.
  const int hundredths = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 1, 400);
  auto key = std::pair{file, hundredths};
  if (auto it = m_effects.find(key); it != m_effects.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (hundredths == 100) {
    chunk = Mix_LoadWAV((Application::ContentPath() / file).string().c_str());
    if (!chunk && m_failed.insert(file).second)
      Log::Error("Sound file '" + file + "' cannot be read: " + std::string(Mix_GetError()));
  } else if (Mix_Chunk* plain = Effect(file, 1.0f)) {
    // Made from the cached normal-pitch chunk, which the mixer has already converted to the
    // device's 16-bit stereo.
    chunk = Resampled(*plain, static_cast<float>(hundredths) / 100.0f);
  }
  // Failures are stored as null too, so an unreadable file is not loaded again on every play.
  m_effects[key] = chunk;
  return chunk;
}

void SdlAudio::Start(const AudioSource& source, const AudioClip& clip, float volumeScale, bool loop, bool oneShot) {
  // Written as a negated comparison so that a NaN pitch is refused along with zero and negative
  // ones.
  if (!m_open || clip.soundFile.empty() || !(source.pitch > 0.0f)) return;
  // One-shots in the music group take a mixer channel instead, so they do not replace the running
  // track.
  if (source.mixerGroup == kMusicChannel && !oneShot) {
    auto it = m_music.find(clip.soundFile);
    if (it == m_music.end()) {
      Mix_Music* m = Mix_LoadMUS((Application::ContentPath() / clip.soundFile).string().c_str());
      if (!m) Log::Error("Music file '" + clip.soundFile + "' cannot be read: " + std::string(Mix_GetError()));
      it = m_music.emplace(clip.soundFile, m).first;
    }
    if (!it->second) return;
    // The new track replaces the old one. A leftover music voice would let the old source's stop
    // halt the new track.
    std::erase_if(m_voices, [](const Voice& v) { return v.channel < 0; });
    Mix_VolumeMusic(MixVolume(source.EffectiveVolume() * volumeScale));
    Mix_PlayMusic(it->second, loop ? -1 : 1);
    m_voices.push_back({Handle<AudioSource>(const_cast<AudioSource*>(&source)), -1, volumeScale, oneShot});
    return;
  }
  Mix_Chunk* chunk = Effect(clip.soundFile, source.pitch);
  if (!chunk) return;
  // Here the count is of extra repeats, so 0 plays once, whereas the music call above takes 1 for
  // that.
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return;  // every channel busy: the sound is dropped
  Mix_Volume(channel, MixVolume(source.EffectiveVolume() * volumeScale));
  // The mixer may reuse a channel whose finished voice Update has not yet removed; that stale
  // entry would otherwise control the new sound.
  std::erase_if(m_voices, [channel](const Voice& v) { return v.channel == channel; });
  m_voices.push_back({Handle<AudioSource>(const_cast<AudioSource*>(&source)), channel, volumeScale, oneShot});
}

void SdlAudio::Play(const AudioSource& source, const AudioClip& clip) { Start(source, clip, 1.0f, source.loop, false); }

void SdlAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
  Start(source, clip, volumeScale, false, true);
}

void SdlAudio::Stop(const AudioSource& source) {
  // Ends everything the source started, one-shots included.
  std::erase_if(m_voices, [&](const Voice& v) {
    if (v.source.Get() != &source) return false;
    if (v.channel < 0) Mix_HaltMusic();
    else Mix_HaltChannel(v.channel);
    return true;
  });
}

void SdlAudio::Update() {
  std::erase_if(m_voices, [](const Voice& v) {
    AudioSource* s = v.source.Get();
    bool finished = v.channel < 0 ? !Mix_PlayingMusic() : !Mix_Playing(v.channel);
    // A source that no longer exists counts as stopped, so its sound is cut off.
    bool stopped = !s || !s->isPlaying();
    if (stopped && !finished) {
      if (v.channel < 0) Mix_HaltMusic();
      else Mix_HaltChannel(v.channel);
    }
    if (stopped || finished) return true;
    // Worked out afresh from the source, with the scale given at the start kept in the voice.
    int volume = MixVolume(s->EffectiveVolume() * v.volumeScale);
    if (v.channel < 0) Mix_VolumeMusic(volume);
    else Mix_Volume(v.channel, volume);
    return false;
  });
}

float SdlAudio::VolumeOf(const AudioSource& source) const {
  for (const Voice& v : m_voices)
    if (v.source.Get() == &source)
      return static_cast<float>(v.channel < 0 ? Mix_VolumeMusic(-1) : Mix_Volume(v.channel, -1)) / MIX_MAX_VOLUME;
  return -1.0f;
}

// Counts effect channels only; the music stream is separate.
int SdlAudio::ChannelsPlaying() const { return m_open ? Mix_Playing(-1) : 0; }
bool SdlAudio::MusicPlaying() const { return m_open && Mix_PlayingMusic(); }

}  // namespace Orv::Engine::Desktop
