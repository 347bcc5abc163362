/*
 * Trades between a shop's inventory and the party's, then the rolling of the shop's stock. Bounds
 * limits the quantity a player can choose, and DoBuy and DoSell move gold and items and count them
 * in the party's statistics. Their checks come before any change, so a refused trade leaves gold,
 * bags and counts as they were. The stock is rolled by CalcLoot, directly or through a ShopTable
 * that fills the inventory beside it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "framework/core/Tools.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/ShopTable.h"
#include "rpg/items/ShopTrade.h"
#include "tests/support/rpg/PartyFixture.h"

using namespace Orv::Rpg;
using Orv::Engine::AssetRef;

namespace {

class ShopTrades : public Orv::Testing::PartyFixture {
 protected:
  ShopTrades() { shop = &Orv::Engine::GameObject::Create("Shop").AddComponent<Inventory>(); }
  static InventorySlotPtr Put(Inventory& into, const Item& item, int32_t quantity = 1, int32_t level = 1) {
    InventorySlot slot(&item, quantity);
    slot.level = level;
    EXPECT_TRUE(into.AddInventory(&slot, false));
    // Gives back the slot inside the inventory, which after stacking is the joined stack. Trades
    // need this one, because they look for the row itself.
    return into.GetItems(&item).back();
  }
  InventorySlotPtr Stock(const std::string& item) { return Put(*shop, ItemAsset(item)); }
  int32_t Count(const Inventory& in, const std::string& item) const {
    int32_t n = 0;
    // Sums over all stacks, as pieces of one item at different levels lie in separate slots.
    for (const auto& slot : in.GetItems(&ItemAsset(item))) n += slot->quantity;
    return n;
  }
  Inventory* shop = nullptr;
  PartyStats stats;
};

// Buying divides the gold by the price and drops the rest: 39.9 / 10 gives 3. Equipment stays at 1
// however much gold there is. Selling ignores the gold and goes by the row's quantity.
TEST_F(ShopTrades, TheQuantityRunsFromOneToWhatTheGoldOrTheRowAllows) {
  struct Case {
    const char* item;
    int32_t quantity;
    bool isBuy;
    float gold;
    int32_t max;
  };
  const Case cases[] = {
      {"Tonic", 1, true, 30.0f, 3},       // 10 a piece
      {"Tonic", 1, true, 39.9f, 3},
      {"Tonic", 1, true, 2500.0f, 99},    // 250 affordable, capped
      {"Tonic", 1, true, 5.0f, 1},        // cannot pay one: the field still starts at 1
      {"Freebie", 1, true, 0.0f, 99},     // no price: no division
      {"SteelSword", 1, true, 5000.0f, 1},
      {"Tonic", 5, false, 0.0f, 5},
      {"SteelSword", 1, false, 0.0f, 1},
  };
  for (const Case& c : cases) {
    InventorySlot slot(&ItemAsset(c.item), c.quantity);
    const QuantityBounds bounds = ShopTrade::Bounds(slot, c.isBuy, c.gold);
    EXPECT_EQ(bounds.min, 1) << c.item;
    EXPECT_EQ(bounds.max, c.max) << c.item << (c.isBuy ? " bought with " : " sold with ") << c.gold;
  }
}

TEST_F(ShopTrades, BuyingPaysAddsAndTakesOnlyPiecesFromTheStock) {
  auto tonic = Stock("Tonic");
  auto sword = Stock("SteelSword");
  inventory->gold = 130;
  // The stock holds a single tonic and three are bought, so its quantity is no limit. They cost 3
  // x 10, leaving 100, just the price of the sword.
  EXPECT_EQ(ShopTrade::DoBuy(*shop, tonic, 3, *inventory, stats), TradeResult::Ok);
  EXPECT_EQ(inventory->gold, 100.0f);
  EXPECT_EQ(Count(*inventory, "Tonic"), 3);
  EXPECT_TRUE(shop->Holds(tonic.get())) << "stackable stock is never used up";
  EXPECT_EQ(ShopTrade::DoBuy(*shop, sword, 1, *inventory, stats), TradeResult::Ok);
  EXPECT_EQ(inventory->gold, 0.0f);
  EXPECT_FALSE(shop->Holds(sword.get()));
  EXPECT_EQ(Count(*inventory, "SteelSword"), 1);
  EXPECT_EQ(stats.boughtItems, 4);

  EXPECT_EQ(ShopTrade::DoBuy(*shop, tonic, 1, *inventory, stats), TradeResult::NotEnoughGold);
  // The gold is 0 as well, so this answer shows that the stock is checked before the price.
  EXPECT_EQ(ShopTrade::DoBuy(*shop, sword, 1, *inventory, stats), TradeResult::NotForSale) << "already sold";
  EXPECT_EQ(stats.boughtItems, 4);
}

// A full bag refuses before the gold is taken: nothing is paid, counted or taken from the stock.
TEST_F(ShopTrades, AFullBagRefusesThePurchaseBeforePaying) {
  auto sword = Stock("SteelSword");
  inventory->gold = 500;
  // Only equipment is limited; the tonics further down still find room.
  inventory->equipmentSlotLimit = 0;
  EXPECT_EQ(ShopTrade::DoBuy(*shop, sword, 1, *inventory, stats), TradeResult::InventoryFull);
  EXPECT_EQ(inventory->gold, 500.0f);
  EXPECT_EQ(stats.boughtItems, 0);
  EXPECT_TRUE(shop->Holds(sword.get()));
  EXPECT_EQ(ShopTrade::DoBuy(*shop, Stock("Tonic"), 2, *inventory, stats), TradeResult::Ok) << "other bags have room";

  // The stack goes from 2 to kMaxStack - 1. Buying two more would need one place too many, and the
  // purchase is refused rather than split or cut to one.
  Put(*inventory, ItemAsset("Tonic"), kMaxStack - 2 - 1);  // joins the stack of 2: one short of full
  EXPECT_EQ(ShopTrade::DoBuy(*shop, Stock("Tonic"), 2, *inventory, stats), TradeResult::InventoryFull)
      << "a stack that cannot take the purchase whole";
  EXPECT_EQ(inventory->gold, 480.0f);
  EXPECT_EQ(Count(*inventory, "Tonic"), kMaxStack - 1);
}

// Five at 10 give 50 and the row goes; the row's own stack is what is sold, also when another
// stack of the item comes first in the bag.
TEST_F(ShopTrades, SellingTakesFromTheRowItself) {
  // Level 2 keeps this gem in a stack of its own, ahead of the row that is sold.
  Put(*inventory, ItemAsset("Gem"), 1, 2);
  auto row = Put(*inventory, ItemAsset("Gem"), 5);
  ASSERT_EQ(ShopTrade::UnitPrice(*row, false), 10);
  EXPECT_EQ(ShopTrade::GetPrice(*row, false, 5), 50);
  // The bag holds six gems in all, but the row only five, and other stacks do not help out.
  EXPECT_EQ(ShopTrade::DoSell(*inventory, row, 6, stats), TradeResult::NotEnoughItems);
  EXPECT_EQ(ShopTrade::DoSell(*inventory, row, 5, stats), TradeResult::Ok);
  EXPECT_EQ(inventory->gold, 50.0f);
  EXPECT_FALSE(inventory->Holds(row.get()));
  EXPECT_EQ(Count(*inventory, "Gem"), 1);
  EXPECT_EQ(stats.soldItems, 5);
  EXPECT_EQ(ShopTrade::DoSell(*inventory, Put(*inventory, ItemAsset("Freebie")), 1, stats), TradeResult::NotSellable);
}

class ShopStockRolls : public Orv::Testing::PartyFixture {
 protected:
  ShopStockRolls() {
    // Keeps the floor level out of the stock's rolls.
    stock.lootInfo.useFloorLevel = false;
    Orv::Common::Tools::SeedRandom(11);
  }
  AssetRef<LootTableData> Table(const std::string& name) const { return RefTo(&Asset<LootTableData>(name)); }
  ShopStockTerms stock;
};

// Nine pieces come out: eight of the rack's ten, then one from the sword table. The set tables are
// read after the general ones, so their piece is the last.
TEST_F(ShopStockRolls, AtMostNumEquipPiecesPlusOneWeaponOfEachSetTable) {
  // Terms without tables give an empty bag.
  EXPECT_TRUE(CalcLoot(stock).empty());
  stock.lootSlotsTable = {Table("SwordRack")};  // ten pieces, each kept
  stock.swords = Table("OneBow");
  stock.spears = Table("ReforgeEmpty");  // no entries: skipped
  const InventoryBag rolled = CalcLoot(stock);
  ASSERT_EQ(rolled.size(), 9u);
  EXPECT_EQ(rolled.back()->item->id(), "BronzeSword") << "the sword table's one entry, without its 1% chance";

  auto& shopObject = Orv::Engine::GameObject::Create("Stock");
  auto& shelf = shopObject.AddComponent<Inventory>();
  shelf.gold = 12;
  auto& table = shopObject.AddComponent<ShopTable>();
  // The terms must be in place before the first frame, as that is when they are used.
  table.stock = stock;
  Orv::Engine::Runner::RunFrames(world, 1);  // the stock is rolled before the first frame
  // The 12 gold set above is gone: rolling the stock also resets the shelf's gold.
  EXPECT_EQ(shelf.gold, 0.0f);
  EXPECT_EQ(shelf.equipments.size(), 9u);
}

}  // namespace
