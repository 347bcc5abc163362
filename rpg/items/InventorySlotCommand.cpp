/*
 * Turns an owned slot into an entry of one kind of menu. The constructor works out the texts, icon
 * and disabled state once, and nothing here refreshes them when the slot or the party's gold
 * changes later. Execute and Select pass the shared slot itself to the callbacks, so these act on
 * the owned object.
 */
#include "rpg/items/InventorySlotCommand.h"

#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/ShopItemAttribute.h"
#include "rpg/items/UnidentifiedItemAttribute.h"

namespace Orv::Rpg {

InventorySlotCommand::InventorySlotCommand(InventorySlotPtr slot, MenuItemType type, RunInventorySlot run,
                                           SelectInventorySlot select)
    : inventorySlot(std::move(slot)), menuItemType(type) {
  const Item* item = inventorySlot ? inventorySlot->item.Get() : nullptr;
  if (!item) {
    SetName("Empty");
    SetDisabled(true);
    // Leaving before the callbacks are stored means that an empty entry does nothing when executed
    // or selected.
    return;
  }
  // IsUsable reads the slot and the menu type, which the initializer list has already set.
  SetDisabled(!IsUsable());
  SetName(inventorySlot->GetDisplayString());
  SetDescription(item->GetDescription());
  SetInfo1(inventorySlot->GetInfo1(menuItemType));
  SetInfo2(inventorySlot->GetInfo2(menuItemType));
  SetIcon(item->icon);
  m_RunInventorySlot = std::move(run);
  m_SelectInventorySlot = std::move(select);
}

bool InventorySlotCommand::IsUsable() const {
  const Item* item = inventorySlot ? inventorySlot->item.Get() : nullptr;
  if (!item) return false;
  const AbilityItemAttribute* ability = item->GetAbility();
  const ShopItemAttribute* shop = item->GetShop();
  switch (menuItemType) {
    // A stack with none left to use (all of it promised to other actions) cannot be used.
    case MenuItemType::field: return ability && ability->fieldUsable && inventorySlot->quantity > 0;
    case MenuItemType::battle: return ability && ability->battleUsable && inventorySlot->quantity > 0;
    case MenuItemType::equip:
    case MenuItemType::alch: return true;
    case MenuItemType::buy: {
      if (!shop) return false;
      const PlayerParty* party = RpgController::PlayerParty();
      const Inventory* inventory = party ? party->partyInventory.Get() : nullptr;
      // Exactly enough gold will do: 50 buys at a price of 50, 49.5 does not. Without a party or
      // its inventory nothing can be bought.
      return inventory && inventory->gold >= static_cast<float>(inventorySlot->GetBuyPrice());
    }
    case MenuItemType::sell: return shop && shop->isSellable;
    case MenuItemType::reforge: return item->GetUnidentified() != nullptr;
    default: return false;
  }
}

void InventorySlotCommand::Execute() {
  if (m_RunInventorySlot) m_RunInventorySlot(inventorySlot);
}

void InventorySlotCommand::Select() {
  if (m_SelectInventorySlot) m_SelectInventorySlot(inventorySlot);
}

}  // namespace Orv::Rpg
