#pragma once
#include <cstdint>

#include "rpg/PartyStats.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/InventorySlot.h"

namespace Orv::Rpg {

// What a trade at a shop came to.
enum class TradeResult {
  Ok,
  NotEnoughGold,
  InventoryFull,   // the bag would refuse the bought piece
  NotEnoughItems,  // the row no longer holds the chosen quantity
  NotForSale,      // no price, or the row has left the stock
  NotSellable,
};

// The range of the quantity field.
struct QuantityBounds {
  int32_t min = 1;
  int32_t max = 1;
};

// The rules of buying from a stock and selling to it, over the row's slot and the inventories;
// the shop's screens show their answers.
namespace ShopTrade {

// The slot's unit buy or sell price.
int32_t UnitPrice(const InventorySlot& slot, bool isBuy);
// The unit price times the quantity; saturates.
int32_t GetPrice(const InventorySlot& slot, bool isBuy, int32_t quantity);
// Selling: 1 up to the row's count. Buying a stackable: 1 up to the pieces the gold pays for,
// at most 99 (also when the price is 0). Anything else: exactly 1.
QuantityBounds Bounds(const InventorySlot& slot, bool isBuy, float gold);

// Buys `quantity` of the stock's row: refuses before anything is paid when the gold falls short,
// the bag has no room or the row is not for sale; then pays, adds the copy with notification,
// counts the bought pieces and takes a piece that is not stackable out of the stock.
TradeResult DoBuy(Inventory& shop, const InventorySlotPtr& row, int32_t quantity, Inventory& party,
                  PartyStats& stats);
// Sells `quantity` from this very row of the party's bag: refuses an unsellable row or one that
// holds less; then pays, takes them out and counts them.
TradeResult DoSell(Inventory& party, const InventorySlotPtr& row, int32_t quantity, PartyStats& stats);

}  // namespace ShopTrade

}  // namespace Orv::Rpg
