#pragma once
#include <cstdint>

#include "engine/core/Assets.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/Item.h"

namespace Orv::Rpg {

// An ability item at a level. Slots are copied freely; saves keep the item's id and the level.
class AbilitySlot {
 public:
  Engine::AssetRef<Item> item;
  int32_t level = 1;

  AbilitySlot() = default;
  explicit AbilitySlot(const Item* item, int32_t level = 1) : item(RefTo(item)), level(level) {}

  template <class V>
  void Fields(V& v) {
    v("item", item);
    v("level", level);
  }
};

// A passive tech's order to show `after` wherever the unit would have `before`.
struct AbilitySwap {
  AbilitySlot before;
  AbilitySlot after;

  template <class V>
  void Fields(V& v) {
    v("before", before);
    v("after", after);
  }
};

}  // namespace Orv::Rpg
