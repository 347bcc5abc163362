#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Rpg {

class Item;

using InventoryBag = std::vector<std::shared_ptr<InventorySlot>>;

// Gold and five bags of owned items, the bag chosen by the item's type. Additions store a copy,
// never the caller's slot, and tell the listeners what came and went.
class Inventory : public Engine::Component {
 public:
  float gold = 0.0f;
  InventoryBag consumables;
  InventoryBag equipments;
  InventoryBag bombs;
  InventoryBag components;
  InventoryBag keys;  // every other type
  int32_t equipmentSlotLimit = 200;

  Engine::Event<Inventory, const Item*, int32_t> OnItemAdded;
  Engine::Event<Inventory, const Item*, int32_t> OnItemRemoved;

  Inventory() { DoesNotStep(); }

  // Gold 0 and five new empty bags.
  void Clear();
  void AddGold(int32_t amount) { gold += static_cast<float>(amount); }
  // False for no slot, a missing item (logged) or a full equipment bag (logged). The registry's
  // gold item adds to `gold`; a stackable item joins the first stack of the same item and level.
  bool AddInventory(const InventorySlot* slot, bool notify);
  // From the first slot of the item: a stack loses `quantity` and goes below 1, any other slot
  // goes. The removal is announced also when nothing held the item.
  void RemoveInventory(const Item* item, int32_t quantity);
  // The bag itself.
  InventoryBag& GetBagFromType(ItemType type);
};

}  // namespace Orv::Rpg
