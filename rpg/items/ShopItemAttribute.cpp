/*
 * Derives an item's buy, sell and reforge prices from one base price. The sell and reforge prices
 * are percentages of the already truncated buy price, so a change to GetBuyPrice moves all three.
 */
#include "rpg/items/ShopItemAttribute.h"

#include "engine/core/Math.h"

namespace Orv::Rpg {

namespace {
// A plain cast of a float outside the int32_t range would be undefined behaviour.
int32_t Truncated(float value) { return Engine::Math::SaturateCast<int32_t>(value); }
}  // namespace

float ShopItemAttribute::LevelFactor(int32_t level) {
  switch (level) {
    case 2: return 1.0f;
    case 3: return 2.0f;
    case 4: return 4.0f;
    case 5: return 8.0f;
    default: return 0.0f;  // level 1, and on purpose every level above 5
  }
}

float ShopItemAttribute::QualityFactor(InventorySlotQuality quality) {
  switch (quality) {
    case InventorySlotQuality::rare: return 0.5f;
    case InventorySlotQuality::epic: return 1.5f;
    case InventorySlotQuality::legendary: return 3.0f;
    case InventorySlotQuality::divine:
    case InventorySlotQuality::unique: return 5.0f;
    default: return 0.0f;
  }
}

int32_t ShopItemAttribute::GetBuyPrice(int32_t level, InventorySlotQuality quality) const {
  // Quality multiplies the price that already includes the level: base 100 at level 3 gives 300,
  // and rare adds half of that, 450.
  const float withLevel = price + LevelFactor(level) * price;
  return Truncated(withLevel + QualityFactor(quality) * withLevel);
}

int32_t ShopItemAttribute::GetSellPrice(int32_t level, InventorySlotQuality quality) const {
  if (!isSellable) return 0;
  return Truncated(static_cast<float>(sellPriceMult) / 100.0f * static_cast<float>(GetBuyPrice(level, quality)));
}

int32_t ShopItemAttribute::GetReforgePrice(int32_t level, InventorySlotQuality quality) const {
  return Truncated(reforgeMult / 100.0f * static_cast<float>(GetBuyPrice(level, quality)));
}

}  // namespace Orv::Rpg
