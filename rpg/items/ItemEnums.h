#pragma once
#include <cstdint>

namespace Orv::Rpg {

// Chooses an item's inventory bag and whether copies stack. Stored as integers in data.
enum class ItemType : int32_t {
  Consumable = 0,
  Bombs = 1,
  Ability = 2,
  Component = 3,
  Equipment = 4,
  Misc = 5,
  Talent = 6,
  Currency = 7,
};

// Which slots take a piece: accessories the four accessory slots, the weapons the weapon slots.
enum class EquipmentType : int32_t {
  Accessory = 0,
  Sword = 1,
  Bow = 2,
  Hammer = 3,
  Spear = 4,
};

// The kind of list an item row is shown in.
enum class MenuItemType : int32_t {
  field = 0,
  battle = 1,
  equip = 2,
  buy = 3,
  sell = 4,
  reforge = 5,
  alch = 6,
  victory = 7,
};

enum class InventorySlotQuality : int32_t {
  common = 0,
  rare = 1,
  epic = 2,
  legendary = 3,
  divine = 4,
  unique = 5,
};

}  // namespace Orv::Rpg
