#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/core/RandomSource.h"
#include "framework/core/Tools.h"
#include "framework/input/OrvInput.h"
#include "rpg/PlayerParty.h"
#include "tests/battle/WholeBattleFixture.h"

namespace Orv::Rpg {
namespace {

using Common::OrvInputAction;
using Testing::WholeBattleFixture;

// Whole battles of the real arena, units and AIs, from the field contact to the field again.
class WholeBattleTest : public WholeBattleFixture {
 protected:
  WholeBattleTest() { Common::Tools::SetRandomSource(&random); }
  ~WholeBattleTest() override { Common::Tools::SetRandomSource(nullptr); }

  // Heroes A, B (chosen through the menu) and C against Slime, Bat and Rat: speeds 10, 20 and 30
  // on each side, so the average is 20.
  void MakeSides(float enemyHp = 5.0f) {
    a = &RealHero("A", {.spd = 10.0f});
    b = &RealHero("B", {.spd = 20.0f});
    c = &RealHero("C", {.spd = 30.0f});
    StatsOf(*b).isAuto = false;
    slime = &RealEnemy("Slime", {.spd = 10.0f, .hp = enemyHp, .exp = 7.0f, .gold = 10.0f});
    bat = &RealEnemy("Bat", {.spd = 20.0f, .hp = enemyHp, .exp = 11.0f, .gold = 25.9f});
    rat = &RealEnemy("Rat", {.spd = 30.0f, .hp = enemyHp, .exp = 13.5f, .gold = 4.0f});
  }
  std::vector<UnitBattleController*> All() const { return {a, b, c, slime, bat, rat}; }
  bool Frozen(const UnitBattleController& unit) const { return unit.GetComponent<UnitState>()->inEvent(); }
  bool InBattle(const UnitBattleController& unit) const { return unit.GetComponent<UnitState>()->inBattle(); }
  void Contact() {
    MakeSides();
    Step();
    Audio();
    ASSERT_TRUE(HandOff({slime, bat, rat}));
  }

