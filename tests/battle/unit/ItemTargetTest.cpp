/*
 * Checks the record of a chosen action: how often it runs, whether the current run is a repeat,
 * and whom it is aimed at. The repeat count comes from the ability's numRepeat value, UseRepeat
 * takes one off after each execution, and NeedsRepeat says whether another follows. Execute below
 * plays the part of the execute state's loop. The last test covers the weighted draw by which one
 * candidate action is picked from several.
 */
#include "battle/unit/ItemTarget.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/unit/UnitBattleController.h"
#include "engine/core/GameObject.h"
#include "framework/core/Tools.h"
#include "rpg/units/UnitStats.h"
#include "rpg/items/AbilityAttributeSlot.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/FakeBattleUnit.h"
#include "tests/support/rpg/RpgFixture.h"

namespace Orv::Rpg {
namespace {

using Testing::ScriptedRandom;

class ItemTargetTest : public Testing::RpgFixture {
 protected:
  // An ability whose repeat value at level 1 is `repeats`.
  AbilitySlot Repeating(float repeats) {
    auto ability = std::make_shared<Testing::PlainAbility>();
    ability->abilityAttributeSlots.push_back({AbilityAttributeSlotId::numRepeat, repeats});
    // The name takes the list's size before the push, so the items are called Repeat0, Repeat1 and
    // so on.
    m_items.push_back(Testing::MakeAbilityItem("Repeat" + std::to_string(m_items.size()), ability));
    return AbilitySlot(m_items.back().get());
  }

 private:
  // Owns the items for the whole test, because the slots handed out are built from bare pointers.
  std::vector<std::shared_ptr<Item>> m_items;
};

// The execute state's use of the record: the first execution pays, every repeat after it is
// free, and the record says after each execution whether another one follows.
struct Executions {
  int executions = 0;
  int paid = 0;
  // The flag as it stood before each UseRepeat; the first entry belongs to the paid execution.
  std::vector<bool> repeatingSeen;
};
Executions Execute(ItemTarget& action) {
  Executions run;
  // The check comes after the body, so an action runs once even when its count is 0 or negative.
  do {
    run.repeatingSeen.push_back(action.repeating);
    if (!action.repeating) ++run.paid;
    ++run.executions;
    // Must follow the reading of `repeating`, which it sets; called earlier, it would make the
    // first execution look free.
    action.UseRepeat();
  } while (action.NeedsRepeat() && run.executions < 100);
  // The cap of 100 turns a count that never runs out into a failed expectation instead of a hang.
  return run;
}

TEST_F(ItemTargetTest, AnActionRunsItsRepeatValueTimesAndPaysOnce) {
  struct Case {
    float repeats;
    int executions;
  };
  // The fraction is cut off, not rounded: 2.9 gives 2 executions. With 3.0 the count goes 2, 1, 0
  // and the loop ends after the third.
  for (const Case& c : {Case{3.0f, 3}, Case{1.0f, 1}, Case{0.0f, 1}, Case{-2.0f, 1}, Case{2.9f, 2}}) {
    SCOPED_TRACE("numRepeat " + std::to_string(c.repeats));
    ItemTarget action(Repeating(c.repeats), std::nullopt);
    EXPECT_FALSE(action.repeating);
    const Executions run = Execute(action);
    EXPECT_EQ(run.executions, c.executions);
    EXPECT_EQ(run.paid, 1);
    ASSERT_FALSE(run.repeatingSeen.empty());
    EXPECT_FALSE(run.repeatingSeen.front());
    for (std::size_t i = 1; i < run.repeatingSeen.size(); ++i) EXPECT_TRUE(run.repeatingSeen[i]);
    EXPECT_FALSE(action.NeedsRepeat());
  }
}

TEST_F(ItemTargetTest, RepeatsCountDownFromTheSlotValueAtItsLevel) {
  ItemTarget action(Repeating(3.0f), BattlerList{});
  EXPECT_EQ(action.numRepeat, 3);
  // An empty target list stays a list, while std::nullopt below leaves `targets` unset; the two
  // are different states.
  ASSERT_TRUE(action.targets.has_value());
  EXPECT_TRUE(action.targets->empty());
  action.UseRepeat();
  EXPECT_EQ(action.numRepeat, 2);
  EXPECT_TRUE(action.repeating);
  EXPECT_TRUE(action.NeedsRepeat());

  // The lowest count a slot can give still runs once and stays put.
  ItemTarget floor(Repeating(-1.0e30f), std::nullopt);
  EXPECT_FALSE(floor.targets.has_value());
  // Taking one off the lowest int would overflow, and a count wrapped to a positive number would
  // read as more repeats.
  floor.UseRepeat();
  EXPECT_FALSE(floor.NeedsRepeat());
}

TEST_F(ItemTargetTest, UnitsAtHandBecomeHandlesAndNullEntriesAreLeftOut) {
  auto& go = Engine::GameObject::Create("Unit");
  go.AddComponent<UnitStats>();
  auto& unit = go.AddComponent<UnitBattleController>();
  ItemTarget action(Repeating(1.0f), std::vector<UnitBattleController*>{&unit, nullptr});
  ASSERT_TRUE(action.targets.has_value());
  ASSERT_EQ(action.targets->size(), 1u);
  EXPECT_EQ(action.targets->front().Get(), &unit);
}

TEST_F(ItemTargetTest, CandidatesAreDrawnInProportionToTheirWeight) {
  ItemTargetWeight fresh;
  EXPECT_EQ(fresh.GetChance(), 100.0f);
  EXPECT_EQ(fresh.itemTarget, nullptr);

  std::vector<ItemTargetWeight> halves(2);
  halves[0].chance = halves[1].chance = 50.0f;
  {
    // The weights add up to 100. A draw of 49 falls in the first half, 50 already belongs to the
    // second, and 100, the top of the range, still gives the last index.
    ScriptedRandom draws({49.0, 50.0, 100.0});
    EXPECT_EQ(Common::Tools::WeightedRandom(halves), 0);
    EXPECT_EQ(Common::Tools::WeightedRandom(halves), 1);
    EXPECT_EQ(Common::Tools::WeightedRandom(halves), 1);
  }
  // The fixed seed makes the count repeatable. Of 10000 even draws 5000 are expected with a
  // standard deviation of 50, so the bounds lie six deviations away.
  Common::Tools::SeedRandom(17);
  int first = 0;
  for (int i = 0; i < 10000; ++i) first += Common::Tools::WeightedRandom(halves) == 0 ? 1 : 0;
  EXPECT_GT(first, 4700);
  EXPECT_LT(first, 5300);

  // A weight of 0 in front of a positive one is never drawn, not even by the lowest draw.
  std::vector<ItemTargetWeight> zeroFirst(2);
  // The second entry keeps its default of 100, so it holds the whole range from 0 to 100.
  zeroFirst[0].chance = 0.0f;
  ScriptedRandom low({0.0, 100.0});
  EXPECT_EQ(Common::Tools::WeightedRandom(zeroFirst), 1);
  EXPECT_EQ(Common::Tools::WeightedRandom(zeroFirst), 1);
}

}  // namespace
}  // namespace Orv::Rpg
