#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/core/RandomSource.h"
#include "framework/core/Tools.h"
#include "framework/input/OrvInput.h"
#include "rpg/PlayerParty.h"
#include "rpg/items/AbilityKinds.h"
#include "rpg/items/LootTable.h"
#include "tests/battle/WholeBattleFixture.h"
#include "tests/support/rpg/FakeFieldEnemy.h"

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
  void Lose(bool bothSides);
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
  BattleArena& busy = MakeArena("Busy", {0.0f, 0.0f, -100.0f});
  busy.inUse = true;
  arenas.insert(arenas.begin(), &busy);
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
  EXPECT_TRUE(busy.heroes.empty() && busy.enemies.empty()) << "the arena in use is passed over";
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
  MakeSides();
  LootTable& bats = *bat->GetComponent<LootTable>();
  bats.guaranteedDropTable = {RefTo(&Asset<LootTableData>("SlimeDrops"))};
  bats.CalcLoot();  // its own roll ran when it woke
  Step();
  ASSERT_TRUE(HandOff({slime, bat, rat}));
  Watch& arenaState = WatchArena();
  Watch& bs = WatchUnit(*b);
  std::vector<std::pair<int32_t, float>> before;
  for (auto* hero : {a, b, c}) before.emplace_back(StatsOf(*hero).GetLevel(), StatsOf(*hero).data.exp);
  ASSERT_TRUE(StepUntil([&] { return arena->inUse; }, 20));
  std::vector<std::string> loot;
  for (const auto& slot : arena->enemyParty->partyInventory->GetInventorySlots()) loot.push_back(slot->item->name);
  const Item* drop = bats.guarantedDrop.treasure.Get();
  ASSERT_NE(drop, nullptr);
  ASSERT_FALSE(arena->enemyParty->partyInventory->GetItems(drop).empty()) << "the bat's drop is in the gang's loot";
  ASSERT_TRUE(StepUntil([&] { return !screens->victories.empty(); }));
  EXPECT_EQ(arenaState.entries.back().key, "BattleVictoryState");
  // The menu hero chose through the menu, answered on the frame after it asked.
  ASSERT_FALSE(menu->calls.empty());
  EXPECT_EQ(menu->calls[0].first, "B");
  EXPECT_EQ(bs.At("waitState"), menu->calls[0].second + 1);

  const auto& shown = screens->victories[0];
  EXPECT_EQ(shown.exp, std::floor(7.0f + 11.0f + 13.5f));
  EXPECT_EQ(shown.gold, 78.0f);  // no hero has a gold bonus
  EXPECT_EQ(inventory->gold, 78.0f);
  EXPECT_EQ(shown.loot, loot);
  EXPECT_FALSE(inventory->GetItems(drop).empty()) << "the loot is in the party's bag";
  // The screen comes up before the heroes get their EXP.
  std::vector<float> expBefore;
  for (const auto& [level, exp] : before) expBefore.push_back(exp);
  EXPECT_EQ(shown.heroExpAtShow, expBefore);
  for (std::size_t i = 0; i < 3; ++i) {
    const UnitStats& hero = StatsOf(*std::vector{a, b, c}[i]);
    EXPECT_NE(std::pair(hero.GetLevel(), hero.data.exp), before[i]) << "every hero gains EXP";
  }
  const std::vector<std::pair<std::string, int32_t>> kills{{"Slime", 1}, {"Bat", 1}, {"Rat", 1}};
  EXPECT_EQ(Kills(), kills);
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

