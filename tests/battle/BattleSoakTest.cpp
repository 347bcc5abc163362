/*
 * Plays many random battles in one level and checks after each that no unit, gold or item was lost
 * or left in a wrong state. Each round seeds the shared random source, clears the previous units,
 * builds one to three units a side, hands them to the arena and steps frames until an outcome
 * shows. The party's gold and bag carry over from round to round, so the checks compare against
 * values taken just before the hand-off. The three outcomes are tallied, and each must occur at
 * least once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/arena/BattleArena.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tools.h"
#include "framework/input/OrvInput.h"
#include "rpg/items/LootSlot.h"
#include "tests/battle/WholeBattleFixture.h"

namespace Orv::Rpg {
namespace {

using Common::OrvInputAction;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kBattles = 150;  // the sanitizer build is about ten times slower
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kBattles = 150;
#else
constexpr int kBattles = 1000;
#endif
#else
constexpr int kBattles = 1000;
#endif

// Many battles between random parties, one after another in one level, each from its own seed.
class BattleSoakTest : public Testing::WholeBattleFixture {
 protected:
  // Each generator lives for one loop pass only, so the global pointer must not outlast the test.
  ~BattleSoakTest() override { Common::Tools::SetRandomSource(nullptr); }

  // Sums quantities rather than slots, so the total stays the same however the pieces are stacked.
  static int32_t Pieces(const Inventory& bag) {
    int32_t n = 0;
    for (const auto& slot : bag.GetInventorySlots()) n += slot->GetQuantity();
    return n;
  }
  float Draw(float low, float high) { return Common::Tools::Random(low, high); }
  // The upper bound of the integer draw is exclusive, so Count(1, 3) gives 1, 2 or 3.
  int Count(int low, int high) { return Common::Tools::Random(low, high + 1); }
};

TEST_F(BattleSoakTest, RandomBattlesEndInVictoryDefeatOrFlightKeepingUnitsGoldAndItemsWhole) {
  const auto& drops = Asset<LootTableData>("SlimeDrops");
  std::vector<Engine::GameObject*> units;
  int outcomes[3] = {0, 0, 0};  // victory, defeat, flight
  for (int seed = 1; seed <= kBattles; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Common::RandomGenerator random(static_cast<uint64_t>(seed));
    Common::Tools::SetRandomSource(&random);
    for (Engine::GameObject* unit : units) world.Destroy(unit);
    units.clear();
    party->activeParty.clear();
    party->heroList.clear();
    Step();

    std::vector<UnitBattleController*> heroes, gang;
    for (int i = 0, n = Count(1, 3); i < n; ++i) {
      heroes.push_back(&RealHero("Hero" + std::to_string(i),
                                 {.spd = Draw(5.0f, 30.0f), .hp = Draw(10.0f, 120.0f), .atk = Draw(0.0f, 10.0f)}));
      // Only the first hero can be led by the menu: at seed 3 Hero0 is and the others act alone,
      // while at seeds 1 and 2 all are automatic.
      StatsOf(*heroes.back()).isAuto = i > 0 || seed % 3 != 0;  // every third battle a hero is led by the menu
    }
    for (int i = 0, n = Count(1, 3); i < n; ++i) {
      gang.push_back(&RealEnemy("Enemy" + std::to_string(i), {.spd = Draw(5.0f, 30.0f), .hp = Draw(5.0f, 80.0f),
                                                              .atk = Draw(0.0f, 10.0f), .exp = Draw(0.0f, 20.0f),
                                                              .gold = Draw(0.0f, 40.0f)}));
      gang.back()->GetComponent<LootTable>()->dropSlotsTable = {RefTo(&drops)};  // rolled at its first frame
    }
    for (auto* unit : heroes) units.push_back(&unit->gameObject());
    for (auto* unit : gang) units.push_back(&unit->gameObject());

    const float goldBefore = inventory->gold;
    const int32_t piecesBefore = Pieces(*inventory);
    const std::size_t victoriesBefore = screens->victories.size();
    const int defeatsBefore = screens->defeats;
    // -1 never equals a frame index, so the other battles make no attempt. The extra draw happens
    // only for these seeds and shifts the draws after it.
    const int fleeAt = seed % 4 == 0 ? Count(60, 600) : -1;  // every fourth battle the party tries to run

    std::vector<Engine::GameObject*> gangObjects;
    for (auto* unit : gang) gangObjects.push_back(&unit->gameObject());
    ASSERT_TRUE(handOff->ActivateBattleArena(*party, gangObjects, arenas, music));
    ASSERT_TRUE(StepUntil([&] { return arena->inUse; }, 20));
    // Read once the arena is in use, before a victory can move the gang's loot to the party.
    const int32_t loot = Pieces(*arena->enemyParty->partyInventory);

    int outcome = -1;
    // 30000 frames of 0.02 s make 600 s of game time.
    for (int f = 0; f < 50 * 600 && outcome < 0; ++f) {
      Step();
      ASSERT_GE(inventory->gold, 0.0f) << "at frame " << frame;
      // The attempt is made at that one frame; if the arena is in another state then, the battle
      // simply goes on.
      if (f == fleeAt && arena->stateMachine.GetKey() == "BattleTickState") arena->Flee();
      // The screens keep their records across battles, so an outcome is a rise over the count
      // taken before.
      if (screens->victories.size() > victoriesBefore) {
        // The victory screen holds the arena until a press.
        input->Press(OrvInputAction::UISUBMIT);
        ASSERT_TRUE(StepUntil([&] { return !arena->inUse; }, 100));
        outcome = 0;
      } else if (screens->defeats > defeatsBefore) {
        // Stands in for the restart from the title, which would end the level.
        arena->ExitBattle(false);
        outcome = 1;
      } else if (!arena->inUse) {
        // The arena was freed with neither screen shown, which leaves flight.
        outcome = 2;
      }
    }
    ASSERT_GE(outcome, 0) << "the battle did not end within ten minutes of game time";
    ++outcomes[outcome];

    for (auto* unit : heroes) {
      EXPECT_FALSE(unit->GetComponent<UnitState>()->inEvent()) << unit->gameObject().name();
      EXPECT_FALSE(unit->GetComponent<UnitState>()->inBattle()) << unit->gameObject().name();
    }
    for (auto* unit : gang) EXPECT_FALSE(unit->GetComponent<UnitState>()->inEvent()) << unit->gameObject().name();
    EXPECT_GE(inventory->gold, 0.0f);
    if (outcome == 0) {
      const auto& shown = screens->victories.back();
      EXPECT_GE(shown.gold, 0.0f);
      EXPECT_EQ(inventory->gold, goldBefore + shown.gold);
      // Pieces that did not go into the bag count too: 10 before and 3 looted with 1 left behind
      // gives 12 + 1 = 13.
      EXPECT_EQ(Pieces(*inventory) + static_cast<int32_t>(shown.leftBehind.size()), piecesBefore + loot);
    } else {
      EXPECT_EQ(inventory->gold, goldBefore);
      EXPECT_EQ(Pieces(*inventory), piecesBefore);
    }
    EXPECT_TRUE(arena->unitQueue.empty() || !arena->inUse);
    // EXPECT failures do not end the test, so the loop stops here at the first failing seed.
    if (HasFatalFailure() || ::testing::Test::HasFailure()) break;
  }
  RecordProperty("victories", outcomes[0]);
  RecordProperty("defeats", outcomes[1]);
  RecordProperty("flights", outcomes[2]);
  // Every way out was taken.
  EXPECT_GT(outcomes[0], 0);
  EXPECT_GT(outcomes[1], 0);
  EXPECT_GT(outcomes[2], 0);
}

}  // namespace
}  // namespace Orv::Rpg
