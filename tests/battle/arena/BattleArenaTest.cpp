#include "battle/arena/BattleArena.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "rpg/data/RuleLimits.h"
#include "tests/battle/arena/ArenaFixture.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/FakeTutorialQueue.h"

namespace Orv::Rpg {
namespace {

using Testing::ArenaFixture;
using Testing::FakeBattler;
using Testing::ScriptedRandom;
using Testing::VoiceRecorder;

class BattleArenaTest : public ArenaFixture {};

TEST_F(BattleArenaTest, TheQueueKeepsArrivalOrderOnceEachAndEmptyMeansNobodyActs) {
  FakeBattler& a = Hero("A");
  FakeBattler& b = Hero("B");
  FakeBattler& c = Enemy("Slime");
  arena->tickAllowed = true;

  EXPECT_FALSE(arena->IsActingTurn(a));  // an empty queue has no head
  EXPECT_TRUE(arena->IsTurnTickAllowed());
  arena->QueueUnit(b);
  arena->QueueUnit(a);
  arena->QueueUnit(b);
  ASSERT_EQ(arena->unitQueue.size(), 2u);
  EXPECT_TRUE(arena->IsActingTurn(b));
  EXPECT_FALSE(arena->IsActingTurn(a));
  EXPECT_FALSE(arena->IsTurnTickAllowed());  // anyone queued stops every gauge

  arena->DequeueUnit(c);  // not queued: nothing changes
  EXPECT_EQ(arena->unitQueue.size(), 2u);
  arena->DequeueUnit(b);
  EXPECT_TRUE(arena->IsActingTurn(a));
  arena->DequeueUnit(a);
  EXPECT_TRUE(arena->IsTurnTickAllowed());
  arena->tickAllowed = false;
  EXPECT_FALSE(arena->IsTurnTickAllowed());  // an empty queue follows tickAllowed
}

TEST_F(BattleArenaTest, AUnitDestroyedWhileQueuedDoesNotHoldTheQueue) {
  FakeBattler& a = Hero("A");
  FakeBattler& gone = Enemy("Summon");
  arena->tickAllowed = true;
  arena->QueueUnit(gone);
  arena->QueueUnit(a);
  Engine::Destroy(&gone.gameObject());
  Frame();
  EXPECT_TRUE(arena->IsActingTurn(a));
  arena->DequeueUnit(a);
  EXPECT_TRUE(arena->IsTurnTickAllowed());
}

TEST_F(BattleArenaTest, TheFirstUnitSteppedQueuesFirstAndStopsTheOthersTickingThatFrame) {
  FakeBattler& first = Hero("First");
  FakeBattler& second = Hero("Second");
  FakeBattler& enemy = Enemy("Slime");
  first.readyAfter = second.readyAfter = 10;
  enemy.readyAfter = 1000;
  Fight({&enemy});
  Frame(63);  // the one-second opening ("wait1") of an arena's first battle does not tick
  EXPECT_EQ(State(), "wait1");
  EXPECT_EQ(first.ticks, 0);
  Frame();  // the opening ends within the arena's step, before the units step: they tick at once
  EXPECT_EQ(State(), "BattleTickState");
  EXPECT_EQ(first.ticks, 1);

  ASSERT_EQ(FramesUntil([&] { return !arena->unitQueue.empty(); }), 9);
  // Both were due in the same frame: the first stepped queued, the second did not tick.
  EXPECT_EQ(arena->unitQueue.size(), 1u);
  EXPECT_TRUE(arena->IsActingTurn(first));
  EXPECT_EQ(second.ticks, 9);
  EXPECT_EQ(enemy.ticks, 9);

  // While the head acts no gauge moves; the second queues behind it the frame the head leaves.
  first.turnFrames = 5;
  Frame(4);
  EXPECT_EQ(second.ticks, 9);
  Frame();
  EXPECT_EQ(second.ticks, 10);
  EXPECT_TRUE(arena->IsActingTurn(second));
}

TEST_F(BattleArenaTest, BattleSetupPlacesTheSidesOnTheirSpotsAndAveragesTheSpeeds) {
  FakeBattler& a = Hero("A", 10.0f);
  FakeBattler& b = Hero("B", 20.0f);
  FakeBattler& fallen = Hero("Fallen", 30.0f);
  fallen.Kill();
  FakeBattler& slime = Enemy("Slime", {.spd = 20.0f});
  FakeBattler& bat = Enemy("Bat", {.spd = 40.0f});
  int entered = 0;
  int refreshed = 0;
  auto onEnter = party->OnBattleEnter.Add([&](BattleArena& at) { entered += &at == arena ? 1 : 100; });
  auto onRefresh = party->OnBattleRefresh.Add([&] { ++refreshed; });
  Testing::FakeTutorialQueue tutorials;
  Audio();

  Fight({&slime, &bat});
  EXPECT_TRUE(arena->inUse);
  EXPECT_FALSE(arena->isBoss);
  EXPECT_EQ(State(), "wait1");
  ASSERT_EQ(arena->heroes.size(), 3u);
  ASSERT_EQ(arena->enemies.size(), 2u);
  EXPECT_EQ(arena->heroes[2].Get(), &fallen);
  EXPECT_EQ(arena->enemies[1].Get(), &bat);
  for (std::size_t i = 0; i < 3; ++i) {
    auto* hero = static_cast<FakeBattler*>(arena->heroes[i].Get());
    ASSERT_EQ(hero->inits.size(), 1u);
    EXPECT_EQ(hero->inits[0].spot.Get(), arena->playerSpots[i].Get());
    EXPECT_EQ(hero->inits[0].spotId, static_cast<int32_t>(i));
    EXPECT_EQ(hero->inventory.Get(), inventory);  // items used in battle come out of the party's bag
  }
  EXPECT_EQ(bat.inits.at(0).spot.Get(), arena->enemySpots[1].Get());
  // (10 + 20 + 30 + 20 + 40) / 5, the dead hero counted in both.
  EXPECT_FLOAT_EQ(arena->averageSpeed, 24.0f);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(tutorials.queued, std::vector<std::string>{"TUTORIAL_BATTLE"});
  EXPECT_TRUE(arena->cam->activeSelf());
  EXPECT_EQ(camera->currentCameraType(), Common::TopDownCameraType::custom);
  EXPECT_EQ(Audio(), (std::vector<std::string>{"stop Music", "play Music BattleIntro"}));
  (void)a;
  (void)b;
}

TEST_F(BattleArenaTest, AnAverageSpeedThatCouldNotScaleAGaugeIsOne) {
  struct Case {
    const char* what;
    std::vector<float> heroes;
    std::vector<float> enemies;
    float average = 1.0f;
  };
  const float huge = std::numeric_limits<float>::max();
  const std::vector<Case> cases = {{"all zero", {0.0f, 0.0f}, {0.0f}},
                                   {"negative", {-5.0f}, {-10.0f}},
                                   {"beyond the float range: each speed at the highest", {huge, huge}, {huge}, kMaxSpeed},
                                   {"nobody", {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    party->activeParty.clear();
    std::vector<FakeBattler*> gang;
    for (float spd : c.heroes) Hero("H", spd);
    for (float spd : c.enemies) gang.push_back(&Enemy("E", {.spd = spd}));
    std::vector<Engine::GameObject*> objects;
    for (FakeBattler* e : gang) objects.push_back(&e->gameObject());
    arena->Battle(*party, objects, music);
    EXPECT_EQ(arena->averageSpeed, c.average);
  }
}

TEST_F(BattleArenaTest, TheFirstBossOfTheGangIsTheArenasBossAndSpeaksTheIntro) {
  Hero("A");
  FakeBattler& minion = Enemy("Minion");
  FakeBattler& first = Enemy("KingSlime", {.boss = true});
  FakeBattler& second = Enemy("QueenSlime", {.boss = true});
  auto& voice = first.gameObject().AddComponent<VoiceRecorder>();
  second.gameObject().AddComponent<VoiceRecorder>();
  Audio();
  Fight({&minion, &first, &second});
  EXPECT_TRUE(arena->isBoss);
  EXPECT_EQ(arena->boss.Get(), &first);
  EXPECT_EQ(Audio(), (std::vector<std::string>{"stop Music", "play Music BossIntro"}));
  Frame(63);
  EXPECT_TRUE(voice.lines.empty());
  Frame(2);  // the timed call one second after the start; no roll for a boss
  EXPECT_EQ(voice.lines, std::vector<std::string>{"intro"});
}

TEST_F(BattleArenaTest, OtherwiseARandomLivingHeroMaySpeakTheIntro) {
  Hero("Fallen").Kill();
  FakeBattler& alive = Hero("Alive");
  auto& voice = alive.gameObject().AddComponent<VoiceRecorder>();
  Fight({&Enemy("Slime")});
  {
    ScriptedRandom draws({50.0, 0.0});  // the roll at chance 50 succeeds, then the one living hero
    arena->PlayIntroSound();
  }
  {
    ScriptedRandom draws({51.0});  // fails: no hero is drawn
    arena->PlayIntroSound();
  }
  EXPECT_EQ(voice.lines, std::vector<std::string>{"intro"});
}

TEST_F(BattleArenaTest, HalfASecondIntoAVictoryARandomLivingHeroMayCheer) {
  FakeBattler& fallen = Hero("Fallen");
  FakeBattler& alive = Hero("Alive");
  auto& voice = alive.gameObject().AddComponent<VoiceRecorder>();
  FakeBattler& slime = Enemy("Slime");
  // The intro roll fails; the victory roll at chance 50 succeeds, then the one living hero.
  ScriptedRandom draws({99.0, 50.0, 0.0});
  Fight({&slime});
  Frame(66);
  fallen.Kill();
  slime.Kill();
  ASSERT_GT(FramesUntil([&] { return State() == "BattleVictoryState"; }), 0);
  Frame(31);
  EXPECT_TRUE(voice.lines.empty());
  Frame(2);
  EXPECT_EQ(voice.lines, std::vector<std::string>{"victory"});
  EXPECT_EQ(draws.Remaining(), 0u);
}

TEST_F(BattleArenaTest, TheCentreFollowsEveryHeroAndTheLivingEnemies) {
  FakeBattler& a = Hero("A");
  FakeBattler& b = Hero("B");
  FakeBattler& slime = Enemy("Slime");
  FakeBattler& bat = Enemy("Bat");
  auto& center = Engine::GameObject::Create("Center").AddComponent<BattleArenaCenter>();
  center.battleArena = arena;
  Fight({&slime, &bat});
  b.Kill();
  bat.Kill();
  Frame();
  // Heroes at x 0 and 1 (z -5), the living slime at x 0 (z 5), all at 100 + z.
  const Engine::Vector3 c = center.transform().position();
  EXPECT_FLOAT_EQ(c.x, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(c.z, 100.0f + (-5.0f - 5.0f + 5.0f) / 3.0f);
  (void)a;
}

}  // namespace
}  // namespace Orv::Rpg
