/*
 * Follows an unidentified piece through reforging: Start checks, takes the price and removes the
 * piece from the bag, Reroll pays again for another result, and Collect puts the chosen reward
 * into the bag. The rewards depend on the table that belongs to the piece's level. Refused calls
 * are checked for leaving both gold and piece untouched.
 */
#include <string>

#include <gtest/gtest.h>

#include "framework/core/Tools.h"
#include "rpg/items/Reforge.h"
#include "tests/support/rpg/PartyFixture.h"

using namespace Orv::Rpg;

namespace {

class Reforging : public Orv::Testing::PartyFixture {
 protected:
  // A fixed seed makes the rolls repeat from run to run, yet where a table has two entries the
  // tests accept either.
  Reforging() { Orv::Common::Tools::SeedRandom(21); }
  InventorySlotPtr Oddity(int32_t level) {
    InventorySlot slot(&ItemAsset("Oddity"));
    slot.level = level;
    EXPECT_TRUE(inventory->AddInventory(&slot, false));
    // Returns the slot the bag holds, not the local one, since Start is given the piece in the
    // bag. It relies on new equipment being added at the end.
    return inventory->equipments.back();
  }
  PartyStats stats;
};

// Gold equal to the price: the roll leaves 0 and the next one is refused; collecting counts one
// reforge and takes the result into the bag.
TEST_F(Reforging, ARollIsPaidOnceAndCollectedOnce) {
  auto piece = Oddity(1);
  ASSERT_EQ(Reforge::Price(*piece), 75);  // half of 150 at level 1, common
  inventory->gold = 75;
  ReforgeRoll roll = Reforge::Start(*inventory, piece);
  ASSERT_EQ(roll.result, ReforgeResult::Ok);
  EXPECT_EQ(inventory->gold, 0.0f);
  // The bag has let go of the piece; the local pointer keeps it alive for the rerolls.
  EXPECT_FALSE(inventory->Holds(piece.get()));
  const std::string got = roll.reward->item->id();
  EXPECT_TRUE(got == "BronzeSword" || got == "OldCrown") << got;
  EXPECT_EQ(Reforge::Reroll(*inventory, *piece).result, ReforgeResult::NotEnoughGold);

  inventory->gold = 75;
  ReforgeRoll again = Reforge::Reroll(*inventory, *piece);
  ASSERT_EQ(again.result, ReforgeResult::Ok);
  EXPECT_EQ(inventory->gold, 0.0f);
  ASSERT_TRUE(Reforge::Collect(*inventory, again.reward, stats));
  EXPECT_EQ(stats.reforgeUsed, 1);
  // One piece, not two: the first reward was never collected.
  ASSERT_EQ(inventory->equipments.size(), 1u);
  EXPECT_EQ(inventory->equipments.front()->item.Get(), again.reward->item.Get());
}

TEST_F(Reforging, ThePiecesLevelPicksItsTable) {
  inventory->gold = 10000;
  EXPECT_EQ(Reforge::Start(*inventory, Oddity(3)).reward->item->id(), "IronSword");  // the only entry of table 3
  // Level 7 falls back to the entries of level 1.
  const std::string fromOne = Reforge::Start(*inventory, Oddity(7)).reward->item->id();
  EXPECT_TRUE(fromOne == "BronzeSword" || fromOne == "OldCrown") << fromOne;
}

// An empty table rolls nothing: the gold stays and so does the piece.
TEST_F(Reforging, ARollThatGivesNothingCostsNothing) {
  auto piece = Oddity(2);
  inventory->gold = 500;
  EXPECT_EQ(Reforge::Start(*inventory, piece).result, ReforgeResult::NothingToRoll);
  EXPECT_EQ(inventory->gold, 500.0f);
  EXPECT_TRUE(inventory->Holds(piece.get()));
  EXPECT_EQ(Reforge::Reroll(*inventory, *piece).result, ReforgeResult::NothingToRoll);
  EXPECT_EQ(inventory->gold, 500.0f);
}

TEST_F(Reforging, AFullBagOrShortGoldRefusesBeforeAnythingIsTaken) {
  auto piece = Oddity(1);
  inventory->gold = 74;
  EXPECT_EQ(Reforge::Start(*inventory, piece).result, ReforgeResult::NotEnoughGold);
  inventory->gold = 1000;
  for (int i = 1; i < 200; ++i) {  // 200 slots with the piece, the default limit
    InventorySlot sword(&ItemAsset("BronzeSword"));
    ASSERT_TRUE(inventory->AddInventory(&sword, false));
  }
  // The piece's own slot is not counted as room for the reward, although Start would free it.
  EXPECT_EQ(Reforge::Start(*inventory, piece).result, ReforgeResult::InventoryFull);
  EXPECT_TRUE(inventory->Holds(piece.get()));
  EXPECT_EQ(inventory->gold, 1000.0f);
  InventorySlot tonic(&ItemAsset("Tonic"));
  // The kind of item is checked before the room: the bag is still full here, yet that is not the
  // answer.
  EXPECT_EQ(Reforge::Start(*inventory, std::make_shared<InventorySlot>(tonic)).result, ReforgeResult::NotUnidentified);
}

}  // namespace
