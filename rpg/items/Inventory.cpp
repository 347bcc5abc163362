#include "rpg/items/Inventory.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "rpg/data/RpgDatabase.h"

namespace Orv::Rpg {

void Inventory::Clear() {
  gold = 0.0f;
  consumables = {};
  equipments = {};
  bombs = {};
  components = {};
  keys = {};
}

InventoryBag& Inventory::GetBagFromType(ItemType type) {
  switch (type) {
    case ItemType::Consumable: return consumables;
    case ItemType::Bombs: return bombs;
    case ItemType::Component: return components;
    case ItemType::Equipment: return equipments;
    default: return keys;
  }
}

bool Inventory::AddInventory(const InventorySlot* slot, bool notify) {
  if (!slot) return false;
  const Item* item = slot->item.Get();
  if (!item) {
    Engine::Log::Error("Help! An item has been found but is missing!");
    return false;
  }
  const RpgDatabaseHolder* db = RpgDatabase::DB();
  if (db && item == db->gold.Get()) {
    gold += static_cast<float>(slot->quantity);
  } else {
    InventoryBag& bag = GetBagFromType(item->itemType);
    if (&bag == &equipments && static_cast<int64_t>(bag.size()) >= equipmentSlotLimit) {
      Engine::Log::Info("Inventory is full!");
      return false;
    }
    auto stack = item->IsStackable() ? std::find_if(bag.begin(), bag.end(),
                                                    [&](const auto& s) { return s->item.Get() == item && s->level == slot->level; })
                                     : bag.end();
    if (stack != bag.end()) (*stack)->quantity += slot->quantity;
    else bag.push_back(std::make_shared<InventorySlot>(*slot));
  }
  if (notify) OnItemAdded.Invoke(item, slot->quantity);
  return true;
}

void Inventory::RemoveInventory(const Item* item, int32_t quantity) {
  if (item) {
    InventoryBag& bag = GetBagFromType(item->itemType);
    auto it = std::find_if(bag.begin(), bag.end(), [&](const auto& s) { return s->item.Get() == item; });
    if (it != bag.end()) {
      if (item->IsStackable()) {
        (*it)->quantity -= quantity;
        if ((*it)->quantity <= 0) bag.erase(it);
      } else {
        bag.erase(it);
      }
    }
  }
  OnItemRemoved.Invoke(item, quantity);
}

}  // namespace Orv::Rpg
