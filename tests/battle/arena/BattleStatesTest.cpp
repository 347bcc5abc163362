#include <limits>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/arena/BattleBeginState.h"
#include "battle/arena/BattleTickState.h"
#include "battle/arena/BattleVictoryState.h"
#include "battle/ai/UnitBattleAI.h"
#include "framework/core/Services.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/MultiMenuController.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/units/CharacterAnimationEventHandler.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitMoveStats.h"
#include "tests/battle/arena/ArenaFixture.h"
#include "tests/support/engine/BattlerAnimator.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/FakeBattleUnit.h"
#include "tests/support/rpg/FakeQuestEvents.h"

namespace Orv::Rpg {
namespace {

using Common::OrvInputAction;
using Testing::FakeBattler;
using Testing::ScriptedRandom;

// The tick, victory and defeat states over a running battle.
class BattleStatesTest : public Testing::ArenaFixture {
 protected:
  // Frames until the state key is `key`.
  int FramesUntilState(const std::string& key, int cap = 2000) {
    return FramesUntil([&] { return State() == key; }, cap);
  }
  int Level(FakeBattler& hero) { return hero.stats().GetLevel(); }
  // A hero's intro line is rolled 1 s after the start and its victory line 0.5 s into a
  // victory; these draws let both rolls fail.
  ScriptedRandom noLines{99.0, 99.0};
};

TEST_F(BattleStatesTest, TheTickStateConfirmsAnEndForOneSecondAndGoesBackWhenItPasses) {
  FakeBattler& hero = Hero("A");
  FakeBattler& slime = Enemy("Slime");
  StartBattle({&slime});
  EXPECT_TRUE(arena->tickAllowed);

  slime.Kill();
  Frame();  // seen at once: every gauge stops
  EXPECT_FALSE(arena->tickAllowed);
  Frame(30);
  slime.stats().data.hp = 10.0f;  // raised before the second is over: the battle goes on
  Frame();
  EXPECT_TRUE(arena->tickAllowed);
  EXPECT_EQ(State(), "BattleTickState");

  slime.Kill();
  // Seen in the next frame, held for 64 frames of 1/64 s, finished in the frame after.
  EXPECT_EQ(FramesUntilState("BattleVictoryState"), 66);
  (void)hero;
}

TEST_F(BattleStatesTest, BothSidesDownInOneFrameIsADefeat) {
  FakeBattler& hero = Hero("A");
  FakeBattler& slime = Enemy("Slime");
  StartBattle({&slime});
  hero.Kill();
  slime.Kill();
  EXPECT_EQ(FramesUntilState("BattleDefeatState"), 66);
}

TEST_F(BattleStatesTest, TheEndFirstSeenStandsWhileItIsConfirmed) {
  // Kept as the game has it: a party that falls within the confirming second still wins.
  FakeBattler& hero = Hero("A");
  FakeBattler& slime = Enemy("Slime");
  StartBattle({&slime});
  slime.Kill();
  Frame(10);
  hero.Kill();
  EXPECT_EQ(FramesUntilState("BattleVictoryState"), 56);
}

TEST_F(BattleStatesTest, AFormThatHasNotComeInKeepsItsSideAlive) {
  FakeBattler& hero = Hero("A");
  FakeBattler& boss = Enemy("Dragon", {.boss = true});
  FakeBattler& form = Enemy("DragonRisen", {.boss = true});
  form.gameObject().SetActive(false);
  boss.nextPhase = &form.gameObject();
  StartBattle({&boss});
  boss.Kill();
  Frame(100);
  EXPECT_EQ(State(), "BattleTickState");
  EXPECT_TRUE(arena->tickAllowed);

  BattlerList side{&boss};
  EXPECT_FALSE(BattleTickState::IsAllDead(side));
  form.Kill();
  EXPECT_TRUE(BattleTickState::IsAllDead(side));
  EXPECT_TRUE(BattleTickState::IsAllDead({}));
  (void)hero;
}

TEST_F(BattleStatesTest, AFormBuiltHiddenKeepsItsSideAliveUntilItHasComeInAndFallen) {
  // Built inactive beside its boss, the form has never woken when the boss falls.
  Hero("A");
  FakeBattler& boss = Enemy("Dragon", {.boss = true});
  FakeBattler& form = Enemy("DragonRisen", {.boss = true, .hidden = true});
  boss.nextPhase = &form.gameObject();
  StartBattle({&boss});
  boss.Kill();
  Frame(100);
  EXPECT_EQ(State(), "BattleTickState") << "no victory over a form still to come";
  BattlerList side{&boss};
  EXPECT_FALSE(BattleTickState::IsAllDead(side));

  arena->AddBattlerNextPhase(form.gameObject(), boss);
  Frame(100);
  EXPECT_EQ(State(), "BattleTickState");
  form.Kill();
  EXPECT_GT(FramesUntilState("BattleVictoryState"), 0);
}

TEST_F(BattleStatesTest, AReusedEnemysNextFormIsWholeAgainWhenTheBattleStarts) {
  // A spawner that sends the same enemy again leaves its later form as the last battle left it.
  Hero("A");
  FakeBattler& boss = Enemy("Dragon", {.boss = true});
  FakeBattler& form = Enemy("DragonRisen", {.boss = true});
  form.gameObject().SetActive(false);
  boss.nextPhase = &form.gameObject();
  form.nextPhase = &boss.gameObject();  // even a chain that leads back to itself
  form.stats().data.hp = 0.0f;
  StartBattle({&boss});
  EXPECT_FALSE(form.stats().IsDead());
  boss.Kill();
  Frame(100);
  EXPECT_EQ(State(), "BattleTickState");
}

TEST_F(BattleStatesTest, VictoryPaysTheRewardsInOrderAndShowsTheScreenBeforeTheExp) {
  FakeBattler& a = Hero("A");
  FakeBattler& b = Hero("B");
  FakeBattler& c = Hero("C");
  a.stats().data.goldMult = 10.0f;
  c.stats().data.goldMult = 5.0f;
  c.Kill();  // a fallen hero's bonus counts too
  FakeBattler& slime = Enemy("Slime", {.exp = 10.6f});
  FakeBattler& bat = Enemy("Bat", {.exp = 20.7f});
  Testing::FakeQuestEvents quests;
  StartBattle({&slime, &bat});
  Inventory& loot = *arena->enemyParty->partyInventory;
  loot.gold = 50.0f;
  InventorySlot potion(&ItemAsset("Potion"), 2);
  loot.AddInventory(&potion, false);

  slime.Kill();
  bat.Kill();
  ASSERT_EQ(FramesUntilState("BattleVictoryState"), 66);
  EXPECT_EQ(quests.battlesWon, 1);
  EXPECT_EQ(party->partyStats.battlesWon, 1);
  EXPECT_EQ(a.victories, 1);
  EXPECT_EQ(c.victories, 1);  // dead heroes cheer too (and fall back to their death state)

  Frame(64);
  EXPECT_TRUE(screens->victories.empty());
  Frame();  // one second, then the frame that finds it run out
  ASSERT_EQ(screens->victories.size(), 1u);
  const auto& shown = screens->victories[0];
  EXPECT_EQ(shown.exp, 30.0f);   // 10 + 20: each stored EXP is floored
  EXPECT_EQ(shown.gold, 57.5f);  // 50 x (100 + 10 + 0 + 5) x 0.01
  EXPECT_EQ(shown.loot, std::vector<std::string>{"Potion"});
  EXPECT_TRUE(shown.leftBehind.empty());
  EXPECT_EQ(shown.heroExpAtShow, (std::vector<float>{0.0f, 0.0f, 0.0f}));  // shown before the EXP is added
  EXPECT_EQ(Level(a), 2);
  EXPECT_EQ(Level(b), 2);
  EXPECT_EQ(inventory->gold, 57.5f);
  EXPECT_EQ(inventory->GetQuantity(&ItemAsset("Potion")), 2);
  EXPECT_EQ(Kills(), (std::vector<std::pair<std::string, int32_t>>{{"Slime", 1}, {"Bat", 1}}));
  EXPECT_EQ(quests.kills, (std::vector<std::pair<std::string, int32_t>>{{"Slime", 1}, {"Bat", 1}}));
  EXPECT_EQ(party->partyStats.monstersDefeated, 2);
  EXPECT_EQ(party->partyStats.bossesDefeated, 0);
  for (FakeBattler* hero : {&a, &b, &c}) EXPECT_EQ(hero->statusClears, 1);
}

// Counters at their largest value stay there, and gold bonuses that sum below -100 take the
// gang's gold to nothing: a victory never takes gold away.
TEST_F(BattleStatesTest, AVictoryKeepsCountersAndGoldInTheirRanges) {
  FakeBattler& a = Hero("A");
  a.stats().data.goldMult = -250.0f;
  FakeBattler& slime = Enemy("Slime");
  FakeBattler& king = Enemy("KingSlime", {.boss = true});
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  party->partyStats.battlesWon = kMost;
  party->partyStats.monstersDefeated = kMost;
  party->partyStats.bossesDefeated = kMost;
  inventory->gold = 10.0f;
  StartBattle({&slime, &king});
  arena->enemyParty->partyInventory->gold = 50.0f;
  slime.Kill();
  king.Kill();
  ASSERT_GE(FramesUntil([&] { return !screens->victories.empty(); }), 0);
  EXPECT_EQ(screens->victories[0].gold, 0.0f);
  EXPECT_EQ(inventory->gold, 10.0f);
  EXPECT_EQ(party->partyStats.battlesWon, kMost);
  EXPECT_EQ(party->partyStats.monstersDefeated, kMost);
  EXPECT_EQ(party->partyStats.bossesDefeated, kMost);
}

TEST_F(BattleStatesTest, TheScreenWaitsForAPressAndTheFieldReturnsSixTenthsLater) {
  FakeBattler& a = Hero("A");
  FakeBattler& slime = Enemy("Slime");
  int won = 0;
  auto onWon = party->OnBattleVictory.Add([&] { ++won; });
  StartBattle({&slime});
  slime.Kill();
  Frame();
  input->Hold(OrvInputAction::UISUBMIT);  // held since before the screen: no press
  FramesUntil([&] { return !screens->victories.empty(); });
  Frame(30);
  input->Release(OrvInputAction::UISUBMIT);
  Frame();
  EXPECT_EQ(screens->victoryCloses, 0);
  journal.clear();
  Audio();
  input->Press(OrvInputAction::UICANCEL);
  Frame();
  EXPECT_EQ(screens->victoryCloses, 1);
  // 0.1 s (seven frames and the late one), then 0.5 s (32 and the late one).
  EXPECT_EQ(FramesUntil([&] { return !arena->inUse; }), 41);
  EXPECT_EQ(State(), BattleArena::StateIdle);
  EXPECT_EQ(won, 1);
  EXPECT_EQ(a.returns, 1);
  EXPECT_EQ(slime.returns, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"A return", "Slime return", "removeATB"}));
  EXPECT_FALSE(arena->enemyParty->partyInventory->GetInventorySlots().size());
  EXPECT_TRUE(arena->enemyParty->party.empty());
  EXPECT_EQ(camera->currentCameraType(), Common::TopDownCameraType::indoor);
  EXPECT_FALSE(arena->cam->activeSelf());
  EXPECT_EQ(Audio(), (std::vector<std::string>{"stop Music", "play Music Field loop"}));
  // After a victory the next battle's opening does not tick.
  EXPECT_FALSE(arena->tickAllowed);
}

