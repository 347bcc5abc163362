#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Assets.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/Enchantment.h"
#include "rpg/items/Item.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Rpg {

// One owned instance of an item: a stack of a stackable item, or one piece with its own
// quality, level and enchantments. Held as a shared object wherever it is owned; the save keeps
// every field, the item by its id.
class InventorySlot {
 public:
  Engine::AssetRef<Item> item;  // none for an empty equipment slot
  int32_t quantity = 1;
  InventorySlotQuality quality = InventorySlotQuality::common;
  int32_t level = 1;
  std::vector<EnchantmentSlot> enchantments;
  int32_t seed = 0;

  InventorySlot() = default;
  explicit InventorySlot(const Item* item, int32_t quantity = 1) : item(RefTo(item)), quantity(quantity) {}

  // Takes every field of `other`, the enchantments as a list of its own.
  void Copy(const InventorySlot& other) { *this = other; }
  int32_t GetQuantity() const { return quantity; }

  template <class V>
  void Fields(V& v) {
    v("item", item);
    v("quantity", quantity);
    v("quality", quality);
    v("level", level);
    v("enchantments", enchantments);
    v("seed", seed);
  }
};

}  // namespace Orv::Rpg
