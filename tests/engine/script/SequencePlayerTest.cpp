/*
 * Steps a two-track sequence through a SequencePlayer and checks its clock and its track bindings.
 * Each test creates the World first, loads the asset into a local database, hands the player a
 * pointer to it, and then plays, seeks or binds.
 */
#include <gtest/gtest.h>

#include "engine/EngineAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/script/SequencePlayer.h"

using namespace Orv::Engine;

namespace {
// The returned pointer comes out of db, so callers keep db in scope while the player uses it.
// "Intro" is the file name without its extension.
const SequenceAsset* LoadIntro(AssetDatabase& db) {
  RegisterEngineAssetTypes();
  db.LoadText(R"({"type": "Sequence", "duration": 0.5,
                  "tracks": [{"name": "Hero", "sourceType": "AnimationTrack"},
                             {"name": "Camera", "sourceType": "CameraTrack"}]})",
              "Intro.json");
  return db.Get<SequenceAsset>("Intro");
}
}  // namespace

TEST(SequencePlayer, PlaysToItsDurationOnGameTimeThenStops) {
  World world;
  AssetDatabase db;
  auto& player = GameObject::Create("Timeline").AddComponent<SequencePlayer>();
  player.sequence = LoadIntro(db);
  ASSERT_NE(player.sequence, nullptr);
  ASSERT_EQ(player.Outputs().size(), 2u);
  EXPECT_EQ(player.Outputs()[1].sourceType, "CameraTrack");

  player.Play();
  // Sixteen frames give 0.25 s, so one frame is 1/64 s. Binary floating point holds that exactly,
  // which is why EXPECT_EQ works on the times.
  Runner::RunFrames(world, 16);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.time(), 0.25);
  world.SetTimeScale(0.0f);
  Runner::RunFrames(world, 16);
  EXPECT_EQ(player.time(), 0.25) << "a paused game holds the sequence";
  world.SetTimeScale(1.0f);
  // The paused frames don't count, so this reaches 32/64 = 0.5 s, the whole duration; stopping
  // there puts the time back to 0.
  Runner::RunFrames(world, 16);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.time(), 0.0);

  player.Play();
  player.SetTime(9.0);
  EXPECT_EQ(player.time(), 0.5) << "clamped to the duration";
  player.Stop();
  EXPECT_EQ(player.time(), 0.0);
}

TEST(SequencePlayer, BindsTracksByNameAndRefusesUnknownOnes) {
  World world;
  Log::Capture log;
  AssetDatabase db;
  auto& player = GameObject::Create("Timeline").AddComponent<SequencePlayer>();
  player.Play();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no sequence to play"));
  EXPECT_FALSE(player.isPlaying());
  EXPECT_TRUE(player.Outputs().empty());

  player.sequence = LoadIntro(db);
  auto& hero = GameObject::Create("Hero");
  EXPECT_TRUE(player.SetBinding("Hero", &hero));
  EXPECT_EQ(player.GetBinding("Hero"), &hero);
  EXPECT_FALSE(player.SetBinding("Villain", &hero));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "sequence 'Intro' has no track named 'Villain'"));
  Destroy(&hero);
  world.FlushDestroyed();
  EXPECT_EQ(player.GetBinding("Hero"), nullptr) << "a destroyed binding reads as none";
}