TEST_F(BattleStatesTest, ABossVictoryWaitsTwoSecondsWithTheVictoryMusicAndRecordsTheBoss) {
  Hero("A");
  FakeBattler& king = Enemy("KingSlime", {.exp = 5.0f, .boss = true, .respawnable = false});
  FakeBattler& queen = Enemy("QueenSlime", {.boss = true, .respawnable = true});
  FakeBattler& minion = Enemy("Minion");
  StartBattle({&king, &queen, &minion});
  king.Kill();
  queen.Kill();
  minion.Kill();
  FramesUntilState("BattleVictoryState");
  const auto music = Audio();
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.back(), "play Music VictoryIntro");
  Frame(128);
  EXPECT_TRUE(screens->victories.empty());
  Frame();
  ASSERT_EQ(screens->victories.size(), 1u);
  auto& world = Common::GameToolbox::Variables();
  EXPECT_TRUE(world.HasFlag("KingSlime"));
  EXPECT_FALSE(world.HasTempFlag("KingSlime"));
  EXPECT_TRUE(world.HasTempFlag("QueenSlime"));
  EXPECT_FALSE(world.HasFlag("QueenSlime"));
  EXPECT_FALSE(world.HasFlag("Minion") || world.HasTempFlag("Minion"));
  EXPECT_EQ(party->partyStats.bossesDefeated, 2);
}

