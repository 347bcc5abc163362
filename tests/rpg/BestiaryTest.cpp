/*
 * Exercises the kill records of a bestiary component in a fresh world per test: recording and
 * looking up kills, the completion check and the JSON form of one record. The fixture tests work
 * on a live component, while the completion cases feed hand-made record lists straight to the
 * static check. Kills go in through KillMonster and are compared as an ordered list of pairs, so
 * order and counts are checked together.
 */
#include "rpg/Bestiary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/core/World.h"

using namespace Orv::Rpg;
using Orv::Engine::GameObject;
using Orv::Engine::Log;
using Orv::Engine::LogLevel;
using Orv::Engine::World;

namespace {

using Records = std::vector<std::pair<std::string, int32_t>>;

Records Of(const Bestiary& bestiary) {
  Records out;
  for (const auto& m : bestiary.monsters) out.emplace_back(m.enemyId, m.killed);
  return out;
}

class BestiaryTest : public ::testing::Test {
 protected:
  World world;
  // Members initialise in declaration order, so the world exists before this creates an object in
  // it. The object owns the component; the fixture just refers to it.
  Bestiary& bestiary = GameObject::Create("Party").AddComponent<Bestiary>();
};

TEST_F(BestiaryTest, KillsGrowOneRecordPerIdInTheOrderFirstSeenAndIdsCompareExactly) {
  EXPECT_EQ(bestiary.GetMonsterKills("Slime"), 0);
  EXPECT_FALSE(bestiary.IsEnemyKilled("Slime"));
  bestiary.KillMonster("Slime", 1);
  bestiary.KillMonster("Bat", 1);
  bestiary.KillMonster("Slime", 1);
  bestiary.KillMonster("slime", 3);  // another letter case is another enemy
  EXPECT_EQ(Of(bestiary), (Records{{"Slime", 2}, {"Bat", 1}, {"slime", 3}}));
  EXPECT_EQ(bestiary.GetMonsterKills("Slime"), 2);
  EXPECT_TRUE(bestiary.IsEnemyKilled("Bat"));
  EXPECT_FALSE(bestiary.IsEnemyKilled("SLIME"));
}

TEST_F(BestiaryTest, AMissingIdIsLoggedAndRecordedUnderTheEmptyIdAllTheSame) {
  Log::Capture log;
  bestiary.KillMonster("", 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Enemy Id is missing"));
  EXPECT_EQ(Of(bestiary), (Records{{"", 1}}));
  // Opened after the kill, so the message it finds comes from the lookup and not from recording.
  Log::Capture lookup;
  EXPECT_EQ(bestiary.GetMonsterKills(""), 1);
  EXPECT_TRUE(lookup.Contains(LogLevel::Error, "Enemy Id is missing"));
}

TEST_F(BestiaryTest, WithoutARegistryTheBestiaryIsNeverComplete) {
  EXPECT_FALSE(bestiary.IsCompleted());
  bestiary.KillMonster("Slime", 1);
  EXPECT_FALSE(bestiary.IsCompleted());
}

struct CompletionCase {
  // Becomes the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  Records monsters;
  std::size_t bestiaryEnemies;
  bool complete;
};

class BestiaryCompletion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(BestiaryCompletion, CountsRecordsOtherThanTheExcludedBossFormsAgainstTheList) {
  const CompletionCase& c = GetParam();
  std::vector<BestiaryInfo> monsters;
  for (const auto& [id, killed] : c.monsters) monsters.push_back({id, killed});
  // Three records less two excluded leave 1, short of 2; Slime and the unlisted Mimic make 2 of 2.
  EXPECT_EQ(Bestiary::IsCompleted(monsters, c.bestiaryEnemies, {"Rita_1", "Fury_1"}), c.complete);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BestiaryCompletion,
    ::testing::Values(CompletionCase{"EveryListedEnemy", {{"Slime", 1}, {"Bat", 4}}, 2, true},
                      CompletionCase{"OneShort", {{"Slime", 1}}, 2, false},
                      // An excluded boss form's kills are kept but never count.
                      CompletionCase{"ExcludedBossesDoNotCount", {{"Slime", 1}, {"Rita_1", 1}, {"Fury_1", 2}}, 2, false},
                      // An enemy left out of the list (excludeFromBestiary) still counts.
                      CompletionCase{"UnlistedEnemiesCount", {{"Slime", 1}, {"Mimic", 1}}, 2, true},
                      CompletionCase{"KillCountsAreNotLookedAt", {{"Slime", 0}, {"Bat", 0}}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BestiaryTest, TheRecordsReadAndWriteByTheirSaveKeys) {
  BestiaryInfo info{"Wolf", 5};
  const auto json = Orv::Engine::ToJson(info);
  EXPECT_EQ(json.dump(), R"({"enemyId":"Wolf","killed":5})");
  BestiaryInfo back;
  // The read returns its list of problems, so empty means every field was taken as it stood.
  EXPECT_TRUE(Orv::Engine::FromJson(json, back).empty());
  EXPECT_EQ(back.enemyId, "Wolf");
  EXPECT_EQ(back.killed, 5);
}

}  // namespace
