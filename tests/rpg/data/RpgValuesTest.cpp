/*
 * Checks the tuning data: which settings object answers Current(), the small calculations made on
 * it, and the errors reported when bad tables are read. Current() answers with a component that is
 * enabled on an active object and otherwise with built-in defaults, so the tests tell the two
 * apart by giving the component values that differ from the defaults. Types have to be registered
 * before text that names them is loaded.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "rpg/data/RpgOptions.h"
#include "rpg/data/RpgTypes.h"
#include "rpg/data/RpgValues.h"
#include "rpg/units/EnemyUnitStatsTemplate.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;

namespace {

TEST(RpgValuesTest, DefaultsStandInWithoutTheMainScene) {
  // These first reads run with no World at all, so the fallback must not depend on one.
  EXPECT_EQ(RpgValues::Current().titleScene, "Title");
  EXPECT_EQ(RpgValues::Current().staMin, -2.0f);
  EXPECT_EQ(RpgValues::Current().tickInterval, 0.02f);
  EXPECT_EQ(RpgOptions::Current().gameSpeed, 2.0f);
  World world;
  EXPECT_EQ(RpgValues::Current().luckCrit, 0.5f);
  auto& values = GameObject::Create("Controllers").AddComponent<RpgValues>();
  values.luckCrit = 1.0f;
  // The value was changed after the component was added, so Current() reads the live component and
  // not a snapshot.
  EXPECT_EQ(RpgValues::Current().luckCrit, 1.0f);
}

TEST(RpgValuesTest, TheSettingsInForceFollowWhatIsEnabled) {
  World world;
  auto& values = GameObject::Create("Main").AddComponent<RpgValues>();
  values.luckCrit = 1.0f;
  auto& options = GameObject::Create("Arena").AddComponent<RpgOptions>();
  options.gameSpeed = 3.0f;
  EXPECT_EQ(RpgValues::Current().luckCrit, 1.0f);
  EXPECT_EQ(RpgOptions::Current().gameSpeed, 3.0f);
  // Switched off, a settings object no longer answers; back on, it does again.
  values.SetEnabled(false);
  // The two are switched off in different ways, one by its component and one by its whole object;
  // both must count.
  options.gameObject().SetActive(false);
  EXPECT_EQ(RpgValues::Current().luckCrit, 0.5f);
  EXPECT_EQ(RpgOptions::Current().gameSpeed, 2.0f);
  values.SetEnabled(true);
  EXPECT_EQ(RpgValues::Current().luckCrit, 1.0f);
  // Destroyed, it answers no more at once, and not after it is gone.
  Destroy(&values.gameObject());
  EXPECT_EQ(RpgValues::Current().luckCrit, 0.5f);
  // The step carries out the destruction. A pointer remembered from an earlier read would dangle
  // in the check that follows.
  world.Step(0.02f);
  EXPECT_EQ(RpgValues::Current().luckCrit, 0.5f);
}

TEST(RpgValuesTest, CommandTimeScale) {
  // Each step adds a quarter, so 3 gives 0.75. Values outside 0 to 4 give 0 and are not clamped: 5
  // does not count as 4.
  const std::pair<int32_t, float> cases[] = {{0, 0.0f}, {1, 0.25f}, {2, 0.5f}, {3, 0.75f}, {4, 1.0f}, {5, 0.0f}, {-1, 0.0f}};
  for (auto [time, scale] : cases) {
    RpgOptionsData options;
    options.battleCommandTime = time;
    EXPECT_EQ(options.GetBattleCommandTimeScale(), scale) << time;
  }
}

TEST(RpgValuesTest, EffectsSpawnOnlyWhenSet) {
  World world;
  int built = 0;
  world.RegisterPrefab("IntroFx", [&](GameObject&) { ++built; });
  RpgDefaultAssets assets;
  assets.introEffect = "IntroFx";
  // The ordinary intro is set, yet the boss intro does not fall back to it.
  EXPECT_EQ(assets.SpawnBossIntro({1, 2, 3}), nullptr);
  EXPECT_EQ(assets.SpawnOutro({1, 2, 3}), nullptr);
  GameObject* intro = assets.SpawnIntro({1, 2, 3});
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(built, 1);
}

// An empty rank list and thresholds of 0 or less would make enemy stats undefined and the
// level-up loop endless; a zero divisor makes enemy attack infinite. All are reported as the
// data loads.
TEST(RpgValuesTest, BadTablesAreDataErrorsAtLoad) {
  RegisterRpgTypes();
  AssetDatabase db;
  Log::Capture log;
  db.LoadText(R"({"assets": [
      {"type": "RpgValues", "name": "Values", "dB_EnemyRanks": {"ranks": [], "expValues": [10, 0, -5, 20]}},
      {"type": "EnemyUnitStatsTemplate", "name": "Broken", "atksToKillHero": 0, "magsToKillHero": 0}]})",
              "tuning.json");
  // One error is for the empty ranks, two for the thresholds 0 and -5, and two for the zero
  // divisors; 10 and 20 pass.
  ASSERT_EQ(db.Errors().size(), 5u);
  EXPECT_NE(db.Errors()[0].find("tuning.json (Values): field 'dB_EnemyRanks.ranks': needs at least one row"),
            std::string::npos);
  EXPECT_NE(db.Errors()[1].find("dB_EnemyRanks.expValues[1]': 0 is not above 0"), std::string::npos);
  EXPECT_NE(db.Errors()[2].find("dB_EnemyRanks.expValues[2]': -5 is not above 0"), std::string::npos);
  EXPECT_NE(db.Errors()[3].find("(Broken): field 'atksToKillHero': must not be 0"), std::string::npos);
  EXPECT_NE(db.Errors()[4].find("magsToKillHero"), std::string::npos);
  // Both still load, and nothing they compute is infinite.
  const auto* broken = db.Get<EnemyUnitStatsTemplate>("Broken");
  ASSERT_NE(broken, nullptr);
  DB_EnemyRanks ranks;
  // A filled row, so that the template's zero divisors are the bad input left to the two calls.
  ranks.ranks.push_back({1, 5, 5, 100, 10, 10});
  EXPECT_EQ(broken->Atk(1, ranks), 0.0f);
  EXPECT_EQ(broken->Mag(1, ranks), 0.0f);
}

TEST(RpgValuesTest, ValuesRoundTripThroughTheirAsset) {
  RegisterRpgTypes();
  RpgValuesAsset asset;
  asset.values.fleeRate = 55.0f;
  // These thresholds are valid, but ranks stays empty, so reading back must report exactly that
  // table.
  asset.values.dB_EnemyRanks.expValues = {10, 20};
  asset.values.defaultAssets.buttonTargetTemplate = "TargetRow";
  const Json j = asset.Write();
  EXPECT_EQ(j["fleeRate"], 55);
  // A separate object, so the values checked below can have come only from the JSON.
  RpgValuesAsset back;
  std::vector<std::string> errors;
  JsonReader reader(j, "", errors);
  back.Read(reader);
  // The reported table does not abort the read; the other fields still arrive.
  EXPECT_EQ(back.values.fleeRate, 55.0f);
  EXPECT_EQ(back.values.defaultAssets.buttonTargetTemplate, "TargetRow");
  EXPECT_EQ(errors, (std::vector<std::string>{"field 'dB_EnemyRanks.ranks': needs at least one row"}));
}

}  // namespace
