#pragma once
#include <cstdint>

#include "engine/core/Assets.h"
#include "rpg/items/Item.h"

namespace Orv::Rpg {

// An item with a quantity: a line of shop data or of an alchemy recipe.
struct ShopItem {
  Engine::AssetRef<Item> item;
  int32_t quantity = 1;

  template <class V>
  void Fields(V& v) {
    v("item", item);
    v("quantity", quantity);
  }
};

}  // namespace Orv::Rpg
