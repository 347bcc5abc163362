/*
 * Runs the town's price, shop and rest rules on plain values, with no game world: a set of flags
 * gives the highest chapter, which then sets the inn price and shop number.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/screens/TownMenuUI.h"
#include "world/map/ChapterProgress.h"

using namespace Orv::Vellora;

namespace {

TEST(TownRules, TheHighestChapterFlagSetsTheInnPriceAndTheShop) {
  struct Case {
    std::set<std::string> flags;
    int32_t price;
    int32_t shop;
  };
  // CH2 with CH4 counts as chapter 4, price 150. Without flags the results are those of CH1, and
  // CH5 and CH6 share a price but not a shop.
  for (const Case& c : {Case{{"CH6"}, 200, 6}, Case{{"CH5"}, 200, 5}, Case{{"CH4"}, 150, 4}, Case{{"CH3"}, 100, 3},
                        Case{{"CH2"}, 50, 2}, Case{{"CH1"}, 25, 1}, Case{{}, 25, 1}, Case{{"CH2", "CH4"}, 150, 4}}) {
    const int32_t chapter =
        Orv::Rpg::ChapterProgress::HighestChapter([&](const std::string& key) { return c.flags.contains(key); });
    EXPECT_EQ(TownRules::InnPrice(chapter), c.price) << chapter;
    EXPECT_EQ(TownRules::ShopNumber(chapter), c.shop) << chapter;
  }
}

TEST(TownRules, ARestNeedsAtLeastThePrice) {
  EXPECT_EQ(TownRules::CanRest(25.0f, 25), TownRules::InnResult::Ok);
  EXPECT_EQ(TownRules::CanRest(24.99f, 25), TownRules::InnResult::NotEnoughGold);
  EXPECT_EQ(TownRules::CanRest(0.0f, 25), TownRules::InnResult::NotEnoughGold);
  EXPECT_EQ(TownRules::CanRest(-3.0f, 25), TownRules::InnResult::NotEnoughGold);
}

}  // namespace
