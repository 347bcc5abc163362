/*
 * Checks the mixer's channel levels and the playback of audio sources without a sound device.
 * Sources send their calls to the headless output, whose log gives the exact order of plays,
 * one-shots and stops, while running frames moves their clip time forward. The mixer and the audio
 * system are reached through static calls that answer for the current world, so each test makes
 * its World first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/EngineAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"

using namespace Orv::Engine;

namespace {
// The headless output's log: each entry holds the call, the object's name and, for a play or
// one-shot, the clip's name, with "loop" added for a looping play.
std::vector<std::string> Calls() { return AudioSystem::Current().Headless()->Calls(); }
}  // namespace

TEST(AudioMixer, ExposesTheFourChannelsInDecibels) {
  World world;
  Log::Capture log;
  auto& mixer = AudioMixer::Main();
  for (const char* channel : {"Music", "Effects", "Ambient", "Voice"}) {
    // A start value that no channel has, so a GetFloat that returned true without writing would be
    // caught by the check for 0.
    float db = 99.0f;
    EXPECT_TRUE(mixer.GetFloat(channel, db)) << channel;
    EXPECT_EQ(db, 0.0f);
    EXPECT_TRUE(mixer.SetFloat(channel, -13.979f));
    EXPECT_TRUE(mixer.GetFloat(channel, db));
    EXPECT_EQ(db, -13.979f);
  }
  float untouched = 7.0f;
  EXPECT_FALSE(mixer.GetFloat("Master", untouched)) << "get answers whether the parameter exists";
  EXPECT_EQ(untouched, 7.0f);
  EXPECT_FALSE(mixer.SetFloat("music", -3.0f)) << "names are exact";
  EXPECT_FALSE(mixer.SetFloat("Music", std::nanf("")));
  // The two errors come from the refused SetFloat calls, one for the wrong name and one for the
  // NaN. The failed GetFloat logs none and leaves its output alone.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);

  mixer.SetFloat("Music", -80.0f);
  mixer.SetFloat("Voice", -6.0f);
  EXPECT_EQ(mixer.Gain("Music"), 0.0f) << "-80 dB is silence";
  // Gain is 10^(dB/20): -6 dB gives 10^-0.3, about 0.501.
  EXPECT_NEAR(mixer.Gain("Voice"), 0.501f, 0.001f);
  EXPECT_EQ(mixer.Gain(""), 1.0f) << "unrouted sources play at their own volume";
}

TEST(AudioMixer, BelongsToItsWorld) {
  {
    World first;
    AudioMixer::Main().SetFloat("Music", -20.0f);
  }
  World second;
  // Starts at 1 so that the 0 below has to come from the new world's mixer.
  float db = 1.0f;
  AudioMixer::Main().GetFloat("Music", db);
  EXPECT_EQ(db, 0.0f);
}

TEST(AudioSource, PlaysStopsAndOverlapsOneShotsInOrder) {
  World world;
  AudioClip field("Field", 2.0f), click("Click", 0.25f), jingle("Jingle", 0.5f);
  auto& music = GameObject::Create("Music").AddComponent<AudioSource>();
  auto& fx = GameObject::Create("Effects").AddComponent<AudioSource>();
  music.clip = &field;
  music.loop = true;
  music.Play();
  fx.PlayOneShot(&click);
  fx.PlayOneShot(&jingle);
  EXPECT_EQ(fx.OneShotCount(), 2) << "one-shots overlap";
  EXPECT_TRUE(music.isPlaying()) << "and never interrupt the music";

  Runner::RunFrames(world, 20);  // 0.3125 s: the click is over, the jingle is not
  EXPECT_EQ(fx.OneShotCount(), 1);
  // 40 frames are 0.625 s, more than the jingle's 0.5 s.
  Runner::RunFrames(world, 20);
  EXPECT_FALSE(fx.isPlaying());

  music.Stop();
  music.Stop();  // nothing more to stop
  fx.PlayOneShot(nullptr);
  // Four entries are all: the second Stop and the null one-shot add none, nor do one-shots that
  // simply run out.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"play Music Field loop", "oneshot Effects Click",
                                               "oneshot Effects Jingle", "stop Music"}));
}

TEST(AudioSource, ClipTimeRunsOnRealTimeAndEndsOrLoops) {
  World world;
  AudioClip intro("Intro", 0.5f), loop("Loop", 0.5f);
  auto& a = GameObject::Create("a").AddComponent<AudioSource>();
  auto& b = GameObject::Create("b").AddComponent<AudioSource>();
  a.clip = &intro;
  b.clip = &loop;
  b.loop = true;
  a.Play();
  b.Play();
  world.SetTimeScale(0.0f);  // a paused game still sounds
  Runner::RunFrames(world, 16);
  EXPECT_EQ(a.time(), 0.25f);
  Runner::RunFrames(world, 24);  // 0.625 s in all
  EXPECT_FALSE(a.isPlaying()) << "a clip that does not loop ends";
  EXPECT_TRUE(b.isPlaying());
  // 0.625 s in a clip of 0.5 s wraps to 0.125.
  EXPECT_EQ(b.time(), 0.125f) << "a looping clip wraps";

  b.pitch = 2.0f;
  Runner::RunFrames(world, 4);
  // At pitch 2, four frames of 1/64 s move the clip by 0.125 s, from 0.125 to 0.25. The time scale
  // is still 0, so pitch works on real time too.
  EXPECT_EQ(b.time(), 0.25f);
}

TEST(AudioSource, MissingClipsAndDisabledSourcesPlayNothing) {
  World world;
  Log::Capture log;
  AudioClip song("Song", 3.0f);
  auto& go = GameObject::Create("Music");
  auto& s = go.AddComponent<AudioSource>();
  s.clip = &song;
  s.Play();
  s.clip = nullptr;
  s.Play();
  EXPECT_FALSE(s.isPlaying()) << "playing a missing clip silences the source";

  s.clip = &song;
  s.Play();
  go.SetActive(false);
  EXPECT_FALSE(s.isPlaying()) << "deactivating stops it";
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play while it is disabled"));
  // The first stop comes from playing with no clip, the second from deactivating the object. The
  // refused Play on the disabled source leaves a warning but no entry.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"play Music Song", "stop Music", "play Music Song", "stop Music"}));
}

TEST(AudioSource, EffectiveVolumeFollowsItsChannel) {
  World world;
  auto& s = GameObject::Create("Voice").AddComponent<AudioSource>();
  s.volume = 0.5f;
  s.mixerGroup = "Voice";
  // The channel starts at 0 dB, a gain of 1, so the source's own 0.5 remains; at -80 dB the gain
  // is 0 and so is the product.
  EXPECT_EQ(s.EffectiveVolume(), 0.5f);
  AudioMixer::Main().SetFloat("Voice", -80.0f);
  EXPECT_EQ(s.EffectiveVolume(), 0.0f);
}

TEST(AudioClip, LoadsFromDataWithAnOptionalFile) {
  RegisterEngineAssetTypes();
  AssetDatabase db;
  db.LoadText(R"({"assets": [{"type": "AudioClip", "name": "Field", "length": 92.5, "soundFile": "music/field.ogg"},
                             {"type": "AudioClip", "name": "Beep", "length": 0.2}]})",
              "clips.json");
  ASSERT_TRUE(db.Errors().empty());
  EXPECT_EQ(db.Get<AudioClip>("Field")->length, 92.5f);
  EXPECT_EQ(db.Get<AudioClip>("Beep")->soundFile, "");
}

TEST(AudioListener, TheFirstLiveOneCounts) {
  World world;
  EXPECT_EQ(AudioListener::Current(), nullptr);
  auto& leader = GameObject::Create("leader");
  auto& onLeader = leader.AddComponent<AudioListener>();
  auto& fallback = GameObject::Create("fallback").AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::Current(), &onLeader);
  leader.SetActive(false);
  // Deactivating the first listener passes the role on to the next one that is still active.
  EXPECT_EQ(AudioListener::Current(), &fallback);
}