TEST_F(WholeBattleTest, ATurnRunsItsTimelineAndTheEnemyAIHitsALivingHeroEvenWhenItsTargetFellMeanwhile) {
  MakeSides(100.0f);
  StatsOf(*a).data.hp = 0.0f;  // fallen before the battle: never a target
  ASSERT_TRUE(HandOff({slime, bat, rat}));
  ASSERT_TRUE(StepUntil([&] { return arena->stateMachine.GetKey() == "BattleTickState"; }, 200));
  for (auto* unit : All()) StatsOf(*unit).sta = 0.0f;

  // C's melee turn.
  Watch& turn = WatchUnit(*c);
  StatsOf(*c).sta = 1.0f;
  ASSERT_TRUE(StepUntil([&] { return turn.entries.size() > 1 && turn.entries.back().key == "tickState"; }, 500));
  std::vector<std::string> keys;
  for (const auto& e : turn.entries) keys.push_back(e.key);
  // Choosing and the move to the defender (off by default) pass within the frame they begin in.
  EXPECT_EQ(keys, (std::vector<std::string>{"tickState", "moveForwardState", "waitState", "executeAbilityState",
                                            "moveToSpawnState", "tickState"}));
  // The 0.2 s wait ends on the first frame past it.
  EXPECT_EQ(turn.At("executeAbilityState") - turn.At("waitState"), 11);
  // The step forward and the walk back each end 0.1 s after arriving; the blow lands half-way
  // through the attack clip, and the unit holds 0.5 s more before it walks back.
  EXPECT_GE(turn.At("waitState") - turn.At("moveForwardState"), 6);
  EXPECT_GE(turn.At("moveToSpawnState") - turn.At("executeAbilityState"),
            static_cast<int>((Testing::BattlerAnimators::kAttackLength / 2.0f + 0.5f) / kStep));
  EXPECT_GE(turn.entries.back().frame - turn.At("moveToSpawnState"), 6);
  EXPECT_TRUE(arena->unitQueue.empty());
  EXPECT_EQ(StatsOf(*c).GetSta(), 0.0f) << "the turn spent the gauge";
  EXPECT_LT(StatsOf(*slime).data.hp + StatsOf(*bat).data.hp + StatsOf(*rat).data.hp, 300.0f);

  // Slime picks a living hero; that hero falls before the blow, and the other living one takes it.
  StatsOf(*slime).sta = 1.0f;
  ASSERT_TRUE(StepUntil([&] { return slime->stateMachine().GetKey() == "waitState"; }, 500));
  ASSERT_TRUE(slime->itemTarget && slime->itemTarget->targets && slime->itemTarget->targets->size() == 1u);
  UnitBattleController* picked = slime->itemTarget->targets->front().Get();
  ASSERT_TRUE(picked == b || picked == c);
  UnitBattleController* other = picked == b ? c : b;
  StatsOf(*picked).data.hp = 0.0f;
  const float otherHp = StatsOf(*other).data.hp;
  ASSERT_TRUE(StepUntil([&] { return slime->stateMachine().GetKey() == "tickState"; }, 500));
  EXPECT_LT(StatsOf(*other).data.hp, otherHp);
  EXPECT_EQ(StatsOf(*picked).data.hp, 0.0f);
  EXPECT_EQ(StatsOf(*a).data.hp, 0.0f);
}

TEST_F(WholeBattleTest, AUnitThatFallsWhileQueuedLeavesTheQueueAtItsNextStepAndIsHiddenTwoSecondsLater) {
  MakeSides(100.0f);
  ASSERT_TRUE(HandOff({slime, bat, rat}));
  ASSERT_TRUE(StepUntil([&] { return arena->stateMachine.GetKey() == "BattleTickState"; }, 200));
  for (auto* unit : All()) StatsOf(*unit).sta = 0.0f;
  StatsOf(*bat).sta = 1.0f;
  Step();
  ASSERT_EQ(arena->unitQueue.size(), 1u);
  Watch& bats = WatchUnit(*bat);
  StatsOf(*bat).data.hp = 0.0f;
  const int fell = frame;
  Step();
  EXPECT_EQ(bats.At("deathState"), fell + 1);
  EXPECT_TRUE(arena->unitQueue.empty());
  ASSERT_TRUE(StepUntil([&] { return bats.At("hidden deathState") >= 0; }, 200));
  EXPECT_EQ(bats.At("hidden deathState") - bats.At("deathState"), 101) << "hidden on the first frame past 2 s";
  // The battle goes on without it.
  EXPECT_EQ(arena->stateMachine.GetKey(), "BattleTickState");
  EXPECT_GT(StatsOf(*a).GetSta(), 0.0f) << "the gauges ticked again";
}

