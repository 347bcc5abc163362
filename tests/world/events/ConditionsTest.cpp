/*
 * Checks the conditions that gate field events against the stores they read: saved and temporary
 * flags, guids, the inventory and the bestiary. Each condition sits on an object of its own and is
 * asked directly through IsValid, with no frames needed. The last test covers the components that
 * write flags, at start or when enabled, and the activator that switches two lists of objects by
 * the outcome of its conditions.
 */
#include <gtest/gtest.h>

#include "world/events/Conditions.h"
#include "tests/world/events/FieldFixture.h"

namespace Orv::Testing {
namespace {

using Common::ValCompare;

class ConditionsTest : public FieldFixture {
 public:
  template <class T>
  T& Make() {
    return Engine::GameObject::Create("Condition").AddComponent<T>();
  }
  void Give(const std::string& item, int32_t quantity) {
    Rpg::InventorySlot slot(&ItemAsset(item), quantity);
    inventory->AddInventory(&slot, true);
  }
};

// A flag condition holds when the flag's presence equals `value`, which is false unless set.
// SetValue writes to the same set that IsValid reads, chosen by isTemp.
TEST_F(ConditionsTest, FlagConditionsReadAndWriteTheirOwnSet) {
  auto& saved = Make<Rpg::BoolCondition>();
  saved.key = "GATE";
  auto& temp = Make<Rpg::BoolCondition>();
  temp.key = "GATE";
  temp.isTemp = true;
  EXPECT_TRUE(saved.IsValid() && temp.IsValid());  // value false: valid while the flag is absent
  Store().AddFlag("GATE");
  EXPECT_FALSE(saved.IsValid());
  EXPECT_TRUE(temp.IsValid());  // the saved flag is not the temporary one
  temp.SetValue(true);
  EXPECT_TRUE(Store().HasTempFlag("GATE"));
  EXPECT_FALSE(temp.IsValid());
  saved.SetValue(false);
  EXPECT_FALSE(Store().HasFlag("GATE"));
  EXPECT_TRUE(saved.IsValid());

  auto& guid = Make<Rpg::GuidCondition>();
  guid.guid = "chest-7";
  guid.value = false;  // not consulted
  EXPECT_FALSE(guid.IsValid());
  guid.RegisterGuid();
  EXPECT_TRUE(guid.IsValid());
  EXPECT_TRUE(Store().ContainsGuid("chest-7"));
}

TEST_F(ConditionsTest, InventoryAndKillConditionsCompareWithTheirValue) {
  struct Case {
    int32_t held;
    ValCompare comparison;
    int32_t num;
    bool value;
    bool valid;
  };
  // The comparison's outcome has to equal `value`. With 3 held, notEqual 3 is false, so the row
  // whose value is false is valid.
  const Case cases[] = {
      {0, ValCompare::greaterEqual, 0, true, true},   // owns none, still at least 0
      {0, ValCompare::greater, 0, true, false},
      {3, ValCompare::equal, 3, true, true},
      {3, ValCompare::notEqual, 3, false, true},
      {3, ValCompare::less, 4, true, true},
      {3, ValCompare::lessEqual, 2, true, false},
      {3, static_cast<ValCompare>(9), 3, true, false},  // an unknown comparison never holds
  };
  auto& condition = Make<Rpg::InventoryCondition>();
  condition.item = &ItemAsset("Potion");
  int32_t held = 0;
  for (const Case& c : cases) {
    // Give can only add, so rows must never lower `held`. The first row with 3 adds three potions
    // and the later ones add none.
    if (c.held > held) Give("Potion", c.held - held);
    held = c.held;
    condition.comparison = c.comparison;
    condition.num = c.num;
    condition.value = c.value;
    EXPECT_EQ(condition.IsValid(), c.valid) << "held " << c.held << " num " << c.num;
  }

  auto& kills = Make<Rpg::MonsterKilledCondition>();
  kills.enemyId = "Slime";
  // With no kill on record the condition is false, which matches this value. A single kill turns
  // the result round.
  kills.value = false;
  EXPECT_TRUE(kills.IsValid());
  bestiary->KillMonster("Slime", 1);
  EXPECT_FALSE(kills.IsValid());
  kills.value = true;
  EXPECT_TRUE(kills.IsValid());
}

TEST_F(ConditionsTest, WritersActAtStartOrOnEnableAndActivateSwitchesObjectsOnce) {
  auto& register_ = Make<Rpg::RegisterConditionOnEnabled>();
  register_.key = "SEEN";
  register_.value = true;
  // Make has already put the component on a live object before the key was set. Switching it off
  // and on gives an enabling that sees both key and value.
  register_.SetEnabled(false);
  register_.SetEnabled(true);
  EXPECT_TRUE(Store().HasFlag("SEEN"));
  register_.value = false;
  register_.SetEnabled(false);
  register_.SetEnabled(true);
  EXPECT_FALSE(Store().HasFlag("SEEN"));

  auto& init = Make<Rpg::InitializeCondition>();
  init.key = "ROOM";
  init.isTemp = true;
  init.value = true;
  Rpg::RegisterBool{"BELL", true}.Register();
  EXPECT_TRUE(Store().HasFlag("BELL"));

  auto& valid = Engine::GameObject::Create("Valid");
  auto& invalid = Engine::GameObject::Create("Invalid");
  // The two objects start in the opposite of the expected state, so the first activation has to
  // switch both.
  valid.SetActive(false);
  auto& activator = Make<Rpg::ActivateOnCondition>();
  activator.validObjects = {&valid};
  activator.invalidObjects = {&invalid};
  Frames();
  EXPECT_TRUE(Store().HasTempFlag("ROOM"));
  EXPECT_TRUE(valid.activeSelf());  // no conditions: all hold
  EXPECT_FALSE(invalid.activeSelf());

  // A register condition in the list never holds, so the all-of test fails.
  activator.conditions = {&register_};
  activator.Activate();
  EXPECT_FALSE(valid.activeSelf());
  EXPECT_TRUE(invalid.activeSelf());
}

}  // namespace
}  // namespace Orv::Testing