  Common::RandomGenerator random{20};
  UnitBattleController *a = nullptr, *b = nullptr, *c = nullptr;
  UnitBattleController *slime = nullptr, *bat = nullptr, *rat = nullptr;
};

TEST_F(WholeBattleTest, AContactBecomesABattleOnTheFirstFreeArenaATenthLater) {
  Contact();
  for (auto* unit : All()) EXPECT_TRUE(Frozen(*unit)) << unit->gameObject().name();
  EXPECT_EQ(Audio(), std::vector<std::string>{"oneshot Effects BattleSound"});
  const int contact = frame;
  ASSERT_TRUE(StepUntil([&] { return arena->inUse; }, 20));
  // The first frame past 0.1 s: five frames of 0.02 s sum to just under it in float.
  EXPECT_EQ(frame - contact, 6);

  // Set-up: every unit on its spot, in the battle and no longer frozen.
  for (std::size_t i = 0; i < 3; ++i) {
    for (auto [unit, spot] : {std::pair{All()[i], arena->playerSpots[i].Get()}, {All()[i + 3], arena->enemySpots[i].Get()}}) {
      EXPECT_FLOAT_EQ(unit->transform().position().x, spot->position().x) << unit->gameObject().name();
      EXPECT_FLOAT_EQ(unit->transform().position().z, spot->position().z) << unit->gameObject().name();
      EXPECT_TRUE(InBattle(*unit));
      EXPECT_FALSE(Frozen(*unit));
    }
  }
  EXPECT_EQ(camera->currentCameraType(), Common::TopDownCameraType::custom);
  EXPECT_TRUE(arena->cam->activeSelf());
  const auto audio = Audio();
  EXPECT_NE(std::find(audio.begin(), audio.end(), "play Music BattleIntro"), audio.end()) << ::testing::PrintToString(audio);
  EXPECT_FLOAT_EQ(arena->averageSpeed, 20.0f);
  // Each loot table brings its enemy's gold, floored, twice.
  EXPECT_EQ(arena->enemyParty->partyInventory->gold, 2.0f * (10.0f + 25.0f + 4.0f));
}

TEST_F(WholeBattleTest, TheOpeningSecondGivesNoStaminaThenGaugesRiseAndTheFirstReadyQueue) {
  Contact();
  ASSERT_TRUE(StepUntil([&] { return arena->inUse; }, 20));
  std::vector<float> opening;
  for (auto* unit : All()) opening.push_back(StatsOf(*unit).GetSta());
  Watch& arenaState = WatchArena();
  Step(50);
  EXPECT_EQ(arenaState.entries.size(), 1u) << "the opening lasts one second";
  for (std::size_t i = 0; i < All().size(); ++i) EXPECT_EQ(StatsOf(*All()[i]).GetSta(), opening[i]);
  Step();
  EXPECT_EQ(arena->stateMachine.GetKey(), "BattleTickState");
  for (std::size_t i = 0; i < All().size(); ++i)
    EXPECT_FLOAT_EQ(StatsOf(*All()[i]).GetSta(), opening[i] + 0.01f * StatsOf(*All()[i]).GetSpd() / 20.0f);

  // C fills up first and queues; Rat, as near, stops ticking with everyone else.
  for (auto* unit : All()) StatsOf(*unit).sta = 0.2f;
  StatsOf(*c).sta = StatsOf(*rat).sta = 0.99f;
  Step();
  ASSERT_EQ(arena->unitQueue.size(), 1u);
  EXPECT_EQ(arena->unitQueue[0].Get(), c);
  std::vector<float> held;
  for (auto* unit : All()) held.push_back(StatsOf(*unit).GetSta());
  Watch& turn = WatchUnit(*c);
  const auto cActs = [&] { return !arena->unitQueue.empty() && arena->unitQueue[0].Get() == c; };
  for (int cap = 0; cActs() && cap < 500; ++cap) {
    Step();
    if (!cActs()) break;  // C left the queue in this frame: those after it tick again
    for (std::size_t i = 0; i < 6; ++i)
      if (All()[i] != c) {
        ASSERT_EQ(StatsOf(*All()[i]).GetSta(), held[i]) << All()[i]->gameObject().name() << " at " << frame;
      }
  }
  EXPECT_GT(turn.entries.size(), 3u);
  EXPECT_EQ(turn.entries.back().key, "tickState");
  // Rat is the next to arrive, in the frame the queue frees.
  ASSERT_FALSE(arena->unitQueue.empty());
  EXPECT_EQ(arena->unitQueue[0].Get(), rat);
}

TEST_F(WholeBattleTest, AWonBattlePaysTheRewardsAndTheFieldReturnsSixTenthsAfterTheScreenCloses) {
  Contact();
  Watch& arenaState = WatchArena();
  std::vector<std::pair<int32_t, float>> before;
  for (auto* hero : {a, b, c}) before.emplace_back(StatsOf(*hero).GetLevel(), StatsOf(*hero).data.exp);
  ASSERT_TRUE(StepUntil([&] { return !screens->victories.empty(); }));
  EXPECT_EQ(arenaState.entries.back().key, "BattleVictoryState");
  // The menu hero chose through the menu, answered on the frame after it asked.
  ASSERT_FALSE(menu->calls.empty());
  EXPECT_EQ(menu->calls[0].first, "B");

  const auto& shown = screens->victories[0];
  EXPECT_EQ(shown.exp, std::floor(7.0f + 11.0f + 13.5f));
  EXPECT_EQ(shown.gold, 78.0f);  // no hero has a gold bonus
  EXPECT_EQ(inventory->gold, 78.0f);
  for (std::size_t i = 0; i < 3; ++i) {
    const UnitStats& hero = StatsOf(*std::vector{a, b, c}[i]);
    EXPECT_NE(std::pair(hero.GetLevel(), hero.data.exp), before[i]) << "every hero gains EXP";
  }
  const std::vector<std::pair<std::string, int32_t>> kills{{"Slime", 1}, {"Bat", 1}, {"Rat", 1}};
  EXPECT_EQ(bestiary->kills, kills);
  EXPECT_EQ(quests.kills, kills);
  EXPECT_EQ(quests.battlesWon, 1);
  EXPECT_EQ(party->partyStats.monstersDefeated, 3);

  // The screen waits for a press; 0.6 s after it closes the party is back in the field.
  Step(20);
  EXPECT_TRUE(arena->inUse);
  input->Press(OrvInputAction::UISUBMIT);
  const int press = frame + 1;
  ASSERT_TRUE(StepUntil([&] { return !arena->inUse; }, 100));
  EXPECT_NEAR((frame - press) * kStep, 0.6f, 0.041f);
  EXPECT_EQ(arenaState.entries.back().key, Rpg::BattleArena::StateIdle);
  for (auto* unit : {a, b, c}) {
    EXPECT_FALSE(InBattle(*unit));
    EXPECT_EQ(StatsOf(*unit).GetSta(), 0.0f);
  }
  EXPECT_EQ(camera->currentCameraType(), Common::TopDownCameraType::indoor);
  EXPECT_FALSE(arena->cam->activeSelf());
  EXPECT_GE(screens->atbRemovals, 1);
  EXPECT_TRUE(arena->enemyParty->party.empty());
}

}  // namespace
}  // namespace Orv::Rpg