// The heroes fall (with the enemies in the same frame when `bothSides`): the defeat screen
// comes after 1 s, the restart 7 s later, and nothing is paid.
void WholeBattleTest::Lose(bool bothSides) {
  MakeSides(100.0f);
  ASSERT_TRUE(HandOff({slime, bat, rat}));
  ASSERT_TRUE(StepUntil([&] { return arena->stateMachine.GetKey() == "BattleTickState"; }, 200));
  for (auto* hero : {a, b, c}) StatsOf(*hero).data.hp = 0.0f;
  if (bothSides)
    for (auto* enemy : {slime, bat, rat}) StatsOf(*enemy).data.hp = 0.0f;
  ASSERT_TRUE(StepUntil([&] { return arena->stateMachine.GetKey() == "BattleDefeatState"; }, 200));
  const int defeat = frame;
  ASSERT_TRUE(StepUntil([&] { return screens->defeats > 0; }, 200));
  EXPECT_NEAR(frame - defeat, 51, 1) << "the screen after 1 s";
  const int shown = frame;
  ASSERT_TRUE(StepUntil([&] { return controller->IsInvoking("DoRestartGame"); }, 500));
  EXPECT_NEAR(frame - shown, 351, 1) << "the restart 7 s later";
  EXPECT_TRUE(screens->victories.empty());
  EXPECT_EQ(inventory->gold, 0.0f);
  EXPECT_TRUE(quests.kills.empty());
  EXPECT_EQ(quests.battlesWon, 0);
  EXPECT_TRUE(Kills().empty());
}

TEST_F(WholeBattleTest, ALostBattleShowsTheDefeatScreenAfterASecondRestartsSevenLaterAndPaysNothing) { Lose(false); }

TEST_F(WholeBattleTest, BothSidesFallingInOneFrameIsADefeat) { Lose(true); }

TEST_F(WholeBattleTest, AFlightFromAnOrdinaryGangPaysNothingAndLeavesTheGangHealedAndStunned) {
  values->fleeRate = 100.0f;
  MakeSides(100.0f);
  menu->answer = Ability<FleeAbilityItemAttribute>("Run", TargetType::user);
  ASSERT_TRUE(HandOff({slime, bat, rat}));
  Watch& arenaState = WatchArena();
  ASSERT_TRUE(StepUntil([&] { return arena->stateMachine.GetKey() == "BattleTickState"; }, 200));
  for (auto* unit : All()) StatsOf(*unit).sta = 0.0f;
  StatsOf(*b).sta = 1.0f;
  StatsOf(*slime).data.hp = 40.0f;
  ASSERT_TRUE(StepUntil([&] { return !arena->inUse; }, 500));
  EXPECT_GE(arenaState.At("BattleFleeState"), 0);
  EXPECT_EQ(party->partyStats.numFlee, 1);
  for (auto* enemy : {slime, bat, rat}) {
    EXPECT_EQ(StatsOf(*enemy).data.hp, StatsOf(*enemy).data.maxHp) << enemy->gameObject().name();
    EXPECT_EQ(enemy->GetComponent<Testing::FakeFieldEnemy>()->fieldStuns, 1);
    EXPECT_FALSE(Frozen(*enemy));
  }
  for (auto* hero : {a, b, c}) EXPECT_FALSE(InBattle(*hero));
  EXPECT_TRUE(screens->victories.empty());
  EXPECT_EQ(inventory->gold, 0.0f);
  EXPECT_TRUE(quests.kills.empty());
}

