#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "rpg/data/RefTo.h"
#include "rpg/data/RuleLimits.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/items/Enchantment.h"
#include "rpg/items/Item.h"
#include "rpg/items/ItemEnums.h"
#include "rpg/units/StatChange.h"
#include "rpg/units/StatSlot.h"

namespace Orv::Rpg {

// One owned instance of an item: a stack of a stackable item, or one piece with its own
// quality, level and enchantments, or an unidentified piece waiting to be reforged. Held as a
// shared object wherever it is owned (bags, worn slots, shop stock), because menus, alchemy and
// reforging act on the very object; the save keeps every field, the item and enchantments by id.
class InventorySlot {
 public:
  Engine::AssetRef<Item> item;  // none for an empty equipment slot
  int32_t quantity = 1;
  InventorySlotQuality quality = InventorySlotQuality::common;
  int32_t level = 1;
  std::vector<EnchantmentSlot> enchantments;  // in the order they were added
  int32_t seed = 0;                           // drawn for unidentified pieces; read by nothing else

  InventorySlot() = default;
  explicit InventorySlot(const Item* item, int32_t quantity = 1) : item(RefTo(item)), quantity(quantity) {}

  // Takes every field of `other`; the enchantment list becomes a list of its own with the same
  // entries, so adding to one list leaves the other as it was.
  void Copy(const InventorySlot& other);
  // No item, quantity 1, common, level 1, no enchantments; the seed stays.
  void Clear();
  int32_t GetQuantity() const { return quantity; }
  bool HasItem() const { return item.Get() != nullptr; }

  // The item's shop prices at this slot's level and quality; 0 without a shop attribute.
  int32_t GetBuyPrice() const;
  int32_t GetSellPrice() const;
  int32_t GetReforgePrice() const;

  // The item's name in its quality's colour.
  std::string GetDisplayString() const;
  // A stack's count (in shops: what the party owns or wears of the item), or a piece's level.
  std::string GetInfo1(MenuItemType menuItemType) const;
  std::string GetInfo2(MenuItemType menuItemType) const;
  std::string GetBuyInfo() const;
  std::string GetSellInfo() const;
  std::string GetReforgeInfo() const;
  // The abilities a piece teaches and its enchantments' stats: one line of labels, or one line
  // per ability and per stat with its value. Empty for anything but equipment.
  std::string GetEquipmentInfo() const;
  std::string GetFullEquipmentInfo() const;

  // The enchantments' stats summed per stat, rows in the order their stats first appear.
  std::vector<StatValue> GetCombinedStatSlots() const;
  // One level-1 slot per ability the equipment teaches, in order.
  std::vector<AbilitySlot> GetAbilitiesLearned() const;
  // A new record with every enchantment at its own level.
  StatChange GetStatChange() const;

  template <class V>
  void Fields(V& v) {
    v("item", item);
    Engine::RangedField(v, "quantity", quantity, kStackRange);
    v("quality", quality);
    Engine::RangedField(v, "level", level, kItemLevelRange);
    v("enchantments", enchantments);
    v("seed", seed);
  }
};

using InventorySlotPtr = std::shared_ptr<InventorySlot>;

}  // namespace Orv::Rpg
