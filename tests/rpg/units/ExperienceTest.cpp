/*
 * Checks how a unit gains experience and levels up, and how the enemy templates turn a rank row
 * into stats and rewards. The fixture builds one hero and counts its events, so the tests can
 * compare what is stored with what is announced. A gain goes through AddExp, which scales it,
 * floors it and spends it on level thresholds until the remainder is too small or the cap is
 * reached. Several tests rewrite the shared game values first, and lookups that fail are checked
 * through the log capture opened before them.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "rpg/units/EnemyUnitStatsTemplate.h"
#include "rpg/units/ExpTemplate.h"
#include "rpg/units/HeroUnitStatsTemplate.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/FakeQuestEvents.h"
#include "tests/support/rpg/RpgFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::FakeQuestEvents;
using Orv::Testing::RpgFixture;
using Orv::Testing::ScriptedRandom;

namespace {

// A hero of the SwordHero template at level 1; the test content's thresholds start 10, 30, 70.
class ExperienceTest : public RpgFixture {
 protected:
  ExperienceTest() {
    hero = &GameObject::Create("Hero").AddComponent<UnitStats>();
    // The template has to be in place before InitData, which takes the starting stats from it.
    hero->heroTemplate = &Asset<HeroUnitStatsTemplate>("SwordHero");
    hero->InitData();
    // The listeners join after InitData, so nothing announced during the setup is counted.
    listening.push_back(hero->OnLevelUp.Add([this] { ++levelUps; }));
    listening.push_back(hero->OnEXPChanged.Add([this] { ++expEvents; }));
    listening.push_back(hero->OnHPChanged.Add([this] { ++heals; }));
  }
  // Notes the level reached at each level-up, so a jump from 1 to 3 shows up as 2 and then 3.
  FakeQuestEvents quests;
  UnitStats* hero = nullptr;
  // The listeners capture this fixture, so their connections are members and go when it goes.
  std::vector<Connection> listening;
  int levelUps = 0, expEvents = 0, heals = 0;
};

TEST_F(ExperienceTest, OneGainCrossesSeveralLevels) {
  // At 1 HP a level-up that raised only the maximum would be caught, because the hero must end at
  // 60.
  hero->data.hp = 1.0f;
  hero->AddExp(45.0f);
  EXPECT_EQ(hero->data.level, 3.0f);
  EXPECT_EQ(hero->data.exp, 5.0f);  // 45 - 10 - 30
  EXPECT_EQ(hero->data.tp, 2.0f);
  EXPECT_EQ(levelUps, 2);
  EXPECT_EQ(heals, 2);
  // The whole gain is announced once, while the level-up and HP events come once for each level
  // crossed.
  EXPECT_EQ(expEvents, 1);
  EXPECT_EQ(quests.levelUps, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(hero->data.hp, 60.0f);  // healed to the new maximum
  EXPECT_EQ(hero->NextExp(), 70.0f);
  EXPECT_FLOAT_EQ(hero->GetExpPct(), 5.0f / 70.0f);
}

TEST_F(ExperienceTest, GainsAreScaledAndFloored) {
  struct Case {
    float gain, expMult, deathPenalty, hp, expected;
  };
  // expMult is a percentage added to the gain. HP of 0.5 already counts as dead: in the last row a
  // living hero would get the full 9.
  const Case cases[] = {
      {7, 50, 0, 50, 10},     // floor(7 + 3.5)
      {7, 0, 0, 50, 7},
      {9, 0, 0.5f, 0, 4},     // a dead hero gets the penalty share: floor(4.5)
      {9, 0, 0, 0.5f, 0},     // penalty 0: nothing, but still the event
  };
  hero->data.level = 3.0f;  // threshold 70, so that no gain here levels up
  for (const Case& k : cases) {
    hero->data.exp = 0.0f;
    hero->data.expMult = k.expMult;
    hero->data.hp = k.hp;
    values->deathExpPenalty = k.deathPenalty;
    // Cleared for each case, because even a gain of 0 must raise the event exactly once.
    expEvents = 0;
    hero->AddExp(k.gain);
    EXPECT_EQ(hero->data.exp, k.expected) << k.gain << " " << k.expMult;
    EXPECT_EQ(expEvents, 1);
  }
}

TEST_F(ExperienceTest, GrowthMatchesTheTemplateLevelByLevel) {
  // These are the thresholds of levels 1 to 4, 210 in all, so the hero lands on level 5 with
  // nothing left over.
  hero->AddExp(10.0f + 30.0f + 70.0f + 100.0f);
  EXPECT_EQ(hero->data.level, 5.0f);
  const auto& t = Asset<HeroUnitStatsTemplate>("SwordHero");
  // Stats that grow one level at a time must end where the template puts level 5 directly, or they
  // would depend on how the level was reached.
  EXPECT_EQ(hero->data.maxHp, t.MaxHp(5));
  EXPECT_EQ(hero->data.maxHp, 70.0f);
  EXPECT_EQ(hero->data.atk, t.Atk(5));
  EXPECT_EQ(hero->data.maxMp, t.MaxMp(5));
}

TEST_F(ExperienceTest, AtTheCapNothingChanges) {
  hero->data.level = 30.0f;
  // A leftover of 3 makes it visible if the cap cleared the experience instead of leaving it
  // alone.
  hero->data.exp = 3.0f;
  hero->AddExp(1000.0f);
  // A direct LevelUp is refused at the cap as well, not just the one reached through AddExp.
  hero->LevelUp();
  EXPECT_EQ(hero->data.level, 30.0f);
  EXPECT_EQ(hero->data.exp, 3.0f);
  EXPECT_EQ(hero->data.tp, 0.0f);
  EXPECT_EQ(levelUps + expEvents + heals, 0);
  EXPECT_TRUE(quests.levelUps.empty());
  EXPECT_TRUE(hero->IsMaxLevel());
}

// Faults of the written rules, mended: the loop leaves at the cap, and a table too short for a
// level reads nothing out of range.
TEST_F(ExperienceTest, TheLoopEndsAtTheCapWhateverTheThresholds) {
  struct Case {
    float lastThreshold, gain;
  };
  // The last threshold belongs to level 30, the cap. A threshold of 0 or -3 is met by any
  // remainder, and taking 100 from 3.0e38 leaves the same float, so a loop that watched only the
  // experience would never end.
  const Case cases[] = {{0.0f, 5000.0f}, {-3.0f, 5000.0f}, {100.0f, 3.0e38f}, {100.0f, 1.0e30f}};
  for (const Case& k : cases) {
    values->dB_EnemyRanks.expValues.back() = k.lastThreshold;
    // The case before leaves the hero at 30, so each one starts again a level below the cap.
    hero->data.level = 29.0f;
    hero->data.exp = 0.0f;
    levelUps = 0;
    hero->AddExp(k.gain);
    EXPECT_EQ(hero->data.level, 30.0f) << k.lastThreshold << " " << k.gain;
    EXPECT_EQ(levelUps, 1);
  }
  // A cap beyond the table stops levelling where the table ends, with an error.
  Log::Capture log;
  // With the cap at 40 the hero passes the thresholds of levels 29 and 30, the last in the table,
  // and stops at 31.
  hero->data.maxLevel = 40.0f;
  hero->data.level = 29.0f;
  hero->data.exp = 0.0f;
  values->dB_EnemyRanks.expValues.back() = 100.0f;
  hero->AddExp(100000.0f);
  EXPECT_EQ(hero->data.level, 31.0f);
  // A missing threshold reads as the largest float, which no finite gain can exceed, so levelling
  // stops there.
  EXPECT_EQ(hero->NextExp(), std::numeric_limits<float>::max());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no threshold for level 31"));
}

// A level from a damaged save far below 1 saturates at the lowest integer; reading its threshold
// must not overflow on the way to the table.
TEST_F(ExperienceTest, ALevelFarBelowTheTableReadsNothing) {
  Log::Capture log;
  // This lies below the int32_t range, where a plain cast from float is undefined, so GetLevel has
  // to clamp.
  hero->data.level = -3.0e9f;
  EXPECT_EQ(hero->GetLevel(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(hero->NextExp(), std::numeric_limits<float>::max());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no threshold for level -2147483648"));
}

TEST_F(ExperienceTest, EnemyTemplateFormulasAgainstTheRankRow) {
  EnemyUnitStatsTemplate t;
  t.hitsUntilDeath = 4.0f;
  t.atksToKillHero = 10.0f;
  t.goldMultiplier = 2.0f;
  t.goldFluc = 0.2f;
  const DB_EnemyRanks& ranks = RpgValues::Current().dB_EnemyRanks;  // level 1: dmg 12, hp 100, gold 50
  // The row's damage sets the enemy's health, 12 x 4 hits, and the row's health sets its attack,
  // 100 / 10 attacks.
  EXPECT_EQ(t.MaxHp(1, ranks), 48.0f);
  EXPECT_EQ(t.Atk(1, ranks), 10.0f);
  // Each Gold call uses one draw. The base is 50 x 2 = 100, and the draw times goldFluc shifts it:
  // 0 leaves 100, -1 gives 80.
  ScriptedRandom random{0, -1};
  EXPECT_EQ(t.Gold(1, ranks), 100.0f);
  EXPECT_EQ(t.Gold(1, ranks), 80.0f);
}

TEST_F(ExperienceTest, MissingRankRowFallsBackToTheFirst) {
  Log::Capture log;
  const EnemyRankTemplate row = RpgValues::Current().dB_EnemyRanks.GetEnemyRankTemplate(7.0f);
  EXPECT_EQ(row.rankid, 1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Enemy Rank: Can't find rankid 7"));
  DB_EnemyRanks empty;
  EXPECT_EQ(empty.GetEnemyRankTemplate(1.0f).hp, 0.0f);  // no rows at all: a zero row, not a crash
}

TEST_F(ExperienceTest, BestiaryValuesUseTheFixedLevel) {
  UnitStats& enemy = GameObject::Create("Slime").AddComponent<UnitStats>();
  enemy.enemyTemplate = &Asset<EnemyUnitStatsTemplate>("SlimeStats");
  enemy.overrideEnemyLevelValue = 3.0f;  // exp 18, gold 75, hp 150, dmg 17, spd 12
  // Row values meet the template's factors: 27 is 18 x 1.5, 68 is 17 x 4 and 15 is 150 / 10.
  EXPECT_EQ(enemy.GetEnExp(), 27.0f);
  EXPECT_EQ(enemy.GetEnHp(), 68.0f);
  EXPECT_EQ(enemy.GetEnAtk(), 15.0f);
  EXPECT_EQ(enemy.GetEnMag(), 7.0f);  // floor(7.5)
  EXPECT_EQ(enemy.GetEnSpd(), 6.0f);
  // The 150 is the row's 75 gold doubled, and a draw of -1 takes off the full fluctuation of a
  // fifth.
  ScriptedRandom random{-1};
  EXPECT_EQ(enemy.GetEnGold(), 120.0f);  // a fresh roll: 150 x 0.8
  EXPECT_EQ(enemy.GetEnFireRes(), -50.0f);
  EXPECT_EQ(enemy.GetEnNerfRes(), 0.0f);
}

TEST_F(ExperienceTest, BestiaryFieldsReadTheirOwnTemplateField) {
  using Getter = float (UnitStats::*)() const;
  const std::pair<Getter, float EnemyUnitStatsTemplate::*> cases[] = {
      {&UnitStats::GetEnArmor, &EnemyUnitStatsTemplate::armor},
      {&UnitStats::GetEnSpirit, &EnemyUnitStatsTemplate::spirit},
      {&UnitStats::GetEnFireRes, &EnemyUnitStatsTemplate::fireRes},
      {&UnitStats::GetEnLightningRes, &EnemyUnitStatsTemplate::lightningRes},
      {&UnitStats::GetEnEarthRes, &EnemyUnitStatsTemplate::earthRes},
      {&UnitStats::GetEnIceRes, &EnemyUnitStatsTemplate::iceRes},
      {&UnitStats::GetEnPoisonRes, &EnemyUnitStatsTemplate::poisonRes},
      {&UnitStats::GetEnSilenceRes, &EnemyUnitStatsTemplate::silenceRes},
      {&UnitStats::GetEnConfuseRes, &EnemyUnitStatsTemplate::confuseRes},
      {&UnitStats::GetEnSleepRes, &EnemyUnitStatsTemplate::sleepRes},
      {&UnitStats::GetEnStunRes, &EnemyUnitStatsTemplate::stunRes},
      {&UnitStats::GetEnBlindRes, &EnemyUnitStatsTemplate::blindRes},
      {&UnitStats::GetEnSlowRes, &EnemyUnitStatsTemplate::slowRes},
      {&UnitStats::GetEnNerfRes, &EnemyUnitStatsTemplate::nerfResist},
  };
  EnemyUnitStatsTemplate t;
  float value = 1.0f;
  // The fields get 1 to 14 in table order. With equal values a getter that read its neighbour
  // would still pass.
  for (auto [getter, field] : cases) t.*field = value++;
  UnitStats& enemy = GameObject::Create("Enemy").AddComponent<UnitStats>();
  enemy.enemyTemplate = &t;
  value = 1.0f;
  for (auto [getter, field] : cases) EXPECT_EQ((enemy.*getter)(), value++);
}

TEST_F(ExperienceTest, ExpTemplateReadsNothingOutOfRange) {
  ExpTemplate t;
  t.enemyExp = {4.0f, 6.0f};
  // The index counts from 0, so 1 picks the second entry: 6 x 2 = 12.
  EXPECT_EQ(t.CalculateExp(1, 2.0f), 12.0f);
  Log::Capture log;
  // One past the end and one before the start both give 0, and each logs its own error.
  EXPECT_EQ(t.CalculateExp(2, 2.0f), 0.0f);
  EXPECT_EQ(t.CalculateExp(-1, 2.0f), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
