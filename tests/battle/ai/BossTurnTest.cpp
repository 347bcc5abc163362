#include <gtest/gtest.h>

#include "battle/ai/bosses/UnitBattleAIShiftySlime.h"
#include "framework/core/Tools.h"
#include "tests/battle/unit/UnitBattleFixture.h"

namespace Orv::Testing {
namespace {

using Rpg::UnitBattleController;
using Vellora::UnitBattleAIShiftySlime;
using State = UnitBattleAIShiftySlime::ShiftySlimeState;

// A boss AI driving a real battle unit: the choose state asks it at the battle's first turn, and
// its hook runs on the cast event of the action it chose, not before.
class BossTurnTest : public UnitBattleFixture {
 public:
  UnitBattleController& slime = Battler("Slime", {.tag = Common::Tags::enemy});
  UnitBattleAIShiftySlime& ai = slime.gameObject().AddComponent<UnitBattleAIShiftySlime>();

  BossTurnTest() {
    auto change = [&] {
      return Ability([](PlainAbility& a) {
        a.targetType = Rpg::TargetType::user;
        a.abilityType = Rpg::AbilityType::buff;
        a.animationType = Rpg::AnimationType::magic;
      });
    };
    ai.earthChange = change();
    ai.fireChange = change();
    ai.waterChange = change();
    slime.unitBattleAI = &ai;  // the base AI the unit was made with stays, unused
    Common::Tools::SeedRandom(19);
  }
  State StateOf(const Rpg::AbilitySlot& executed) const {
    if (executed == ai.earthChange) return State::earth;
    if (executed == ai.fireChange) return State::fire;
    return State::water;
  }
};

TEST_F(BossTurnTest, TheShiftySlimeTakesItsElementWhenItsChangeFires) {
  Rpg::AbilitySlot executed;
  State atCast = State::earth;
  auto cast = slime.animationEventHandler->OnCast.Add([&] {
    atCast = ai.state;  // the relay's listeners run before the unit acts on the event
    if (slime.itemTarget) executed = slime.itemTarget->abilitySlot;
  });
  ASSERT_TRUE(RunUntil([&] { return Key(slime) == "moveToSpawnState"; }, 64 * 5));
  EXPECT_EQ(ai.turnCounter, 1);
  ASSERT_TRUE(executed.item);
  EXPECT_EQ(atCast, State::none);
  EXPECT_EQ(ai.state, StateOf(executed));

  slime.ReturnFromBattle();  // every battle starts without an element
  EXPECT_EQ(ai.state, State::none);
  EXPECT_EQ(ai.turnCounter, 0);
}

}  // namespace
}  // namespace Orv::Testing