TEST_F(BattleStatesTest, EveryFormOfAChainCountsOnceInTheBestiaryEvenWhenItLoops) {
  Hero("A");
  FakeBattler& first = Enemy("Wyrm", {.boss = true});
  FakeBattler& second = Enemy("WyrmRisen", {.boss = true});
  first.nextPhase = &second.gameObject();
  second.nextPhase = &first.gameObject();  // a cycle in the data
  StartBattle({&first});
  first.Kill();
  second.Kill();
  ASSERT_GT(FramesUntil([&] { return !screens->victories.empty(); }), 0);
  EXPECT_EQ(Kills(), (std::vector<std::pair<std::string, int32_t>>{{"Wyrm", 1}, {"WyrmRisen", 1}}));
  EXPECT_EQ(party->partyStats.monstersDefeated, 1);
}

TEST_F(BattleStatesTest, LootTheBagsRefuseIsShownAsLeftBehind) {
  Hero("A");
  FakeBattler& slime = Enemy("Slime");
  inventory->equipmentSlotLimit = 0;
  StartBattle({&slime});
  InventorySlot sword(&ItemAsset("BronzeSword"));
  InventorySlot potion(&ItemAsset("Potion"));
  arena->enemyParty->partyInventory->AddInventory(&sword, false);
  arena->enemyParty->partyInventory->AddInventory(&potion, false);
  slime.Kill();
  FramesUntil([&] { return !screens->victories.empty(); });
  ASSERT_EQ(screens->victories.size(), 1u);
  EXPECT_EQ(screens->victories[0].loot, (std::vector<std::string>{"Potion", "BronzeSword"}));
  EXPECT_EQ(screens->victories[0].leftBehind, std::vector<std::string>{"BronzeSword"});
  EXPECT_EQ(inventory->GetQuantity(&ItemAsset("Potion")), 1);
}

