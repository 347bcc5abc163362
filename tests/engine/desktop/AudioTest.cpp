/*
 * Plays clips through the SDL sound backend and checks what the device reports. SetUp writes a
 * short wave file into a temporary folder, makes that folder the content path and hands an opened
 * backend to the world's audio system. The tests then change an AudioSource and read channel
 * counts, volumes and the music state from the borrowed device pointer. Play and Stop show at
 * once, while volume changes are read after a Frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/desktop/SdlAudio.h"
#include "tests/support/engine/core/EngineFixtures.h"

using namespace Orv::Engine;

namespace {
// Half a second of a 440 Hz tone as 16-bit mono PCM.
void WriteTone(const std::filesystem::path& file) {
  const int rate = 22050, frames = rate / 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The size counts what follows the first 8 bytes: 4 for the form name, 24 for the format chunk
  // and 8 for the data header make 36, plus 22050 bytes of samples.
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4);
  u32(frames * 2);
  // Going through int16_t keeps the sign bits of negative samples when they are written as
  // unsigned.
  for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>(int16_t(8000.0 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
}

class SoundDevice : public testing::Test {
 protected:
  Orv::Testing::TempFolder folder;
  // Read while the fixture is constructed, so it holds the old path before SetUp replaces it.
  std::filesystem::path contentBefore = Application::ContentPath();
  World world;
  Desktop::SdlAudio* device = nullptr;
  AudioClip tone{"Tone", 0.5f}, silent{"Silent", 0.5f};
  AudioSource* source = nullptr;

  void SetUp() override {
    // The final 0 leaves a driver already named in the environment in place.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    WriteTone(folder.path() / "tone.wav");
    Application::SetContentPath(folder.path());
    tone.soundFile = "tone.wav";
    auto backend = std::make_unique<Desktop::SdlAudio>();
    std::string error;
    ASSERT_TRUE(backend->Open(&error)) << error;
    // The pointer is taken before the move; afterwards the audio system owns the backend.
    device = backend.get();
    world.System<AudioSystem>().SetBackend(std::move(backend));
    source = &GameObject::Create("Speaker").AddComponent<AudioSource>();
  }
  void TearDown() override { Application::SetContentPath(contentBefore); }
  void Frame() {
    world.Step(1.0f / 64.0f);
    device->Update();
  }
};
}  // namespace

TEST_F(SoundDevice, ClipsWithAFilePlayAndStopAndSilentOnesOnlyKeepTime) {
  source->clip = &tone;
  source->Play();
  EXPECT_EQ(device->ChannelsPlaying(), 1);
  source->PlayOneShot(&tone, 0.5f);
  EXPECT_EQ(device->ChannelsPlaying(), 2);
  source->Stop();
  EXPECT_EQ(device->ChannelsPlaying(), 0);

  source->clip = &silent;
  source->Play();
  Frame();
  EXPECT_TRUE(source->isPlaying()) << "timed as headless";
  EXPECT_EQ(device->ChannelsPlaying(), 0);
}

TEST_F(SoundDevice, VolumesFollowTheSourceAndItsChannelLevel) {
  source->clip = &tone;
  source->loop = true;
  source->pitch = 1.5f;  // a resampled copy, decoded once
  source->mixerGroup = "Effects";
  source->Play();
  Frame();
  EXPECT_FLOAT_EQ(device->VolumeOf(*source), 1.0f);
  source->volume = 0.5f;
  Frame();
  EXPECT_NEAR(device->VolumeOf(*source), 0.5f, 0.01f);
  // -6.02 dB is a factor of about 0.5, so the source's 0.5 becomes 0.25.
  AudioMixer::Main().SetFloat("Effects", -6.02f);  // half the amplitude
  Frame();
  EXPECT_NEAR(device->VolumeOf(*source), 0.25f, 0.01f);
  AudioMixer::Main().SetFloat("Effects", AudioMixer::kSilence);
  Frame();
  EXPECT_EQ(device->VolumeOf(*source), 0.0f);
}

TEST_F(SoundDevice, MusicStreamsOnePieceAtATime) {
  source->clip = &tone;
  source->mixerGroup = "Music";
  source->loop = true;
  source->Play();
  EXPECT_TRUE(device->MusicPlaying());
  EXPECT_EQ(device->ChannelsPlaying(), 0);
  source->gameObject().SetActive(false);
  Frame();
  EXPECT_FALSE(device->MusicPlaying());
}