TEST_F(WholeBattleTest, ABossBringsASummonComesBackInItsNextFormAndCannotBeFledFrom) {
  values->fleeRate = 100.0f;
  a = &RealHero("A");
  b = &RealHero("B");
  StatsOf(*b).isAuto = false;
  menu->answer = Ability<FleeAbilityItemAttribute>("Run", TargetType::user);
  world.RegisterPrefab("Imp", [this](Engine::GameObject& go) { AddEnemyParts(go, "Imp", {.hp = 1000.0f}); });
  const AbilitySlot call = Ability<SummonAbilityItemAttribute>("Call", TargetType::user, [](auto& s) { s.summon = "Imp"; });
  UnitBattleController& golem = RealEnemy("Golem", {.hp = 1000.0f, .exp = 20.0f, .boss = true});
  UnitBattleController& awoken = RealEnemy("GolemAwoken", {.hp = 1000.0f, .exp = 30.0f, .boss = true});
  awoken.gameObject().SetActive(false);
  golem.nextPhase = &awoken.gameObject();
  golem.unitAbilities->data.defaultAttack = call;  // all the first form does is call for help
  Step();
  Audio();
  ASSERT_TRUE(HandOff({&golem}));
  Watch& golems = WatchUnit(golem);
  ASSERT_TRUE(StepUntil([&] { return arena->stateMachine.GetKey() == "BattleTickState"; }, 200));
  EXPECT_TRUE(arena->isBoss);
  const auto audio = Audio();
  EXPECT_NE(std::find(audio.begin(), audio.end(), "play Music BossIntro"), audio.end()) << ::testing::PrintToString(audio);

  // B tries to run: a boss battle cannot be fled.
  for (auto* unit : {a, b, &golem}) StatsOf(*unit).sta = 0.0f;
  StatsOf(*b).sta = 1.0f;
  ASSERT_TRUE(StepUntil([&] { return !menu->calls.empty() && b->stateMachine().GetKey() == "tickState"; }, 500));
  EXPECT_TRUE(arena->inUse);
  EXPECT_EQ(arena->stateMachine.GetKey(), "BattleTickState");

  // The golem's turn calls the imp, which joins the gang on a free spot and ticks like the others.
  StatsOf(golem).sta = 1.0f;
  ASSERT_TRUE(StepUntil([&] { return !arena->summons().empty(); }, 500));
  UnitBattleController* imp = arena->summons()[0]->GetComponent<UnitBattleController>();
  ASSERT_NE(imp, nullptr);
  EXPECT_NE(std::find(arena->enemies.begin(), arena->enemies.end(), imp), arena->enemies.end());
  EXPECT_NE(imp->spawnPointId, golem.spawnPointId);
  golem.unitAbilities->data.defaultAttack = attack;  // once is enough
  const float start = StatsOf(*imp).GetSta();
  EXPECT_EQ(imp->stateMachine().GetKey(), "tickState");
  EXPECT_TRUE(StepUntil([&] { return StatsOf(*imp).GetSta() > start || imp->stateMachine().GetKey() != "tickState"; }, 500))
      << "the imp's gauge runs like any other";

  // The golem falls: 3 s later its next form stands on its spot; the first form is hidden 2 s after that.
  StatsOf(golem).data.hp = 0.0f;
  ASSERT_TRUE(StepUntil([&] { return awoken.gameObject().activeSelf(); }, 500));
  EXPECT_NEAR(frame - golems.At("deathState"), 151, 1);
  EXPECT_NE(std::find(arena->enemies.begin(), arena->enemies.end(), &awoken), arena->enemies.end());
  EXPECT_EQ(awoken.spawnPointId, golem.spawnPointId);
  ASSERT_TRUE(StepUntil([&] { return golems.At("hidden deathState") >= 0; }, 500));
  EXPECT_NEAR(golems.At("hidden deathState") - golems.At("deathState"), 251, 1);
  EXPECT_EQ(arena->stateMachine.GetKey(), "BattleTickState");

  StatsOf(awoken).data.hp = 0.0f;
  StatsOf(*imp).data.hp = 0.0f;
  ASSERT_TRUE(StepUntil([&] { return !screens->victories.empty(); }, 500));
  EXPECT_EQ(screens->victories[0].exp, 20.0f) << "the gang as it entered: the first form only";
  EXPECT_EQ(Kills(), (std::vector<std::pair<std::string, int32_t>>{{"Golem", 1}, {"GolemAwoken", 1}}));
  EXPECT_EQ(party->partyStats.bossesDefeated, 1);
  input->Press(OrvInputAction::UISUBMIT);
  ASSERT_TRUE(StepUntil([&] { return !arena->inUse; }, 100));
  Step();
  EXPECT_TRUE(arena->summons().empty() || !arena->summons()[0]) << "the summon left with the battle";
  EXPECT_FALSE(awoken.gameObject().activeSelf()) << "the next form is put away";
}

}  // namespace
}  // namespace Orv::Rpg
