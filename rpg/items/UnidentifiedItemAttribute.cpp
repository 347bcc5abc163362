/*
 * Rolls the piece that an unidentified one turns into: its level picks a loot table, a weighted
 * draw picks an entry, and LootSlot makes the result under terms built from the source piece.
 */
#include "rpg/items/UnidentifiedItemAttribute.h"

#include "framework/core/Tools.h"

namespace Orv::Rpg {

const LootTableData* UnidentifiedItemAttribute::TableForLevel(int32_t level) const {
  switch (level) {
    case 2: return lootTableData2.Get();
    case 3: return lootTableData3.Get();
    case 4: return lootTableData4.Get();
    case 5: return lootTableData5.Get();
    default: return lootTableData1.Get();
  }
}

InventorySlotPtr UnidentifiedItemAttribute::GetTreasure(const InventorySlot& inventorySlot) const {
  const LootTableData* table = TableForLevel(inventorySlot.level);
  // An empty table has to be turned away here, since the drawn index goes straight into the list.
  if (!table || table->loot.empty()) return nullptr;
  LootInfo terms;
  terms.reroll = true;
  terms.useFloorLevel = false;
  terms.level = inventorySlot.level;
  terms.minimumQuality = inventorySlot.quality;
  terms.maximumQuality = maxQuality;
  const LootSlot& entry = table->loot[static_cast<std::size_t>(Common::Tools::WeightedRandom(table->loot))];
  if (!entry.IsValid()) return nullptr;
  return LootSlot::GetTreasure(terms, entry.treasure.Get());
}

}  // namespace Orv::Rpg
