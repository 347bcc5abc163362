#pragma once
#include <functional>

#include "framework/input/Command.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Rpg {

// A menu row for an owned item: its coloured name, description, two info texts for the menu it
// is shown in, and icon; disabled unless the item can be used in that menu. Confirming and
// highlighting pass the very slot on.
class InventorySlotCommand : public Common::Command {
 public:
  using RunInventorySlot = std::function<void(const InventorySlotPtr&)>;
  using SelectInventorySlot = std::function<void(const InventorySlotPtr&)>;

  InventorySlotPtr inventorySlot;
  MenuItemType menuItemType;

  // A slot without an item is a disabled row named "Empty" that keeps no callbacks.
  InventorySlotCommand(InventorySlotPtr inventorySlot, MenuItemType menuItemType, RunInventorySlot run,
                       SelectInventorySlot select);

  // field/battle: an ability usable there, and some of the stack left; equip and alch: always; buy: the party can pay the
  // buy price; sell: sellable; reforge: unidentified; victory: never.
  bool IsUsable() const;
  void Execute() override;
  void Select() override;

 private:
  RunInventorySlot m_RunInventorySlot;
  SelectInventorySlot m_SelectInventorySlot;
};

}  // namespace Orv::Rpg
