#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/arena/BattleArenaOnePersonOnly.h"
#include "battle/ai/UnitBattleAITestSkills.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "tests/battle/ai/BattleAIFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Common::Tags;
using Orv::Testing::BattleAIFixture;
using Orv::Testing::ScriptedRandom;

namespace {

// Heroes Ayla (speed 10), Brom (8), Cyra (6) and Dan (4) against Gob (12), on an arena watched
// by the skill-testing arrangement, whose template casts Fire, a plain item and Revive from 0.
class SkillTestArenaTest : public BattleAIFixture {
 public:
  UnitBattleController& ayla = Speedy(Hero("Ayla"), 10.0f);
  UnitBattleController& brom = Speedy(Hero("Brom"), 8.0f);
  UnitBattleController& cyra = Speedy(Hero("Cyra"), 6.0f);
  UnitBattleController& dan = Speedy(Hero("Dan"), 4.0f);
  UnitBattleController& gob = Speedy(Enemy("Gob"), 12.0f);
  UnitBattleAITestSkills& model = GameObject::Create("Template").AddComponent<UnitBattleAITestSkills>();
  BattleArenaOnePersonOnly& watcher = arena->gameObject().AddComponent<BattleArenaOnePersonOnly>();
  Item plain;

  SkillTestArenaTest() {
    plain.name = "Pebble";  // an item that is no ability
    model.skills = {Ability("Fire", TargetType::allEnemies).item, RefTo(&plain), Ability("Revive", TargetType::allyDead).item};
    watcher.battleArena = arena;
    watcher.testBattleAI = &model;
    arena->inUse = false;
  }
  static UnitBattleController& Speedy(UnitBattleController& unit, float spd) {
    StatsOf(unit).data.spd = spd;
    return unit;
  }
  UnitBattleAITestSkills* TestAI(UnitBattleController& unit) {
    return dynamic_cast<UnitBattleAITestSkills*>(unit.unitBattleAI.Get());
  }
  void Frame() { Runner::RunFrames(world, 1); }
};

TEST_F(SkillTestArenaTest, TheFirstHeroBecomesTheOnlyOneWhoActs) {
  StatsOf(ayla).isAuto = false;  // a hero the player drives
  Frame();
  EXPECT_FALSE(watcher.isBattling);
  arena->inUse = true;
  Frame();
  EXPECT_TRUE(watcher.isBattling);
  EXPECT_EQ(StatsOf(ayla).GetMaxHp(), 1099.0f);
  EXPECT_EQ(StatsOf(ayla).GetMaxMp(), 1049.0f);
  EXPECT_EQ(StatsOf(ayla).GetSpd(), 10.0f);
  for (UnitBattleController* other : {&brom, &cyra, &dan}) {
    EXPECT_EQ(StatsOf(*other).GetMaxHp(), 1099.0f);
    EXPECT_EQ(StatsOf(*other).GetSpd(), 0.0f);  // its gauge never fills
  }
  EXPECT_EQ(StatsOf(gob).GetMaxHp(), 100.0f);
  EXPECT_EQ(StatsOf(gob).GetSpd(), 0.0f);
  UnitBattleAITestSkills* test = TestAI(ayla);
  ASSERT_TRUE(test);
  EXPECT_EQ(test->skills.size(), 3u);
  EXPECT_EQ(test->index, 0);
  EXPECT_TRUE(StatsOf(ayla).isAuto);
  EXPECT_EQ(ayla.gameObject().GetComponents<UnitBattleAI>().size(), 2u);  // the old AI stays

  Frame();  // once per battle
  EXPECT_EQ(ayla.gameObject().GetComponents<UnitBattleAI>().size(), 2u);
  arena->inUse = false;
  Frame();
  EXPECT_FALSE(watcher.isBattling);
  model.index = 2;
  arena->inUse = true;  // the next battle: everything once more
  Frame();
  EXPECT_EQ(StatsOf(ayla).GetMaxHp(), 2098.0f);
  EXPECT_EQ(ayla.gameObject().GetComponents<UnitBattleAI>().size(), 3u);
  EXPECT_EQ(TestAI(ayla)->index, 2);
}

TEST_F(SkillTestArenaTest, TheTestHeroCastsEverySkillOnceThenOnlyAttacks) {
  arena->inUse = true;
  Frame();
  UnitBattleAITestSkills& test = *TestAI(ayla);
  StatsOf(ayla).data.hp = 5.0f;
  StatsOf(ayla).data.mp = 1.0f;
  StatsOf(brom).Kill();
  {
    ScriptedRandom noDraws({});
    EXPECT_EQ(Action(test.GetItemTarget()), "Fire -> Gob");
  }
  EXPECT_EQ(StatsOf(ayla).GetHp(), StatsOf(ayla).GetMaxHp());  // the side is healed before each cast
  EXPECT_EQ(StatsOf(ayla).GetMp(), StatsOf(ayla).GetMaxMp());
  EXPECT_FALSE(StatsOf(brom).IsDead());
  {
    // The plain item is passed over in the same choice; before Revive everyone from the third
    // hero on is struck down, so it has someone to raise.
    ScriptedRandom draws({1});
    EXPECT_EQ(Action(test.GetItemTarget()), "Revive -> Dan");
  }
  EXPECT_FALSE(StatsOf(ayla).IsDead());
  EXPECT_FALSE(StatsOf(brom).IsDead());
  EXPECT_TRUE(StatsOf(cyra).IsDead());
  EXPECT_TRUE(StatsOf(dan).IsDead());
  EXPECT_EQ(test.index, 3);
  ScriptedRandom draws({0});
  EXPECT_EQ(Action(test.GetItemTarget()), "Attack -> Gob");
}

TEST_F(SkillTestArenaTest, WithTwoHeroesNobodyIsStruckDownForARevive) {
  arena->heroes.resize(2);
  arena->inUse = true;
  Frame();
  UnitBattleAITestSkills& test = *TestAI(ayla);
  test.index = 2;
  ScriptedRandom noDraws({});
  EXPECT_EQ(Action(test.GetItemTarget()), "Revive -> -");  // nobody to raise: the action backs out
  EXPECT_FALSE(StatsOf(brom).IsDead());
}

// A test scene whose arena has no hero to test with is reported once per battle; nobody changes.
TEST_F(SkillTestArenaTest, AnArenaWithoutHeroesIsReportedOnceAndLeftAsItIs) {
  arena->heroes.clear();
  Log::Capture log;
  arena->inUse = true;
  Frame();
  Frame();
  EXPECT_TRUE(watcher.isBattling);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no first hero"));
  EXPECT_EQ(StatsOf(gob).GetSpd(), 12.0f);
  EXPECT_FALSE(TestAI(ayla));
}

}  // namespace
