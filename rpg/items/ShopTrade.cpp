/*
 * Prices and carries out trades between a shop's inventory and the party's. Bounds gives the range
 * a screen can offer, but DoBuy and DoSell test the quantity again, against what the gold and the
 * rows are at that moment. Gold moves only after every refusal has been ruled out, and a completed
 * trade is added to the party stats.
 */
#include "rpg/items/ShopTrade.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Saturating.h"
#include "rpg/items/ShopItemAttribute.h"

namespace Orv::Rpg::ShopTrade {

namespace {

constexpr int32_t kMostPerPurchase = 99;

}  // namespace

int32_t UnitPrice(const InventorySlot& slot, bool isBuy) { return isBuy ? slot.GetBuyPrice() : slot.GetSellPrice(); }

int32_t GetPrice(const InventorySlot& slot, bool isBuy, int32_t quantity) {
  // Widened first, because the product of two 32-bit values always fits 64 bits but may not fit
  // 32.
  const int64_t total = int64_t{UnitPrice(slot, isBuy)} * quantity;
  return static_cast<int32_t>(
      std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

QuantityBounds Bounds(const InventorySlot& slot, bool isBuy, float gold) {
  QuantityBounds bounds;
  if (!isBuy) {
    bounds.max = std::max(1, slot.quantity);
  } else if (slot.item && slot.item->IsStackable()) {
    const int32_t unit = UnitPrice(slot, true);
    // The test for 0 also keeps the division defined. Gold 250 at a unit price of 40 gives 6.
    const int32_t affordable = unit <= 0 ? kMostPerPurchase
                                         : Engine::Math::SaturateCast<int32_t>(std::trunc(gold / static_cast<float>(unit)));
    // Gold for less than one piece still gives 1, so the range never turns empty; DoBuy then
    // refuses for lack of gold.
    bounds.max = std::clamp(affordable, 1, kMostPerPurchase);
  }
  return bounds;
}

TradeResult DoBuy(Inventory& shop, const InventorySlotPtr& row, int32_t quantity, Inventory& party,
                  PartyStats& stats) {
  // The shared pointer can keep a row alive after it has left the stock, hence the Holds test.
  if (!row || !row->item || !row->item->GetShop() || !shop.Holds(row.get())) return TradeResult::NotForSale;
  if (quantity < 1 || quantity > (row->item->IsStackable() ? kMostPerPurchase : 1)) return TradeResult::NotForSale;
  const int32_t total = GetPrice(*row, true, quantity);
  if (party.gold < static_cast<float>(total)) return TradeResult::NotEnoughGold;
  if (!party.HasRoomFor(*row->item)) return TradeResult::InventoryFull;

  // A slot of its own, so that setting the quantity leaves the shop's row alone.
  auto bought = std::make_shared<InventorySlot>();
  bought->Copy(*row);
  bought->quantity = quantity;
  // A stack that cannot take the purchase whole refuses it before anything is paid.
  if (!party.AddInventory(bought, true)) return TradeResult::InventoryFull;
  party.AddGold(static_cast<float>(-total));
  stats.boughtItems = Engine::Math::SaturatingAdd(stats.boughtItems, quantity);
  // A stackable row stays in the stock with its count unchanged, so it can be bought again and
  // again.
  if (!row->item->IsStackable()) shop.RemoveInventorySlot(row.get(), 1);
  return TradeResult::Ok;
}

TradeResult DoSell(Inventory& party, const InventorySlotPtr& row, int32_t quantity, PartyStats& stats) {
  if (!row || !row->item || UnitPrice(*row, false) <= 0) return TradeResult::NotSellable;
  if (quantity < 1 || !party.Holds(row.get()) || row->quantity < quantity) return TradeResult::NotEnoughItems;
  party.AddGold(GetPrice(*row, false, quantity));
  party.RemoveInventorySlot(row.get(), quantity);
  stats.soldItems = Engine::Math::SaturatingAdd(stats.soldItems, quantity);
  return TradeResult::Ok;
}

}  // namespace Orv::Rpg::ShopTrade
