/*
 * Rolls a shop's stock and puts it into an inventory. The free CalcLoot builds the pieces from the
 * terms alone and touches no inventory; the component's method of the same name empties its
 * inventory and adds such a roll. Awake has to settle which inventory that is before Start rolls.
 */
#include "rpg/items/ShopTable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/Tools.h"

namespace Orv::Rpg {

namespace {

// A piece of one uniformly chosen entry of a weapon table.
void AddWeapon(const LootInfo& terms, const Engine::AssetRef<LootTableData>& table, InventoryBag& out) {
  if (!table.Get()) return;
  if (table->loot.empty()) {
    Engine::Log::Error("shop stock: the weapon table '" + table->name + "' has no entries");
    return;
  }
  // Shuffled as a copy, since the table is an asset whose own order has to stay as it is.
  std::vector<LootSlot> entries = table->loot;
  Common::Tools::Shuffle(entries);
  if (auto piece = LootSlot::GetTreasure(terms, entries.front().treasure.Get()); piece && piece->HasItem())
    out.push_back(std::move(piece));
}

}  // namespace

InventoryBag CalcLoot(const ShopStockTerms& stock) {
  // These point into the tables' own loot lists, so the tables must not change until the pieces
  // are made below.
  std::vector<const LootSlot*> itemSlots;
  std::vector<const LootSlot*> equipmentSlots;
  for (const auto& table : stock.lootSlotsTable) {
    if (!table.Get()) continue;
    for (const LootSlot& entry : table->loot) {
      if (!entry.IsValid()) continue;
      (entry.treasure->IsStackable() ? itemSlots : equipmentSlots).push_back(&entry);
    }
  }
  std::vector<const LootSlot*> items;
  for (const LootSlot* entry : itemSlots)
    if (Common::Tools::Roll(entry->chance)) items.push_back(entry);
  std::vector<const LootSlot*> equipment;
  for (const LootSlot* entry : equipmentSlots)
    if (Common::Tools::Roll(entry->chance)) equipment.push_back(entry);
  // Shuffled before the cut, or entries late in the tables would lose their place whenever too
  // many pass.
  Common::Tools::Shuffle(equipment);
  // With numEquip 8 and 11 passing entries, 3 are dropped; a negative numEquip counts as 0.
  if (equipment.size() > static_cast<std::size_t>(std::max(stock.numEquip, 0)))
    equipment.resize(static_cast<std::size_t>(std::max(stock.numEquip, 0)));

  InventoryBag out;
  for (const auto* list : {&items, &equipment})
    for (const LootSlot* entry : *list)
      if (auto piece = LootSlot::GetTreasure(stock.lootInfo, entry->treasure.Get())) out.push_back(std::move(piece));
  for (const auto* table : {&stock.swords, &stock.bows, &stock.hammers, &stock.spears})
    AddWeapon(stock.lootInfo, *table, out);
  return out;
}

void ShopTable::Awake() {
  if (!inventory.Get()) inventory = gameObject().GetComponent<Inventory>();
}

void ShopTable::CalcLoot() {
  Inventory* stockInventory = inventory.Get();
  if (!stockInventory) {
    Engine::Log::Error("shop stock on '" + gameObject().name() + "': no inventory to fill");
    return;
  }
  stockInventory->Clear();
  // The qualifier is needed: inside the class the bare name finds the member, which takes no
  // terms.
  stockInventory->AddInventory(Rpg::CalcLoot(stock));
}

}  // namespace Orv::Rpg