TEST_F(BattleStatesTest, AHeroTheAfterBattleHealRevivesIsShownAgain) {
  FakeBattler& hidden = Hero("Hidden");
  FakeBattler& fallen = Hero("Fallen");
  FakeBattler& stays = Hero("Stays");
  FakeBattler& alive = Hero("Alive");
  hidden.stats().data.hpMultAfterBattle = 20.0f;
  fallen.stats().data.hpMultAfterBattle = 20.0f;
  FakeBattler& slime = Enemy("Slime");
  StartBattle({&slime});
  hidden.Kill();
  hidden.gameObject().SetActive(false);  // its death state hid it
  fallen.Kill();
  stays.Kill();  // no regain: it stays down, and hidden as death leaves it
  slime.Kill();
  FramesUntil([&] { return !screens->victories.empty(); });
  EXPECT_TRUE(hidden.gameObject().activeSelf());
  EXPECT_FALSE(hidden.stats().IsDead());
  // Back in its victory state, so that its death state cannot hide it later.
  EXPECT_EQ(hidden.victories, 2);
  EXPECT_EQ(fallen.victories, 2);
  EXPECT_EQ(stays.victories, 1);
  EXPECT_EQ(alive.victories, 1);
}

TEST_F(BattleStatesTest, AFallenHeroTheHealRevivesStaysInSightWithTheRealUnitsStates) {
  // The real unit hides a fallen hero that cannot be revived two seconds into its death state,
  // and goes back to that state at the next step of any state it is sent to while dead.
  Testing::BattlerAnimators animators;
  Engine::GameObject& go = AddHero("Fallen");
  go.SetTag(Common::Tags::player);
  Testing::AddAnchors(go);
  animators.AddTo(go);
  go.AddComponent<CharacterAnimationEventHandler>();
  go.AddComponent<UnitMoveStats>();
  go.AddComponent<UnitAbilities>();
  go.AddComponent<UnitBattleAI>();
  auto& fallen = go.AddComponent<UnitBattleController>();
  UnitStats& stats = *fallen.unitStats;
  stats.equipmentStatChange.firstStrike = 1.0f;  // a full gauge at the start, without a draw
  stats.data.hpMultAfterBattle = 20.0f;
  stats.data.hp = 0.0f;
  ASSERT_FALSE(stats.isRevivable);
  Hero("Alive");
  FakeBattler& slime = Enemy("Slime");
  StartBattle({&slime});
  Frame(2 * 64 + 2);
  ASSERT_FALSE(go.activeSelf());

  slime.Kill();
  FramesUntil([&] { return !screens->victories.empty(); });
  EXPECT_FALSE(stats.IsDead());
  EXPECT_TRUE(go.activeSelf());
  Frame(3 * 64);  // longer than the death state takes to hide a unit
  EXPECT_TRUE(go.activeSelf());
  EXPECT_EQ(fallen.stateMachine().GetKey(), "victoryState");

  input->Press(OrvInputAction::UISUBMIT);
  FramesUntil([&] { return !arena->inUse; });
  Frame();
  EXPECT_TRUE(go.activeSelf());
  EXPECT_EQ(fallen.stateMachine().GetKey(), "idleState");
}

