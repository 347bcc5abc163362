/*
 * Finds an item's behaviours through typed lookups over its attribute list, sorts item types into
 * stackable or not, and wraps an item as a menu row. ToCommand hands the item's address and a
 * callback to ItemCommand, which reads the texts and icon once in its constructor and passes the
 * address to the callback when confirmed.
 */
#include "rpg/items/Item.h"

#include <algorithm>

#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/ShopItemAttribute.h"
#include "rpg/items/UnidentifiedItemAttribute.h"

namespace Orv::Rpg {

const ShopItemAttribute* Item::GetShop() const { return GetAttribute<ShopItemAttribute>(); }
const EquipmentItemAttribute* Item::GetEquipment() const { return GetAttribute<EquipmentItemAttribute>(); }
const UnidentifiedItemAttribute* Item::GetUnidentified() const { return GetAttribute<UnidentifiedItemAttribute>(); }
const AbilityItemAttribute* Item::GetAbility() const { return GetAttribute<AbilityItemAttribute>(); }

// A type outside the list, even a number from data that names no enumerator, counts as not
// stackable.
bool Item::IsStackable() const {
  switch (itemType) {
    case ItemType::Consumable:
    case ItemType::Bombs:
    case ItemType::Component:
    case ItemType::Misc:
    case ItemType::Currency:
      return true;
    default:
      return false;
  }
}

bool Item::IsConsumableOrBombs() const { return itemType == ItemType::Consumable || itemType == ItemType::Bombs; }

// The row keeps a bare pointer, so the item must outlive it.
std::shared_ptr<ItemCommand> Item::ToCommand(ItemCommandAction action) const {
  return std::make_shared<ItemCommand>(this, std::move(action));
}

void Item::AfterRead(std::vector<std::string>&) {
  // Dropped so that lookups never meet an empty attribute.
  std::erase_if(attributes, [](const Polymorphic<ItemAttribute>& a) { return !a; });
}

ItemCommand::ItemCommand(const Item* item, ItemCommandAction action) : item(item), action(std::move(action)) {
  if (!item) {
    SetName("Empty");
    return;
  }
  SetName(item->displayName.Value());
  SetDescription(item->description.Value());
  SetIcon(item->icon);
}

// A row without an item still calls its action, with null, so the action has to allow for that.
void ItemCommand::Execute() {
  if (action) action(item);
}

}  // namespace Orv::Rpg
