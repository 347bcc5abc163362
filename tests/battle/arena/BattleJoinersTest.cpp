#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/battle/arena/ArenaFixture.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/FakeFieldEnemy.h"

namespace Orv::Rpg {
namespace {

using Testing::FakeBattler;
using Testing::FakeFieldEnemy;
using Testing::ScriptedRandom;

// Flight, summons and next forms: the units that leave and join a running battle.
class BattleJoinersTest : public Testing::ArenaFixture {
 protected:
  // A summon's template made by hand: an unwoken copy is what Instantiate gives.
  FakeBattler& Summon(const std::string& name, const std::string& tag = "Enemy") {
    FakeBattler& unit = Enemy(name, {.fieldEnemy = false});
    unit.gameObject().SetTag(tag);
    return unit;
  }
  ScriptedRandom noLines{99.0, 99.0};
};

TEST_F(BattleJoinersTest, FlightHealsAndStunsTheGangAndRemovesWhatJoinedIt) {
  Hero("A");
  FakeBattler& slime = Enemy("Slime");
  FakeBattler& bat = Enemy("Bat");
  FakeBattler& boss = Enemy("Dragon", {.boss = true});
  FakeBattler& form = Enemy("DragonRisen", {.boss = true, .fieldEnemy = false});
  form.gameObject().SetActive(false);
  boss.nextPhase = &form.gameObject();
  StartBattle({&slime, &bat, &boss});

  FakeBattler& summon = Summon("Imp");
  arena->AddBattler(summon.gameObject());
  slime.Kill();
  bat.Kill();
  bat.gameObject().SetActive(false);  // hidden by its death state
  boss.Kill();
  arena->AddBattlerNextPhase(form.gameObject(), boss);

  arena->Flee();
  EXPECT_EQ(State(), "BattleFleeState");
  EXPECT_EQ(party->partyStats.numFlee, 1);
  // 0.1 s, 0.2 s and 0.5 s (7, 13 and 32 frames), each acting in the frame after it has run out.
  EXPECT_EQ(FramesUntil([&] { return !arena->inUse; }), 7 + 1 + 13 + 1 + 32 + 1);
  EXPECT_EQ(State(), "");  // the flee state has no way out: the machine stops
  for (FakeBattler* enemy : {&slime, &bat, &boss}) {
    SCOPED_TRACE(enemy->gameObject().name());
    EXPECT_TRUE(enemy->gameObject().activeSelf());
    EXPECT_EQ(enemy->stats().data.hp, 50.0f);
    EXPECT_EQ(enemy->GetComponent<FakeFieldEnemy>()->fieldStuns, 1);
    EXPECT_EQ(enemy->returns, 1);
  }
  // The later form is put away, out of sight, and the summon leaves the scene.
  EXPECT_FALSE(form.gameObject().activeSelf());
  EXPECT_EQ(form.returns, 1);
  Frame();
  EXPECT_EQ(arena->enemies.size(), 5u);
  EXPECT_FALSE(arena->enemies[3]);  // the summon's handle reads as gone
  // The flight keeps the gauges as the tick state left them: the next opening ticks.
  EXPECT_TRUE(arena->tickAllowed);
  slime.readyAfter = 1000;
  Fight({&slime});
  Frame(10);
  EXPECT_EQ(State(), "wait1");
  EXPECT_EQ(slime.ticks, 10);
}

TEST_F(BattleJoinersTest, AGangEnemyWithoutAFieldControllerComesBackWholeFromAFlight) {
  // An enemy a scripted fight placed in the gang roams nowhere: there is nobody to stun.
  Hero("A");
  FakeBattler& slime = Enemy("Slime");
  FakeBattler& guard = Enemy("Guard", {.fieldEnemy = false});
  StartBattle({&slime, &guard});
  guard.Kill();
  guard.gameObject().SetActive(false);
  arena->Flee();
  ASSERT_GT(FramesUntil([&] { return !arena->inUse; }), 0);
  EXPECT_TRUE(guard.gameObject().activeSelf());
  EXPECT_EQ(guard.stats().data.hp, 50.0f);
  EXPECT_EQ(guard.returns, 1);
  EXPECT_EQ(slime.GetComponent<FakeFieldEnemy>()->fieldStuns, 1);
}

TEST_F(BattleJoinersTest, AFlightWhileAVictoryIsConfirmedEndsInFlight) {
  // Kept as the game has it: the rewards are not paid.
  Hero("A");
  FakeBattler& slime = Enemy("Slime", {.exp = 10.0f});
  StartBattle({&slime});
  slime.Kill();
  Frame(30);
  arena->Flee();
  FramesUntil([&] { return !arena->inUse; });
  EXPECT_TRUE(screens->victories.empty());
  EXPECT_EQ(party->partyStats.battlesWon, 0);
  EXPECT_EQ(party->partyStats.numFlee, 1);
  EXPECT_FALSE(arena->tickAllowed);  // the tick state had stopped the gauges
}

TEST_F(BattleJoinersTest, TheFlightCountStopsAtItsLargest) {
  Hero("A");
  FakeBattler& slime = Enemy("Slime");
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  party->partyStats.numFlee = kMost;
  StartBattle({&slime});
  arena->Flee();
  EXPECT_EQ(State(), "BattleFleeState");
  EXPECT_EQ(party->partyStats.numFlee, kMost);
}

TEST_F(BattleJoinersTest, FleeingWithoutABattleOrASecondTimeDoesNothing) {
  Hero("A");
  FakeBattler& slime = Enemy("Slime");
  Frame();
  arena->Flee();
  EXPECT_EQ(State(), BattleArena::StateIdle);
  EXPECT_EQ(party->partyStats.numFlee, 0);
  EXPECT_EQ(slime.returns, 0);

  // A second hero's flight while the first is under way neither counts nor starts it over.
  StartBattle({&slime});
  arena->Flee();
  Frame(20);
  arena->Flee();
  EXPECT_EQ(party->partyStats.numFlee, 1);
  EXPECT_EQ(FramesUntil([&] { return !arena->inUse; }), 55 - 20);
  EXPECT_EQ(slime.returns, 1);
}

TEST_F(BattleJoinersTest, ASummonTakesTheFirstEnemySpotNoLivingEnemyHolds) {
  struct Case {
    const char* what;
    std::vector<int> living;  // spots held by living enemies
    std::vector<int> dead;
    int spots;
    int expected;
  };
  const std::vector<Case> cases = {
      {"a dead enemy's spot between two living ones", {0, 2}, {1}, 4, 1},
      {"the summon's own id 0 holds spot 0", {1, 2}, {0}, 4, 3},
      {"every spot held: spot 0", {1, 2}, {0}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleArena& a = MakeArena(c.what, {50.0f, 0.0f, 0.0f}, c.spots);
    a.inUse = true;
    a.playerParty = party;
    auto place = [&](int spot, bool alive) {
      FakeBattler& e = Enemy("E");
      if (!alive) e.Kill();
      e.spawnPointId = spot;
      a.enemies.emplace_back(&e);
    };
    for (int spot : c.living) place(spot, true);
    for (int spot : c.dead) place(spot, false);
    FakeBattler& summon = Summon("Imp");
    a.AddBattler(summon.gameObject());
    ASSERT_EQ(summon.inits.size(), 1u);
    EXPECT_EQ(summon.inits[0].spotId, c.expected);
    EXPECT_EQ(summon.inits[0].spot.Get(), a.enemySpots[static_cast<std::size_t>(c.expected)].Get());
    EXPECT_EQ(a.enemies.back().Get(), &summon);
  }
}

TEST_F(BattleJoinersTest, ASummonNotTaggedEnemyJoinsTheHeroesOnAnEnemySpot) {
  Hero("A");
  FakeBattler& slime = Enemy("Slime");
  StartBattle({&slime});
  int refreshed = 0;
  auto onRefresh = party->OnBattleRefresh.Add([&] { ++refreshed; });
  FakeBattler& ally = Summon("Spirit", "Ally");
  ally.stats().data.hp = 0.0f;  // its fresh stats come from its template
  arena->AddBattler(ally.gameObject());
  ASSERT_EQ(arena->heroes.size(), 2u);
  EXPECT_EQ(arena->heroes[1].Get(), &ally);
  EXPECT_EQ(arena->enemies.size(), 1u);
  EXPECT_EQ(ally.inits.at(0).spot.Get(), arena->enemySpots[1].Get());
  EXPECT_FALSE(ally.stats().IsDead());
  EXPECT_EQ(refreshed, 1);
  const Engine::GameObject* fx = Engine::GameObject::Find("IntroFx");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().position(), arena->enemySpots[1]->position());
}

TEST_F(BattleJoinersTest, ANextFormComesInOnceOnItsFormersSpotAndTheBattleWaitsForIt) {
  Hero("A");
  FakeBattler& minion = Enemy("Minion");
  FakeBattler& boss = Enemy("Dragon", {.boss = true});
  FakeBattler& form = Enemy("DragonRisen", {.boss = true, .fieldEnemy = false});
  form.gameObject().SetActive(false);
  boss.nextPhase = &form.gameObject();
  StartBattle({&minion, &boss});
  minion.Kill();
  boss.Kill();
  Frame(100);
  EXPECT_EQ(State(), "BattleTickState");

  int refreshed = 0;
  auto onRefresh = party->OnBattleRefresh.Add([&] { ++refreshed; });
  form.stats().data.hp = 0.0f;
  arena->AddBattlerNextPhase(form.gameObject(), boss);
  EXPECT_TRUE(form.gameObject().activeSelf());
  EXPECT_FALSE(form.stats().IsDead());
  ASSERT_EQ(form.inits.size(), 1u);
  EXPECT_EQ(form.inits[0].spot.Get(), arena->enemySpots[1].Get());
  EXPECT_EQ(form.inits[0].spotId, 1);
  EXPECT_EQ(refreshed, 1);
  const Engine::GameObject* fx = Engine::GameObject::Find("BossIntroFx");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().position(), arena->enemySpots[1]->position());

  // A former that dies again brings nobody in twice.
  arena->AddBattlerNextPhase(form.gameObject(), boss);
  EXPECT_EQ(arena->enemies.size(), 3u);
  EXPECT_EQ(form.inits.size(), 1u);

  form.Kill();
  EXPECT_GT(FramesUntil([&] { return !screens->victories.empty(); }), 0);
  EXPECT_EQ(Kills(),
            (std::vector<std::pair<std::string, int32_t>>{{"Minion", 1}, {"Dragon", 1}, {"DragonRisen", 1}}));
}

}  // namespace
}  // namespace Orv::Rpg