TEST_F(BattleStatesTest, DefeatShowsItsScreenAfterOneSecondAndRestartsSevenSecondsLater) {
  FakeBattler& hero = Hero("A");
  FakeBattler& slime = Enemy("Slime");
  StartBattle({&slime});
  hero.Kill();
  ASSERT_EQ(FramesUntilState("BattleDefeatState"), 66);
  const auto music = Audio();
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.back(), "play Music Defeat loop");
  Frame(64);
  EXPECT_EQ(screens->defeats, 0);
  Frame();
  EXPECT_EQ(screens->defeats, 1);
  Frame(7 * 64);
  EXPECT_FALSE(controller->IsInvoking("DoRestartGame"));
  Frame();
  EXPECT_TRUE(controller->IsInvoking("DoRestartGame"));
  EXPECT_EQ(State(), "BattleDefeatState");
  EXPECT_TRUE(arena->inUse);
}

TEST_F(BattleStatesTest, APausedGameHoldsTheOpeningTheConfirmationAndTheVictoryWait) {
  Hero("A");
  FakeBattler& slime = Enemy("Slime");
  Fight({&slime});
  Frame(32);
  world.SetTimeScale(0.0f);
  Frame(200);
  EXPECT_EQ(State(), "wait1");
  world.SetTimeScale(1.0f);
  EXPECT_EQ(FramesUntilState("BattleTickState"), 32);

  slime.Kill();
  Frame(30);
  world.SetTimeScale(0.0f);
  Frame(200);
  EXPECT_EQ(State(), "BattleTickState");
  world.SetTimeScale(1.0f);
  EXPECT_EQ(FramesUntilState("BattleVictoryState"), 66 - 30);

  Frame(32);
  world.SetTimeScale(0.0f);
  Frame(200);
  EXPECT_TRUE(screens->victories.empty());
  world.SetTimeScale(1.0f);
  EXPECT_EQ(FramesUntil([&] { return !screens->victories.empty(); }), 65 - 32);
}

TEST_F(BattleStatesTest, EachEndClosesEveryMenuAsItBegins) {
  // A command menu a queued hero opened while the end was being confirmed is dropped.
  auto& menus = Engine::GameObject::Create("Menus").AddComponent<Common::MultiMenuController>();
  int closed = 0;
  auto onClosed = menus.OnDialogClosed.Add([&] { ++closed; });
  FakeBattler& hero = Hero("A");
  struct Case {
    const char* end;
    std::function<void(FakeBattler& enemy)> cause;
  };
  const std::vector<Case> cases = {{"BattleFleeState", [&](FakeBattler&) { arena->Flee(); }},
                                   {"BattleVictoryState", [](FakeBattler& enemy) { enemy.Kill(); }},
                                   {"BattleDefeatState", [&](FakeBattler&) { hero.Kill(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    noLines.Push(99.0);  // each battle's intro roll, and the victory's line
    noLines.Push(99.0);
    FakeBattler& enemy = Enemy("Slime");
    StartBattle({&enemy});
    closed = 0;
    c.cause(enemy);
    ASSERT_GE(FramesUntilState(c.end), 0);
    EXPECT_EQ(closed, 1);
  }
}

TEST_F(BattleStatesTest, WithoutBattleScreensABattleStillEnds) {
  // The screens are gone: nobody answers for them.
  Engine::Destroy(screens);
  Frame();
  ASSERT_EQ(Common::Services::Find<IBattleVictoryUI>(), nullptr);
  ASSERT_EQ(Common::Services::Find<IBattleDefeatUI>(), nullptr);
  FakeBattler& hero = Hero("A");
  FakeBattler& slime = Enemy("Slime", {.exp = 40.0f});
  StartBattle({&slime});
  slime.Kill();
  FramesUntilState("BattleVictoryState");
  Frame(70);
  EXPECT_GT(Level(hero), 1);  // the rewards are paid with no screen to show them
  input->Press(OrvInputAction::UISUBMIT);
  EXPECT_GT(FramesUntil([&] { return !arena->inUse; }), 0);

  noLines.Push(99.0);
  FakeBattler& bat = Enemy("Bat");
  StartBattle({&bat});
  hero.Kill();
  FramesUntilState("BattleDefeatState");
  EXPECT_GT(FramesUntil([&] { return controller->IsInvoking("DoRestartGame"); }, 64 * 10), 0);
}

TEST_F(BattleStatesTest, TheUnusedBeginStateFinishesInTheFrameItsSecondRunsOut) {
  Frame();  // the state reads the last frame's time: 1/64 s a step
  Common::FiniteStateMachine machine;
  auto begin = std::make_shared<BattleBeginState>(*arena);
  machine.AddState(begin);
  machine.Begin(*begin);
  for (int i = 0; i < 63; ++i) machine.Step();
  EXPECT_EQ(machine.GetKey(), "BattleBeginState");
  machine.Step();  // unlike the other end states it acts in the step that reaches 0
  EXPECT_TRUE(machine.IsFinished());
}

}  // namespace
}  // namespace Orv::Rpg
