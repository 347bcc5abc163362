#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/LootSlot.h"

namespace Orv::Rpg {

// What a shop's stock is rolled from.
struct ShopStockTerms {
  LootInfo lootInfo;  // the terms of every piece
  // Stackable entries each join by their own chance; equipment entries that pass their chance
  // are shuffled and the first `numEquip` join.
  std::vector<Engine::AssetRef<LootTableData>> lootSlotsTable;
  // One entry of each set table joins, picked uniformly, without a chance roll.
  Engine::AssetRef<LootTableData> swords;
  Engine::AssetRef<LootTableData> bows;
  Engine::AssetRef<LootTableData> hammers;
  Engine::AssetRef<LootTableData> spears;
  int32_t numEquip = 8;

  template <class V>
  void Fields(V& v) {
    v("lootInfo", lootInfo);
    v("lootSlotsTable", lootSlotsTable);
    v("swords", swords);
    v("bows", bows);
    v("hammers", hammers);
    v("spears", spears);
    v("numEquip", numEquip);
  }
};

// One roll of the stock: the kept stackables in table order, then the equipment, then a weapon
// of each set weapon table. A weapon table without entries adds nothing (an error in the log).
InventoryBag CalcLoot(const ShopStockTerms& stock);

// A town shop's stock, rolled into the sibling inventory before the scene's first frame.
class ShopTable : public Engine::Component {
 public:
  ShopStockTerms stock;
  Engine::Handle<Inventory> inventory;  // the sibling inventory when unset

  // Not a passive component: the world calls Start only on components that step.
  void Awake() override;
  void Start() override { CalcLoot(); }
  // Clears the stock and adds a new roll with notification; pieces of one item and level merge.
  void CalcLoot();
};

}  // namespace Orv::Rpg
