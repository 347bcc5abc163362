/*
 * Works out what an owned item is worth, what the menus show for it and what it gives its wearer.
 * Nothing is cached here: each answer is derived anew from the slot's fields and its item's
 * attributes, so a changed level or enchantment counts from the next call. GetInfo2 picks the buy,
 * sell, reforge or equipment text by menu type. Both equipment texts go through EquipmentSummary,
 * which takes its stat rows from GetCombinedStatSlots.
 */
#include "rpg/items/InventorySlot.h"

#include <algorithm>

#include "framework/text/LocStrings.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/UnidentifiedItemAttribute.h"
#include "rpg/items/ShopItemAttribute.h"
#include "rpg/units/UnitStatsStrings.h"

namespace Orv::Rpg {

using Common::LocStrings;

void InventorySlot::Copy(const InventorySlot& other) {
  if (&other == this) return;
  // The fields are listed by hand, so a new one has to be added here too, or the copies Inventory
  // stores would lack it.
  item = other.item;
  quantity = other.quantity;
  quality = other.quality;
  level = other.level;
  seed = other.seed;
  enchantments = other.enchantments;
}

void InventorySlot::Clear() {
  item = Engine::AssetRef<Item>();
  quantity = 1;
  quality = InventorySlotQuality::common;
  level = 1;
  enchantments.clear();
}

int32_t InventorySlot::GetBuyPrice() const {
  // A result of 0 also stands for no shop attribute; a caller that must tell the two apart has to
  // look at the attribute itself.
  const ShopItemAttribute* shop = item ? item->GetShop() : nullptr;
  return shop ? shop->GetBuyPrice(level, quality) : 0;
}

int32_t InventorySlot::GetSellPrice() const {
  const ShopItemAttribute* shop = item ? item->GetShop() : nullptr;
  // Whether the item may be sold is not asked here; GetSellInfo and InventorySlotCommand::IsUsable
  // test isSellable themselves.
  return shop ? shop->GetSellPrice(level, quality) : 0;
}

int32_t InventorySlot::GetReforgePrice() const {
  const ShopItemAttribute* shop = item ? item->GetShop() : nullptr;
  return shop ? shop->GetReforgePrice(level, quality) : 0;
}

std::string InventorySlot::GetDisplayString() const {
  std::string text;
  switch (quality) {
    case InventorySlotQuality::common: text = LocStrings::UIWhite; break;
    case InventorySlotQuality::rare: text = LocStrings::UIGreen; break;
    case InventorySlotQuality::epic: text = LocStrings::UIBlue; break;
    case InventorySlotQuality::legendary: text = LocStrings::UIPurple; break;
    case InventorySlotQuality::divine: text = LocStrings::UIYellow; break;
    default: break;  // unique pieces keep the label's own colour
  }
  if (item) text += item->displayName.Value();
  return text + " <size=80%></color>";
}

std::string InventorySlot::GetInfo1(MenuItemType menuItemType) const {
  const Item* owned = item.Get();
  if (!owned) return std::string();
  // Stackability is tested first, so a stackable item shows a count even if it also has an
  // equipment attribute.
  if (owned->IsStackable()) {
    if (menuItemType == MenuItemType::buy || menuItemType == MenuItemType::sell) {
      const PlayerParty* party = RpgController::PlayerParty();
      // The slot on display may be shop stock, so its own quantity would not tell what the party
      // has. Without a party the count is 0.
      const int32_t count = party ? party->GetQuantityOrEquipped(*this) : 0;
      return LocStrings::Own().Value() + ": " + LocStrings::Qty().Value() + " " + std::to_string(count);
    }
    // A single item gets no text; a quantity of 3 gives the label and "3".
    return quantity == 1 ? std::string() : LocStrings::Qty().Value() + " " + std::to_string(quantity);
  }
  if (owned->GetEquipment() || owned->GetUnidentified()) return LocStrings::Lv().Value() + " " + std::to_string(level);
  return std::string();
}

std::string InventorySlot::GetInfo2(MenuItemType menuItemType) const {
  switch (menuItemType) {
    case MenuItemType::buy: return GetBuyInfo();
    case MenuItemType::sell: return GetSellInfo();
    case MenuItemType::reforge: return GetReforgeInfo();
    default: return GetEquipmentInfo();
  }
}

std::string InventorySlot::GetBuyInfo() const {
  return LocStrings::Price().Value() + ": " + std::to_string(GetBuyPrice()) + " " + LocStrings::Currency().Value();
}

std::string InventorySlot::GetSellInfo() const {
  const ShopItemAttribute* shop = item ? item->GetShop() : nullptr;
  // An item that cannot be sold shows no price at all, rather than a price of 0.
  if (!shop || !shop->isSellable) return std::string();
  return LocStrings::Price().Value() + ": " + std::to_string(GetSellPrice()) + " " + LocStrings::Currency().Value();
}

std::string InventorySlot::GetReforgeInfo() const {
  return std::to_string(GetReforgePrice()) + " " + LocStrings::Currency().Value();
}

namespace {

// The summary of an equipment piece: each taught ability, then each combined stat row.
template <class AbilityText, class StatText>
std::string EquipmentSummary(const InventorySlot& slot, AbilityText ability, StatText stat) {
  // The two callers differ only in how they write a row, so both texts keep the same content and
  // order.
  const EquipmentItemAttribute* equipment = slot.item ? slot.item->GetEquipment() : nullptr;
  if (!equipment) return std::string();
  std::string text;
  // An entry whose ability is missing is still written, with an empty name.
  for (const auto& learned : equipment->abilitiesLearned)
    text += ability(UnitStatsStrings::FormatAbility(learned ? learned->displayName.Value() : std::string()));
  for (const StatValue& row : slot.GetCombinedStatSlots()) text += stat(row);
  return text;
}

}  // namespace

std::string InventorySlot::GetEquipmentInfo() const {
  return EquipmentSummary(
      *this, [](const std::string& name) { return name + " "; },
      [](const StatValue& row) { return UnitStatsStrings::GetLocStatValueSh(row.id) + "  "; });
}

std::string InventorySlot::GetFullEquipmentInfo() const {
  return EquipmentSummary(
      *this, [](const std::string& name) { return name + "\n"; },
      [](const StatValue& row) { return UnitStatsStrings::FormatStat(row, true) + "\n"; });
}

std::vector<StatValue> InventorySlot::GetCombinedStatSlots() const {
  std::vector<StatValue> rows;
  for (const EnchantmentSlot& slot : enchantments) {
    const Enchantment* enchantment = slot.enchantment.Get();
    // A missing enchantment is passed over and adds no row.
    if (!enchantment) continue;
    const StatSlotId id = enchantment->statSlot.id;
    // Each value is taken at its enchantment's own level before it is added. Values of 3 for one
    // stat, 2 for another and 4 for the first again give two rows, 7 and 2.
    const float value = enchantment->statSlot.GetVal(slot.level);
    auto row = std::find_if(rows.begin(), rows.end(), [id](const StatValue& r) { return r.id == id; });
    if (row == rows.end()) rows.push_back(StatValue{id, value});
    else row->val += value;
  }
  return rows;
}

std::vector<AbilitySlot> InventorySlot::GetAbilitiesLearned() const {
  std::vector<AbilitySlot> slots;
  const EquipmentItemAttribute* equipment = item ? item->GetEquipment() : nullptr;
  if (!equipment) return slots;
  // Missing abilities are not filtered out, so the result lines up index by index with
  // abilitiesLearned.
  for (const auto& learned : equipment->abilitiesLearned) slots.emplace_back(learned.Get(), 1);
  return slots;
}

StatChange InventorySlot::GetStatChange() const {
  StatChange change;
  change.AddEnchantmentSlots(enchantments);
  return change;
}

}  // namespace Orv::Rpg
