/*
 * Drives AudioManager against a headless audio backend that records each playback call as text, so
 * a test can check what would be heard. Every test but the last builds a Rig, which wires a
 * manager to two sources, then issues requests and steps game time with Runner where a delayed
 * switch matters. Calls() reads and clears the recording, so an expectation covers only the
 * requests since the previous read.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "framework/services/AudioManager.h"

using namespace Orv::Engine;
using namespace Orv::Common;

namespace {
AudioClip Clip(std::string name, float length) {
  AudioClip c;
  c.name = std::move(name);
  c.length = length;
  return c;
}

// The clips are members so that their addresses hold for the whole test: the manager is given
// pointers to them, and a check such as clip == &r.loop compares by address.
struct Rig {
  World world;
  AudioManager* am;
  AudioClip field = Clip("Field", 30.0f), temp = Clip("Temp", 30.0f), intro = Clip("Intro", 3.0f),
            loop = Clip("Loop", 20.0f), intro2 = Clip("Intro2", 2.0f), loop2 = Clip("Loop2", 20.0f),
            click = Clip("Click", 0.25f);
  Rig() {
    auto& go = GameObject::Create("Audio");
    auto& music = GameObject::Create("Music", &go.transform()).AddComponent<AudioSource>();
    auto& fx = GameObject::Create("Effects", &go.transform()).AddComponent<AudioSource>();
    am = &go.AddComponent<AudioManager>();
    am->musicAudioSource = &music;
    am->effectsAudioSource = &fx;
    am->audioButtonClick = &click;
  }
  // What was heard: a restart's own stop ("stop Music" just before "play Music ...") left out.
  std::vector<std::string> Calls() {
    // The list is copied before the recording is cleared, so the filter below still has its
    // entries.
    auto all = AudioSystem::Current().Headless()->Calls();
    AudioSystem::Current().Headless()->Clear();
    std::vector<std::string> calls;
    // "stop Music" followed by "play Music Field loop" yields just the play. A stop at the end of
    // the list is kept, because the i + 1 bound fails before the next entry is read.
    for (size_t i = 0; i < all.size(); ++i)
      if (!(all[i] == "stop Music" && i + 1 < all.size() && all[i + 1].rfind("play Music", 0) == 0))
        calls.push_back(all[i]);
    return calls;
  }
};
using Calls = std::vector<std::string>;
}  // namespace

TEST(AudioManager, FieldMusicComesBackAfterTemporaryMusic) {
  Rig r;
  r.am->PlayFieldMusic(&r.field);
  r.am->PlayTempMusic(&r.temp);
  r.am->PlayButtonClick();
  r.am->ResumeFieldMusic();
  EXPECT_EQ(r.Calls(), (Calls{"play Music Field loop", "play Music Temp loop", "oneshot Effects Click",
                              "play Music Field loop"}));
  EXPECT_EQ(r.am->musicAudioSource->time(), 0.0f);
}

TEST(AudioManager, IntroThenLoopOnGameTime) {
  Rig r;
  r.am->PlayMusic(&r.intro, &r.loop);
  EXPECT_EQ(r.Calls(), (Calls{"play Music Intro"}));
  // The intro lasts 3 seconds. One second runs, ten pass at time scale 0 and count for nothing,
  // and 1.5 more bring game time to 2.5, still short of the switch.
  Runner::RunSeconds(r.world, 1.0f);
  r.world.SetTimeScale(0.0f);
  Runner::RunSeconds(r.world, 10.0f);
  r.world.SetTimeScale(1.0f);
  Runner::RunSeconds(r.world, 1.5f);
  EXPECT_TRUE(r.Calls().empty()) << "the pause holds the switch back";
  EXPECT_TRUE(Runner::RunUntil(r.world, [&] { return r.am->musicAudioSource->clip == &r.loop; }, 64));
  EXPECT_TRUE(r.am->musicAudioSource->loop);
}

TEST(AudioManager, LaterRequestsCancelAPendingLoop) {
  Rig r;
  // The first loop is due at 3 seconds. The 2 second intro requested at 1 second also ends at 3,
  // so the recorded names are what tells the two loops apart.
  r.am->PlayMusic(&r.intro, &r.loop);
  Runner::RunSeconds(r.world, 1.0f);
  r.am->PlayMusic(&r.intro2, &r.loop2);
  Runner::RunSeconds(r.world, 5.0f);
  EXPECT_EQ(r.Calls(), (Calls{"play Music Intro", "play Music Intro2", "play Music Loop2 loop"}));

  r.am->PlayFieldMusic(&r.field);
  r.am->PlayMusic(&r.intro, &r.loop);
  r.am->ResumeFieldMusic();
  // Five seconds outlast the 3 second intro, so a switch that survived the resume would appear in
  // the list as Loop.
  Runner::RunSeconds(r.world, 5.0f);
  EXPECT_EQ(r.Calls(), (Calls{"play Music Field loop", "play Music Intro", "play Music Field loop"}));

  r.am->PlayMusic(&r.intro, &r.loop);
  r.am->StopMusic();
  Runner::RunSeconds(r.world, 5.0f);
  EXPECT_EQ(r.Calls(), (Calls{"play Music Intro", "stop Music"})) << "a stop stays silent";
}

TEST(AudioManager, CompanionsAndTheSingleInstance) {
  Rig r;
  r.am->PlayFieldMusic(&r.field);
  // The companions are added to inactive objects, so nothing acts until SetActive(true) and the
  // clip can be set first.
  auto& stop = GameObject::Create("Stop");
  stop.SetActive(false);
  stop.AddComponent<AudioManagerStop>();
  auto& temp = GameObject::Create("Temp");
  temp.SetActive(false);
  temp.AddComponent<AudioManagerPlayTemp>().clip = &r.temp;
  auto& resume = GameObject::Create("Resume");
  resume.SetActive(false);
  resume.AddComponent<AudioManagerResume>();
  // Drops what the setup recorded.
  r.Calls();
  stop.SetActive(true);
  EXPECT_EQ(r.Calls(), (Calls{"stop Music"}));
  temp.SetActive(true);
  resume.SetActive(true);
  EXPECT_EQ(r.Calls(), (Calls{"play Music Temp loop", "play Music Field loop"}));
  EXPECT_EQ(r.am->tempfieldMusic, &r.field);

  // The handle turns false once its object is destroyed, so it can still be tested after the step
  // in which the duplicate manager goes away.
  Handle<GameObject> second = GameObject::Create("Second");
  second->AddComponent<AudioManager>();
  r.world.Step(Runner::kFrame);
  EXPECT_FALSE(second);
  EXPECT_EQ(AudioManager::Instance(), r.am);
}

TEST(AudioManager, MissingManagerIsLogged) {
  World world;
  Log::Capture log;
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "GameToolbox is required, but not in scene.");
}
