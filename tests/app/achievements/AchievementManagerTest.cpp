/*
 * Drives AchievementManager through the static triggers of the quest hub and reads the result from
 * the log, where each unlock leaves a line. The fixture sets up the party, bestiary and enemy
 * registry that the conditions look at. A test first changes those counts, then fires the event,
 * then takes the keys with Unlocked, which also empties the log so that the next check sees new
 * unlocks only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/achievements/AchievementManager.h"
#include "engine/core/Log.h"
#include "rpg/Bestiary.h"
#include "rpg/units/UnitInfo.h"
#include "tests/support/rpg/PartyFixture.h"
#include "world/quests/QuestEventManager.h"

namespace Orv::Vellora {
namespace {

using Rpg::QuestEventManager;

// A running party with its bestiary, a registry of two bestiary enemies, the quest hub and the
// achievements listening to it; the log is recorded.
class Achievements : public Testing::PartyFixture {
 public:
  Achievements() {
    // The lambda keeps just the pointer to the id, which stays valid because string literals live
    // as long as the program.
    for (const char* id : {"Slime_1", "Bat_1"})
      world.RegisterPrefab(id, [id](Engine::GameObject& go) { go.AddComponent<Rpg::EnemyUnitInfo>().enemyId = id; });
    // With two enemies listed, the bestiary is complete once both have been recorded.
    registry.enemies = {"Slime_1", "Bat_1"};
    database->db = &registry;
    bestiary = &party->gameObject().AddComponent<Rpg::Bestiary>();
    controllers->AddComponent<QuestEventManager>();
    achievements = &controllers->AddComponent<AchievementManager>();
  }

  // The keys unlocked since the last look.
  std::vector<std::string> Unlocked() {
    // Keys come back in the order they were logged, repeats included, so the expectations also fix
    // the order of unlocking.
    std::vector<std::string> keys;
    const std::string prefix = "Unlocking achievement: ";
    for (const auto& line : log.Lines())
      if (line.text.starts_with(prefix)) keys.push_back(line.text.substr(prefix.size()));
    log.Clear();
    return keys;
  }
  void WinBattle() {
    // The count goes up before the event fires, because the listener judges the total it finds at
    // that moment.
    ++party->partyStats.battlesWon;
    QuestEventManager::TriggerBattleWon();
  }

  Engine::Log::Capture log;
  Rpg::RpgDatabaseHolder registry;
  Rpg::Bestiary* bestiary = nullptr;
  AchievementManager* achievements = nullptr;
  using Keys = std::vector<std::string>;
};

TEST_F(Achievements, WonBattlesGiveTheFirstBattleKeyUntilTheHundredthAndTheBestiaryKeyOnceComplete) {
  WinBattle();
  EXPECT_EQ(Unlocked(), Keys{"VL_ACH_FIRST_BATTLE"});
  // WinBattle adds one, so the event sees exactly 100.
  party->partyStats.battlesWon = 99;
  WinBattle();
  EXPECT_EQ(Unlocked(), Keys{"VL_ACH_WIN_100_BATTLES"}) << "the hundredth no longer gives the first-battle key";
  bestiary->KillMonster("Slime_1", 1);
  WinBattle();
  EXPECT_EQ(Unlocked(), Keys{"VL_ACH_WIN_100_BATTLES"}) << "one of two enemies recorded";
  // The number of kills makes no difference: one Slime_1 and three Bat_1 complete the list. The
  // wins have gone past 100 by now, which shows the threshold means "at least".
  bestiary->KillMonster("Bat_1", 3);
  WinBattle();
  EXPECT_EQ(Unlocked(), (Keys{"VL_ACH_WIN_100_BATTLES", "VL_ACH_BESTIARY"}));
  WinBattle();
  EXPECT_EQ(Unlocked(), (Keys{"VL_ACH_WIN_100_BATTLES", "VL_ACH_BESTIARY"})) << "nothing is stored: every event reports again";
}

TEST_F(Achievements, CountersUnlockAtTheirThresholds) {
  struct Row {
    AchievementManager::Counter counter;
    int32_t below, at;
    const char* key;
  };
  using C = AchievementManager::Counter;
  // Each row tests one below the threshold, the threshold itself and a value far above it:
  // Treasure gives no key at 29, and its key at 30 and at 100.
  for (const Row& row : {Row{C::Treasure, 29, 30, "VL_ACH_TREASURE_30"}, Row{C::Reforge, 24, 25, "VL_ACH_REFORGE_25"},
                         Row{C::Alchemy, 9, 10, "VL_ACH_ALCHEMY_10"}, Row{C::LevelUp, 29, 30, "VL_ACH_LEVEL_30"}}) {
    EXPECT_EQ(AchievementManager::CounterKey(row.counter, row.below), "") << row.key;
    EXPECT_EQ(AchievementManager::CounterKey(row.counter, row.at), row.key);
    EXPECT_EQ(AchievementManager::CounterKey(row.counter, row.at + 70), row.key);
  }
  // Through the hub: each counter event reads the party's count after it was raised.
  party->partyStats.reforgeUsed = 24;
  QuestEventManager::TriggerReforge();
  EXPECT_EQ(Unlocked(), Keys{}) << "the 24th reforge";
  party->partyStats.reforgeUsed = 25;
  QuestEventManager::TriggerReforge();
  party->partyStats.chestsOpened = 30;
  QuestEventManager::TriggerTreasure();
  party->partyStats.alchemyUsed = 10;
  QuestEventManager::TriggerAlchemy();
  // The level travels in the event itself, so no party count is prepared for it.
  QuestEventManager::TriggerLevelUp(30);
  EXPECT_EQ(Unlocked(), (Keys{"VL_ACH_REFORGE_25", "VL_ACH_TREASURE_30", "VL_ACH_ALCHEMY_10", "VL_ACH_LEVEL_30"}));
}

TEST_F(Achievements, KillsAndCustomEventsMatchTheirNamesExactlyAndQuestsWithoutLetterCase) {
  // The first ten ids each give a key. The last three must not: "rock_1" differs in letter case,
  // "Rock_2" is not a form that counts, and "Slime_1" has no achievement.
  for (const char* id : {"Rock_1", "Bop_1", "Rock_3", "Bop_3", "Dargon_1", "Fury_1", "Bunch_1", "Bahumot_1", "Rita_1",
                         "Bandit_1", "rock_1", "Rock_2", "Slime_1"})
    QuestEventManager::TriggerKillQuestEvent(id, 1);
  EXPECT_EQ(Unlocked(), (Keys{"VL_ACH_DEFEAT_ROCK_1", "VL_ACH_DEFEAT_BOP_1", "VL_ACH_DEFEAT_ROCK_2",
                              "VL_ACH_DEFEAT_BOP_2", "VL_ACH_DEFEAT_DARGON", "VL_ACH_DEFEAT_FURY",
                              "VL_ACH_DEFEAT_BUNCH", "VL_ACH_DEFEAT_BAHUMOT", "VL_ACH_DEFEAT_RITA",
                              "VL_ACH_BANDIT_QUEST"}))
      << "the third forms give the keys ending in 2; letter case counts";
  // Quest ids alone ignore letter case: the game's quests are named "qs_cat_4" and "qs_koohii_4".
  for (const char* quest : {"QS_Cat_4", "qs_koohii_4", "qs_cat_4", "QS_Cat_3", "qs_cat_40", "qs_cat_"})
    QuestEventManager::TriggerQuestComplete(quest);
  for (const char* name : {"FREE_GUIDE", "free_guide"}) QuestEventManager::TriggerCustomEvent(name);
  // The cat key appears twice because two spellings of the same quest id were completed.
  // "QS_Cat_3", "qs_cat_40" and "qs_cat_" add nothing, so the whole id has to match, not its
  // beginning.
  EXPECT_EQ(Unlocked(), (Keys{"VL_ACH_CAT_QUEST", "VL_ACH_KOOHII_QUEST", "VL_ACH_CAT_QUEST", "VL_ACH_GUIDE_QUEST"}));
}

TEST_F(Achievements, CollectingNeverUnlocksAndNothingIsHeardWhileDisabled) {
  QuestEventManager::TriggerCollectQuestEvent(&ItemAsset("Potion"), 99);
  EXPECT_EQ(Unlocked(), Keys{});
  // Disabling has to silence the hub's events, not just the unlocking of one kind, so both a kill
  // and a won battle are tried.
  achievements->SetEnabled(false);
  QuestEventManager::TriggerKillQuestEvent("Rock_1", 1);
  WinBattle();
  EXPECT_EQ(Unlocked(), Keys{});
  achievements->SetEnabled(true);
  QuestEventManager::TriggerKillQuestEvent("Rock_1", 1);
  // A single key proves two things: the kill missed while disabled is not replayed, and enabling
  // again does not leave the manager listening twice.
  EXPECT_EQ(Unlocked(), Keys{"VL_ACH_DEFEAT_ROCK_1"}) << "listening again, once";
}

}  // namespace
}  // namespace Orv::Vellora
