#pragma once
#include "engine/core/Assets.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/ItemAttribute.h"
#include "rpg/items/ItemEnums.h"
#include "rpg/items/LootSlot.h"

namespace Orv::Rpg {

// Marks an unidentified piece of equipment: loot gives it a quality and a level, and reforging
// it rolls a real piece from the table of its level, its quality the lowest of the roll.
class UnidentifiedItemAttribute : public ItemAttribute {
 public:
  // The reforge tables for pieces of level 1 (and any level outside 2 to 5), 2, 3, 4 and 5.
  Engine::AssetRef<LootTableData> lootTableData1;
  Engine::AssetRef<LootTableData> lootTableData2;
  Engine::AssetRef<LootTableData> lootTableData3;
  Engine::AssetRef<LootTableData> lootTableData4;
  Engine::AssetRef<LootTableData> lootTableData5;
  InventorySlotQuality minQuality = InventorySlotQuality::common;  // of a looted piece
  InventorySlotQuality maxQuality = InventorySlotQuality::divine;  // also the reforge's ceiling

  std::string GetItemAttributeName() const override { return "Unidentified"; }

  // The table a piece of that level reforges from; may be unset.
  const LootTableData* TableForLevel(int32_t level) const;
  // One reforge roll for the piece (every call rolls anew). Without a table, with one that has
  // no entries, or when the picked entry has no item, nothing comes of it: nullptr, and the
  // caller charges nothing.
  InventorySlotPtr GetTreasure(const InventorySlot& inventorySlot) const;

  template <class V>
  void Fields(V& v) {
    ItemAttribute::Fields(v);
    v("lootTableData1", lootTableData1);
    v("lootTableData2", lootTableData2);
    v("lootTableData3", lootTableData3);
    v("lootTableData4", lootTableData4);
    v("lootTableData5", lootTableData5);
    v("minQuality", minQuality);
    v("maxQuality", maxQuality);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
