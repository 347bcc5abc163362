#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "rpg/data/RuleLimits.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Rpg {

class Item;
class LootTable;

using InventoryBag = std::vector<InventorySlotPtr>;

enum class InventorySortType : int32_t {
  id = 0,
  alphabetical = 1,
  count = 2,
};

// Gold and five bags of owned items, the bag chosen by the item's type. The party carries one
// beside PlayerParty; the enemy side of a battle collects its loot in one, a shop its stock.
// The inventory owns its slots: an addition stores a copy, never the caller's object. Every
// addition and removal is told to the listeners.
class Inventory : public Engine::Component {
 public:
  float gold = 0.0f;
  InventoryBag consumables;
  InventoryBag equipments;
  InventoryBag bombs;
  InventoryBag components;
  InventoryBag keys;  // Ability, Misc, Talent and Currency items
  // The most slots the equipment bag takes; a limit lowered below the count refuses further
  // equipment and removes nothing. The other bags have no limit.
  int32_t equipmentSlotLimit = 200;

  Engine::Event<Inventory, const Item*, int32_t> OnItemAdded;
  // Raised by every removal request, also one that found nothing to remove.
  Engine::Event<Inventory, const Item*, int32_t> OnItemRemoved;

  Inventory() { DoesNotStep(); }

  // Gold 0 and five new bags: lists fetched before keep their contents.
  void Clear();
  // A negative amount pays. Gold stays within 0 to kMaxGold (an amount that is not a number
  // changes nothing); every change of `gold` goes through here.
  void AddGold(float amount);
  // `amount` within 0 to kMaxGold; not a number gives 0.
  static float KeptGold(float amount);

  // Adds a copy of one owned instance: the registry's gold item raises `gold`; a stackable item
  // joins the first stack of the same item and level; anything else becomes a new slot. False,
  // with nothing changed and no event, for no slot, a missing item (an error in the log) or a
  // full equipment bag ("Inventory is full!"). Callers that must not lose the piece test it.
  bool AddInventory(const InventorySlot* slot, bool notify);
  bool AddInventory(const InventorySlotPtr& slot, bool notify) { return AddInventory(slot.get(), notify); }
  // Gold, then every slot of the other inventory bag by bag (consumables, equipments, bombs,
  // components, keys), with notification; the other is left as it is. Returns the slots that
  // were refused, so that the caller can show or keep them.
  InventoryBag AddInventory(const Inventory& other);
  // Each slot in order, with notification; returns the refused ones.
  InventoryBag AddInventory(const InventoryBag& slots);
  // An enemy's loot: its gold rounded down, then a piece rolled now for its guaranteed drop
  // (when that has an item) and for each kept drop, with notification. The steal slot stays.
  // Returns the refused pieces.
  InventoryBag AddInventory(const LootTable& lootTable);

  // From the first slot of the item's bag that holds it: a stack loses `quantity` and goes at 0
  // or below, any other slot goes whole. Other stacks of the item stay as they are.
  void RemoveInventory(const Item* item, int32_t quantity);
  // From this very slot: a stack loses `quantity` (also when it is not in this inventory) and
  // leaves its bag at 0 or below; any other slot leaves its bag.
  void RemoveInventorySlot(InventorySlot* slot, int32_t quantity);

  // Every slot of the item's bag that holds the item, in bag order.
  InventoryBag GetItems(const Item* item) const;
  // The quantity of the first slot of the item's bag that holds it; 0 when there is none.
  int32_t GetQuantity(const Item* item) const;
  int32_t GetQuantity(const InventorySlot& slot) const { return GetQuantity(slot.item.Get()); }
  // The same by exact (case-sensitive) id, the bags searched in order.
  int32_t GetQuantity(const std::string& itemId) const;
  // How many equipment-bag slots hold equipment of that type.
  int32_t GetQuantity(EquipmentType equipmentType) const;
  // Every slot, bags joined in order.
  InventoryBag GetInventorySlots() const;
  // The bag itself.
  InventoryBag& GetBagFromType(ItemType type);
  const InventoryBag& GetBagFromType(ItemType type) const;
  int32_t GetEquipmentSlotCount() const { return static_cast<int32_t>(equipments.size()); }
  // Whether an addition of the item would be taken, counting `leaving` (a slot of this
  // inventory about to be removed whole) as gone already.
  bool HasRoomFor(const Item& item, const InventorySlot* leaving = nullptr) const;
  // This very slot object is in one of the bags.
  bool Holds(const InventorySlot* slot) const;

  // Every bag sorted on its own, stably: by id, by display name, or largest stacks (for
  // equipment: highest levels) first. Any other value leaves the bags as they are.
  void Sort(InventorySortType sortType);
  // id, alphabetical, count, id...; any other value gives id.
  static InventorySortType ToggleSortType(InventorySortType sortType);

 private:
  bool IsEquipmentBag(const InventoryBag& bag) const { return &bag == &equipments; }
};

}  // namespace Orv::Rpg
