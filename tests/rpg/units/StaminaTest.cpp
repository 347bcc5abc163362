/*
 * Checks the stamina gauge, the cast charge and the costs of using abilities. A Ticker component
 * drives a unit frame by frame: it runs the default clock, then either the stamina clock or the
 * cast charge. The two clocks gather frame time and pay it out in intervals, 0.02 s by default,
 * while the charge grows by a fixed amount per frame. Since the amounts are summed as 32-bit
 * floats, the expected frame counts are one higher than exact arithmetic gives. The remaining
 * tests cover bad clock values and who can pay for an ability.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Runner.h"
#include "rpg/units/UnitStats.h"
#include "tests/rpg/units/BattleUnitFixture.h"
#include "tests/support/framework/ScriptedRandom.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::PlainAbility;
using Orv::Testing::ScriptedRandom;
using Id = AbilityAttributeSlotId;

namespace {

// What a battler's tick state does every frame: the default clock, then the stamina clock.
class Ticker : public Component {
 public:
  Handle<UnitStats> unit;
  // The speed that a unit's own is measured against: at 10, a unit of speed 10 fills at the normal
  // rate.
  float averageSpeed = 10.0f;
  // Kept from the latest frame, so that a test can read after world.Step what DefaultTick gave
  // out.
  float lastDefaultTick = 0.0f;
  // Picks the one clock that runs, so the gauge does not fill while a cast is charging.
  bool charging = false;
  void Update() override {
    lastDefaultTick = unit->DefaultTick();
    if (charging) unit->UpdateCastTime();
    else unit->UpdateTick(averageSpeed);
  }
};

class StaminaTest : public Orv::Testing::BattleUnitFixture {
 protected:
  // A unit of speed `spd` ticked every frame against an average of 10.
  Ticker& Ticking(UnitStats& unit) {
    auto& ticker = unit.gameObject().AddComponent<Ticker>();
    ticker.unit = &unit;
    return ticker;
  }
  // Needs a Ticker on the unit, since nothing else here fills the gauge. The limit of 1000 turns a
  // gauge that never fills into a wrong count instead of an endless loop.
  int FramesUntilReady(UnitStats& unit, float frame) {
    int frames = 0;
    while (!unit.IsTurnReady() && frames < 1000) {
      world.Step(frame);
      ++frames;
    }
    return frames;
  }
};

TEST_F(StaminaTest, GaugeFillsByWholeStepsInFloatArithmetic) {
  // 0.01 added 100 times is 0.99999934 in 32 bits, so an average unit is ready on step 101
  // (2.02 s of 0.02 s frames); twice as fast, 0.02 a step, on step 51.
  struct Case {
    float spd;
    int frames;
  };
  // A step adds 0.01 x spd / 10, which is 0.01 at speed 10 and 0.02 at speed 20.
  for (const Case& c : {Case{10, 101}, Case{20, 51}}) {
    UnitStats& u = Unit();
    u.data.spd = c.spd;
    Ticking(u);
    EXPECT_EQ(FramesUntilReady(u, 0.02f), c.frames) << "speed " << c.spd;
    EXPECT_EQ(u.GetSta(), 1.0f) << "a step never lifts the gauge above the maximum";
    // Switched off so that it does not go on ticking during the next case's frames.
    u.gameObject().SetActive(false);
  }
}

TEST_F(StaminaTest, AFrameRunsEveryWholeIntervalTheDefaultClockOnlyOne) {
  UnitStats& u = Unit();
  u.data.spd = 10.0f;
  Ticker& t = Ticking(u);
  int steps = 0;
  Connection counted = u.OnSTAChanged.Add([&] { ++steps; });
  // 0.05 s holds two intervals of 0.02 with 0.01 left over. The stamina clock raises its event for
  // each of the two steps.
  world.Step(0.05f);
  EXPECT_EQ(steps, 2);
  EXPECT_NEAR(u.tick, 0.01f, 1e-6f);
  EXPECT_FLOAT_EQ(u.GetSta(), 0.02f);
  EXPECT_EQ(t.lastDefaultTick, 0.01f) << "both intervals are used up, one amount is given";
  EXPECT_NEAR(u.defaultTick, 0.01f, 1e-6f);
  // The 0.01 carried over makes 0.025, enough for one more step, and 0.005 remains.
  world.Step(0.015f);
  EXPECT_EQ(steps, 3) << "the remainder carries over";
  EXPECT_EQ(t.lastDefaultTick, 0.01f);
  // Now 0.005 + 0.005 = 0.01 has gathered, half an interval, so neither clock moves.
  world.Step(0.005f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(t.lastDefaultTick, 0.0f) << "less than an interval has gathered";

  // Game speed 2, the player's default, doubles every amount.
  options->gameSpeed = 2.0f;
  // With the 0.01 still waiting there is 0.03, one interval, and it pays 0.01 x 2.
  world.Step(0.02f);
  EXPECT_EQ(t.lastDefaultTick, 0.02f);
}

TEST_F(StaminaTest, StartCostsAndReadiness) {
  UnitStats& first = Unit();
  // With firstStrike the battle starts on a full gauge, so no random start is needed.
  first.passiveStatChange.firstStrike = 1.0f;
  first.InitBattle();  // no draw
  EXPECT_TRUE(first.IsTurnReady());

  UnitStats& other = Unit();
  {
    ScriptedRandom random({0.5});  // the start is drawn between 0 and half the gauge
    other.InitBattle();
  }
  EXPECT_EQ(other.GetSta(), 0.5f);
  EXPECT_FALSE(other.IsTurnReady());
  {
    ScriptedRandom random({0.6});  // outside the range the start is drawn from
    EXPECT_THROW(other.InitBattle(), std::logic_error);
  }
  other.InitField();
  EXPECT_EQ(other.GetSta(), 0.0f);

  // A cost may exceed what is in the gauge: 1 - 1.5 leaves a debt that has to be refilled before
  // the next turn.
  first.UseStaRaw(1.5f);
  EXPECT_EQ(first.GetSta(), -0.5f);
  EXPECT_EQ(first.GetStaPct(), -0.5f);
  // -0.5 - 5 would be -5.5, but the gauge is held at its minimum of -2.
  first.UseStaRaw(5.0f);
  EXPECT_EQ(first.GetSta(), -2.0f) << "costs never push the gauge below its minimum";
  EXPECT_EQ(first.GetMaxSta(), 1.0f);

  // The gauge is filled again so that only the HP can keep the unit from being ready.
  first.sta = 1.0f;
  first.data.hp = 0.5f;
  EXPECT_FALSE(first.IsTurnReady()) << "a dead unit is never ready";
}

TEST_F(StaminaTest, AStunnedUnitsGaugeAndChargeStandStill) {
  UnitStats& u = Unit();
  // Stun blocks both the gauge and the charge. The cast stays open at 0 and is not cancelled.
  u.statusEffectsStatChange.stun = 1.0f;
  u.UpdateSta(10.0f);
  EXPECT_EQ(u.GetSta(), 0.0f);
  u.InitCastTime(1.0f);
  u.UpdateCastTime();
  EXPECT_EQ(u.GetCastTime(), 0.0f);
  EXPECT_TRUE(u.IsCastTime());
}

TEST_F(StaminaTest, ABrokenAverageSpeedCountsAsOne) {
  // The unit's speed is divided by this average, so 0, a negative or NaN would spoil the gauge and
  // infinity would freeze it. Read as 1, it gives 0.01 x 1 / 1.
  for (float average : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    UnitStats& u = Unit();
    u.data.spd = 1.0f;
    u.UpdateSta(average);
    EXPECT_EQ(u.GetSta(), 0.01f) << average;
  }
}

TEST_F(StaminaTest, ClockValuesThatCouldNeverPassAreRefusedOnLoad) {
  Orv::Engine::AssetDatabase db;
  db.LoadText(R"({"assets": [
    {"type": "RpgValues", "name": "broken", "tickInterval": 0, "staMax": -1, "statusTicksPerTurn": 0, "critDmg": 150},
    {"type": "RpgValues", "name": "fine", "tickInterval": 1e-10},
    {"type": "RpgValues", "name": "finest", "tickInterval": 0.001}
  ]})",
              "values.json");
  const auto* asset = db.Get<RpgValuesAsset>("broken");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->values.tickInterval, 0.02f);
  EXPECT_EQ(asset->values.staMax, 1.0f);
  EXPECT_EQ(asset->values.statusTicksPerTurn, 2.0f);
  // Only the refused fields go back to their defaults. The rest of the asset is kept as written.
  EXPECT_EQ(asset->values.critDmg, 150.0f);
  // A step so fine that a frame would never run out of steps is refused too.
  EXPECT_EQ(db.Get<RpgValuesAsset>("fine")->values.tickInterval, 0.02f);
  // 0.001 is the smallest interval accepted, so the limit itself passes.
  EXPECT_EQ(db.Get<RpgValuesAsset>("finest")->values.tickInterval, 0.001f);
  // Counts the load errors that contain the given text.
  const auto named = [&](const std::string& text) {
    return std::count_if(db.Errors().begin(), db.Errors().end(),
                         [&](const std::string& e) { return e.find(text) != std::string::npos; });
  };
  // Both 'broken' and 'fine' are refused here, while 'finest' adds no error.
  EXPECT_EQ(named("'tickInterval'"), 2);
  EXPECT_EQ(named("'tickInterval': 1E-10 is below 0.001; using 0.02"), 1);
  EXPECT_EQ(named("'staMax': -1 is not above 0; using 1"), 1);
  EXPECT_EQ(named("'statusTicksPerTurn'"), 1);

  // Set in code, such an interval still cannot spin the clocks: each falls back to the default.
  for (const float interval : {0.0f, 1e-10f}) {
    RpgValuesData broken = *values;
    broken.tickInterval = interval;
    values->Set(broken);
    UnitStats& u = Unit();
    u.data.spd = 10.0f;
    Ticker& t = Ticking(u);
    world.Step(0.02f);
    // One frame of 0.02 s is exactly one default interval, so the unit makes a single normal step.
    EXPECT_EQ(u.GetSta(), 0.01f) << interval;
    EXPECT_EQ(t.lastDefaultTick, 0.01f) << interval;
    u.gameObject().SetActive(false);
  }
}

TEST_F(StaminaTest, CastTimeChargesByFrames) {
  // The row is a percentage: 100 gives a cast time of 1, and the 150 used in the next test gives
  // 1.5.
  const AbilitySlot spell = Ability([](PlainAbility& a) { a.abilityAttributeSlots = {Row(Id::castTime, 100.0f)}; });
  UnitStats& u = Unit();
  u.InitCastTime(u.GetMaxCastTimeForAbility(spell));
  EXPECT_EQ(u.maxCastTime, 1.0f);
  Ticker& t = Ticking(u);
  t.charging = true;
  int frames = 0;
  while (u.IsCastTime() && frames < 1000) {
    world.Step(0.05f);  // the charge does not depend on the frame time
    ++frames;
  }
  EXPECT_EQ(frames, 101) << "0.01 a frame reaches 1 on the 101st";
  // The last step would go past 1, so the charge stops at its maximum.
  EXPECT_EQ(u.GetCastTimePct(), 1.0f);

  const AbilitySlot instant = Ability([](PlainAbility&) {});
  u.InitCastTime(u.GetMaxCastTimeForAbility(instant));
  EXPECT_EQ(u.maxCastTime, 0.0f);
  EXPECT_FALSE(u.IsCastTime());
  EXPECT_EQ(u.GetCastTimePct(), 0.0f) << "no cast time reads as 0, not 0/0";
}

TEST_F(StaminaTest, ItemCastSpeedScalesConsumablesOnly) {
  const auto withCastTime = [&](ItemType type) {
    return Ability([](PlainAbility& a) { a.abilityAttributeSlots = {Row(Id::castTime, 150.0f)}; }, type);
  };
  struct Case {
    ItemType type;
    float itemCastSpeed, max;
  };
  // A consumable takes 1.5 x (1 + itemCastSpeed): 3 at 1 and nothing at -1. An ordinary ability
  // keeps its 1.5 at the same setting.
  const Case cases[] = {{ItemType::Consumable, 1, 3}, {ItemType::Bombs, 0, 1.5f},
                        {ItemType::Consumable, -1, 0}, {ItemType::Ability, 1, 1.5f}};
  for (const Case& c : cases) {
    UnitStats& u = Unit();
    u.data.itemCastSpeed = c.itemCastSpeed;
    EXPECT_EQ(u.GetMaxCastTimeForAbility(withCastTime(c.type)), c.max)
        << static_cast<int>(c.type) << " at " << c.itemCastSpeed;
  }
}

TEST_F(StaminaTest, CostsAndWhoCanPayThem) {
  struct Case {
    const char* what;
    bool percentage;
    float mpCost, hpCost, mpMinusMult, maxHp, hp, mp;
    float expectMp, expectHp;
    bool canUse;
  };
  // An MP cost is floored after the reduction, 10 x 0.75 = 7.5 to 7, while an HP cost keeps its
  // fraction. Percentage costs are shares of the maximum, not of what is left. Paying must leave
  // at least 1 HP, since a unit below that counts as dead.
  const Case cases[] = {
      {"MP 10 less 25%", false, 10, 0, 25, 55, 55, 50, 7, 0, true},
      {"MP 10 less 100%", false, 10, 0, 100, 55, 55, 50, 0, 0, true},
      {"a tenth of 55", true, 0.1f, 0.1f, 0, 55, 55, 55, 5, 5.5f, true},
      {"5 HP cannot pay 5.5", true, 0.1f, 0.1f, 0, 55, 5, 55, 5, 5.5f, false},
      {"6 HP would be left with 0.5", true, 0.1f, 0.1f, 0, 55, 6, 55, 5, 5.5f, false},
      {"7 HP keeps 1.5", true, 0.1f, 0.1f, 0, 55, 7, 55, 5, 5.5f, true},
      {"an HP cost of everything", false, 0, 10, 0, 10, 10, 10, 0, 10, false},
      {"too little MP", false, 10, 0, 0, 50, 50, 9, 10, 0, false},
  };
  for (const Case& c : cases) {
    UnitStats& u = Unit(c.maxHp);
    // Set after Unit, which fills HP to the maximum.
    u.data.hp = c.hp;
    u.data.maxMp = 55.0f;
    u.data.mp = c.mp;
    u.data.mpMinusMult = c.mpMinusMult;
    const AbilitySlot slot = Ability([&](PlainAbility& a) {
      a.isUseCostPercentage = c.percentage;
      a.abilityAttributeSlots = {Row(Id::useCostMp, c.mpCost), Row(Id::useCostHp, c.hpCost)};
    });
    EXPECT_EQ(u.GetMpCost(slot), c.expectMp) << c.what;
    EXPECT_EQ(u.GetHpCost(slot), c.expectHp) << c.what;
    EXPECT_EQ(u.CanUse(slot), c.canUse) << c.what;
  }
  UnitStats& dead = Unit();
  dead.data.hp = 0.0f;
  // The ability costs nothing, so it is being dead that rules it out.
  EXPECT_FALSE(dead.CanUse(Ability([](PlainAbility&) {})));
}

TEST_F(StaminaTest, UsingAnAbilityPaysStaminaThenMpThenHp) {
  UnitStats& u = Unit(100.0f);
  u.sta = 1.0f;
  const AbilitySlot slot = Ability([](PlainAbility& a) {
    a.abilityAttributeSlots = {Row(Id::useCostSta, 0.5f), Row(Id::useCostMp, 8.0f), Row(Id::useCostHp, 12.0f)};
  });
  std::vector<std::string> order;
  Connection s = u.OnSTAChanged.Add([&] { order.push_back("sta"); });
  Connection m = u.OnMPChanged.Add([&] { order.push_back("mp"); });
  Connection h = u.OnHPChanged.Add([&] { order.push_back("hp"); });
  // The second argument decides whether stamina is charged. MP and HP are paid separately from it.
  u.UseAbilitySlot(slot, true);
  EXPECT_EQ(order, (std::vector<std::string>{"sta", "mp", "hp"}));
  EXPECT_EQ(u.GetSta(), 0.5f);
  EXPECT_EQ(u.data.mp, 42.0f);
  EXPECT_EQ(u.data.hp, 88.0f);
  // The gauge stays at 0.5, while MP goes down by 8 again, from 42 to 34.
  u.UseAbilitySlot(slot, false);  // from the field menu, or a counter-attack
  EXPECT_EQ(u.GetSta(), 0.5f);
  EXPECT_EQ(u.data.mp, 34.0f);
}

}  // namespace
