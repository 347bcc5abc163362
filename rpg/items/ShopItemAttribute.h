#pragma once
#include <cstdint>

#include "rpg/items/ItemAttribute.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Rpg {

// Gives an item its prices: what a shop charges for a copy of a level and quality, what it pays
// for one, and what a reforge costs. Prices are whole gold, computed in 32-bit floats in the
// written order and truncated.
class ShopItemAttribute : public ItemAttribute {
 public:
  float price = 0.0f;  // the base price
  bool isSellable = true;
  int32_t sellPriceMult = 50;  // percent of the buy price paid when selling
  static constexpr float multPerLevel = 3.0f;  // no price uses them
  static constexpr float multPerTier = 3.0f;
  float reforgeMult = 50.0f;  // percent of the buy price charged for one reforge

  std::string GetItemAttributeName() const override { return "Shop"; }

  // price x (1 + level factor) x (1 + quality factor), rounded down.
  int32_t GetBuyPrice(int32_t level, InventorySlotQuality quality) const;
  // 0 when it cannot be sold.
  int32_t GetSellPrice(int32_t level, InventorySlotQuality quality) const;
  int32_t GetReforgePrice(int32_t level, InventorySlotQuality quality) const;

  // Levels 2 to 5 give 1, 2, 4, 8; every other level 0.
  static float LevelFactor(int32_t level);
  // rare 0.5, epic 1.5, legendary 3, divine and unique 5; common and anything else 0.
  static float QualityFactor(InventorySlotQuality quality);

  template <class V>
  void Fields(V& v) {
    ItemAttribute::Fields(v);
    v("price", price);
    v("isSellable", isSellable);
    v("sellPriceMult", sellPriceMult);
    v("reforgeMult", reforgeMult);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
