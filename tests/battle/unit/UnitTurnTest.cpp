#include <gtest/gtest.h>

#include "rpg/data/RpgValues.h"
#include "tests/battle/unit/UnitBattleFixture.h"
#include "tests/support/framework/ScriptedRandom.h"

namespace Orv::Testing {
namespace {

using Rpg::UnitBattleController;

class UnitTurnTest : public UnitBattleFixture {
 protected:
  static double At(int frame) { return frame / 64.0; }
};

// One melee turn with the default of acting from the stepped-forward place, frame by frame
// (1/64 s): queued at the first ticking frame, at the head the next; the step forward of 2 at
// speed 8 lands in its 15th step (the gravity part lengthens the last step past what is left)
// and arrives at the next frame; 0.1 s; choose, and the move to the defender finishes at once;
// 0.2 s; the "Attack" clip casts 0.25 s in; the ability's fxDuration of 0.5 s; the calculation;
// 0.5 s; the walk back as the walk out; 0.1 s; out of the queue and ticking again.
TEST_F(UnitTurnTest, AMeleeTurnFollowsTheTimeline) {
  UnitBattleController& hero = Battler("Hero");
  UnitBattleController& slime = Battler("Slime", {.tag = Common::Tags::enemy});
  slime.unitStats->sta = 0.0f;
  // The AI's pick of its one opponent, the clean-up's pick, then the hit, critical and variance.
  ScriptedRandom random{0, 0, 0, 99, 10};
  Trace& trace = Watch(hero);
  int casts = 0;
  double castAt = -1.0;
  float staAtCast = -1.0f;
  auto cast = hero.animationEventHandler->OnCast.Add([&] {
    ++casts;
    castAt = world.GameTime();
  });
  double hitAt = -1.0;
  auto hit = slime.unitStats->OnHPChanged.Add([&] {
    hitAt = world.GameTime();
    staAtCast = hero.unitStats->sta;  // no gauge moves while the hero is queued
  });

  ASSERT_TRUE(RunUntil([&] { return trace.entries.size() == 6; }, 64 * 5));
  const std::vector<Trace::Entry> expected = {
      {"tickState", At(0)},           {"moveForwardState", At(2)},  {"waitState", At(25)},
      {"executeAbilityState", At(38)}, {"moveToSpawnState", At(118)}, {"tickState", At(141)}};
  EXPECT_EQ(trace.entries, expected);
  EXPECT_EQ(casts, 1);
  EXPECT_EQ(castAt, At(54));
  EXPECT_EQ(hitAt, At(86));  // fxDuration after the cast
  EXPECT_EQ(slime.unitStats->GetHp(), 90.0f);
  EXPECT_EQ(staAtCast, values->staMax - 1.0f);  // the stamina cost, paid once at the cast
  const std::vector<RecordingArena::Call> queue = {{"queue", "Hero", At(1)}, {"dequeue", "Hero", At(141)}};
  EXPECT_EQ(arena->calls, queue);
  EXPECT_EQ(random.Remaining(), 0u);
}

// A confused unit with a counter pending: the choose state sets a confused attack, the counter
// goes first (no stamina spent), then the state chooses again and the confused attack follows
// before the walk back.
TEST_F(UnitTurnTest, AConfusedUnitCountersFirstThenAttacksAtRandom) {
  UnitBattleController& hero = Battler("Hero");
  UnitBattleController& slime = Battler("Slime", {.tag = Common::Tags::enemy});
  slime.unitStats->sta = 0.0f;
  hero.unitStats->statusEffectsStatChange.confuse = 1.0f;
  hero.QueueCounterTarget(slime);
  // Twice: the confused draw (the slime, listed first), the clean-up's pick, hit, critical, variance.
  ScriptedRandom random{0, 0, 0, 99, 10, 0, 0, 0, 99, 10};
  int casts = 0;
  auto cast = hero.animationEventHandler->OnCast.Add([&] { ++casts; });
  ASSERT_TRUE(RunUntil([&] { return Key(hero) == "moveToSpawnState"; }, 64 * 5));
  EXPECT_EQ(casts, 2);
  EXPECT_EQ(slime.unitStats->GetHp(), 80.0f);
  EXPECT_EQ(hero.unitStats->sta, values->staMax - 1.0f);
  EXPECT_FALSE(hero.counterTarget);
  EXPECT_FALSE(hero.itemTarget);
  EXPECT_EQ(hero.unitBattleAI->turnCounter, 2);
  EXPECT_EQ(random.Remaining(), 0u);
}

}  // namespace
}  // namespace Orv::Testing
