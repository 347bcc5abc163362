/*
 * Tests the quest asset itself: reading it from JSON, working out what it pays, deciding whether
 * it may be taken and naming its place on the map. Experience and gold come from the enemy rank
 * row of the quest's level times the quest's own multipliers, and the random draws are scripted so
 * that each payment is exact. Prerequisites and location depend on the world around the quest, so
 * those tests change flags, unlocks, slots or the registry between two questions to the same
 * quest.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "rpg/data/RuleLimits.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/world/quests/QuestFixture.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;
using Orv::Testing::ScriptedRandom;

namespace {

class QuestRewards : public Orv::Testing::QuestWorld {};

TEST(QuestData, ReadsEveryFieldAndReportsTypesOutsideTheirLists) {
  // The types must be registered before loading, or the database could not build a "Quest". The
  // asset's name, "Bats", comes from the file name, as the JSON has no name field.
  RegisterWorldTypes();
  AssetDatabase db;
  db.LoadText(R"({"type": "Quest", "questType": 1, "globalQuest": false, "mapNodeSceneName": "Town",
    "preqFlags": ["CH1"], "preqEvilCaveFloor": 2, "goldMult": 1.5, "level": 3, "needTurnIn": true,
    "tasks": [{"taskType": 1, "triggerName": "Bat", "goal": 4, "taskText": {"key": "Q/Bat", "defaultValue": "Bats"}}],
    "flags": ["F"], "mapUnlocks": ["River_1"]})", "Bats.json");
  db.ResolveReferences();
  EXPECT_TRUE(db.Errors().empty());
  const Quest* quest = db.Get<Quest>("Bats");
  ASSERT_TRUE(quest);
  EXPECT_EQ(quest->questType, QuestType::SideQuest);
  EXPECT_EQ(quest->expMult, 10.0f) << "defaults stay";
  EXPECT_EQ(quest->goldMult, 1.5f);
  ASSERT_EQ(quest->tasks.size(), 1u);
  EXPECT_EQ(quest->tasks[0].taskType, QuestTaskType::Kill);
  EXPECT_EQ(quest->tasks[0].goal, 4);
  EXPECT_EQ(quest->tasks[0].taskText.defaultValue, "Bats");

  Log::Capture log;
  // Task type 0 is valid, so only the quest type and the second task are reported, the task by its
  // index in the list.
  db.LoadText(R"({"type": "Quest", "questType": 2, "tasks": [{"taskType": 0}, {"taskType": 7}]})", "Odd.json");
  ASSERT_EQ(db.Errors().size(), 2u);
  EXPECT_NE(db.Errors()[0].find("'questType': 2 is outside 0 to 1"), std::string::npos) << db.Errors()[0];
  EXPECT_NE(db.Errors()[1].find("'tasks[1].taskType': 7 is outside 0 to 2"), std::string::npos) << db.Errors()[1];
}

TEST_F(QuestRewards, ComeFromTheRankRowOfTheQuestsLevel) {
  const Quest& welcome = QuestAsset("Welcome");  // level 2: exp 12, gold 60; multipliers 5 and 10
  EXPECT_EQ(welcome.Exp(), 60.0f);
  {
    // Gold keeps its two values: g for a draw of 0, 0.8 g for -1, and never anything between.
    ScriptedRandom random{-1, 0};
    // The full gold is 60 x 10 = 600. The scripted draws are used in order, so -1 comes first and
    // pays 0.8 x 600 = 480, and 0 then pays it all.
    EXPECT_EQ(welcome.Gold(), 480.0f);
    EXPECT_EQ(welcome.Gold(), 600.0f);
  }
  {
    // This draw is one more than the largest int32_t, so the seed has to be held at 2147483647
    // instead of wrapping.
    ScriptedRandom random{2147483648.0};
    const auto reward = welcome.GetReward();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->item.Get(), &ItemAsset("MysteryBox"));
    EXPECT_EQ(reward->quantity, 1);
    EXPECT_EQ(reward->level, 2);
    EXPECT_EQ(reward->seed, 2147483647) << "the top of the draw saturates";
  }
  EXPECT_FALSE(QuestAsset("Slimes").GetReward()) << "no reward item, no slot and no draw";

  Quest unranked;
  unranked.level = 9;
  Log::Capture log;
  // The quest keeps the default multiplier of 10, so the first row's experience of 8 gives 80.
  EXPECT_EQ(unranked.Exp(), 80.0f) << "the first row stands in";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Enemy Rank: Can't find rankid 9"));
}

// A rank row and multiplier whose product leaves the float range pay the most the party holds,
// whichever way the roll goes; a row of nothing pays nothing.
TEST_F(QuestRewards, GoldBeyondTheFloatRangePaysTheMostThePartyHolds) {
  constexpr float kHuge = std::numeric_limits<float>::max();
  struct Case {
    float rowGold, goldMult, paid;
  };
  // The first product overflows to infinity; the second stays finite but is still above the limit;
  // the third starts from infinity. In the last, 0 x infinity is not a number, and it has to come
  // out as 0.
  const Case cases[] = {{kHuge, 1000.0f, kMaxGold},
                        {kHuge, 1.0f, kMaxGold},
                        {std::numeric_limits<float>::infinity(), 1.0f, kMaxGold},
                        {0.0f, std::numeric_limits<float>::infinity(), 0.0f}};
  Quest quest;
  // The quest takes the level of the first row, so the gold written to that row below is what it
  // reads.
  quest.level = static_cast<int32_t>(values->dB_EnemyRanks.ranks.front().rankid);
  for (const Case& k : cases) {
    values->dB_EnemyRanks.ranks.front().gold = k.rowGold;
    quest.goldMult = k.goldMult;
    ScriptedRandom random{-1, 0};
    EXPECT_EQ(quest.Gold(), k.paid) << k.rowGold << " x " << k.goldMult << ", drawn -1";
    EXPECT_EQ(quest.Gold(), k.paid) << k.rowGold << " x " << k.goldMult << ", drawn 0";
  }
}

TEST_F(QuestRewards, PrerequisitesAreCheckedInOrder) {
  const Quest& deep = QuestAsset("Deep");  // flag CH2 and the floor EvilCave_3
  // Each step removes one obstacle. The flag alone is not enough, and once the quest is taken the
  // answer is false again, which keeps it from being handed out twice.
  EXPECT_FALSE(deep.MeetPreqs()) << "flag missing";
  Store().AddFlag("CH2");
  EXPECT_FALSE(deep.MeetPreqs()) << "floor locked";
  unlocks->UnlockDun("EvilCave_3");
  EXPECT_TRUE(deep.MeetPreqs());
  tracker->AddQuest(&deep);
  EXPECT_FALSE(deep.MeetPreqs()) << "already taken";

  const Quest& tower = QuestAsset("Tower");  // after Welcome
  EXPECT_FALSE(tower.MeetPreqs()) << "Welcome not taken";
  tracker->AddQuest(&QuestAsset("Welcome"));
  // Taking Welcome completes it at once, so the status is set back by hand to show that finished
  // tasks do not open Tower; only a completed quest does.
  Slot("Welcome")->status = QuestStatus::tasksCompleted;
  EXPECT_FALSE(tower.MeetPreqs()) << "Welcome not completed";
  Slot("Welcome")->status = QuestStatus::completed;
  EXPECT_TRUE(tower.MeetPreqs());
}

TEST_F(QuestRewards, TheLocationNamesTheQuestsMapNodeOrStaysEmpty) {
  MapNodeScenesDb nodes;
  // The second entry has an empty key, so a lookup for a quest without a node would find
  // "Nowhere"; the Shrine check shows that none is made.
  nodes.mapNodeScenes = {{"Town", {"Map/Town", "Smalltown"}}, {"", {"Map/None", "Nowhere"}}};
  auto registry = std::make_unique<RpgDatabaseHolder>();
  registry->mapNodeScenesDb.Bind(&nodes);
  registry->quests = database->db->quests;
  // The database holds a plain pointer, so the local registry and the nodes bound to it must live
  // through the lookups below. The quests are carried over, so that only the map nodes differ.
  database->db = registry.get();
  EXPECT_EQ(QuestAsset("Welcome").LocationText(), "Location: Smalltown");

  Log::Capture log;
  EXPECT_EQ(QuestAsset("Slimes").LocationText(), "") << "River_1 is not listed";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Quest 'Slimes': the map node 'River_1' is not among"));
  EXPECT_EQ(QuestAsset("Shrine").LocationText(), "") << "no node named, none looked up";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Quest 'Shrine': the map node ''"));
  // With the binding cleared there is no node list to search, and even a quest that names a node
  // gets an empty text.
  registry->mapNodeScenesDb = {};
  EXPECT_EQ(QuestAsset("Welcome").LocationText(), "") << "a registry without map nodes";
}

}  // namespace
