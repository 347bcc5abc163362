#pragma once
#include <optional>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "rpg/items/LootSlot.h"

namespace Orv::Rpg {

class UnitStats;

// What an enemy will drop and what can be stolen from it, picked once before its first frame.
// The battle set-up turns the guaranteed drop and the kept drops into owned pieces
// (Inventory::AddInventory(const LootTable&)); a steal takes the steal slot.
class LootTable : public Engine::Component {
 public:
  LootInfo lootInfo;
  std::vector<Engine::AssetRef<LootTableData>> guaranteedDropTable;
  std::vector<Engine::AssetRef<LootTableData>> dropSlotsTable;
  std::vector<Engine::AssetRef<LootTableData>> stealSlotsTable;
  LootSlot guarantedDrop;             // the template's entry until the roll replaces it
  std::optional<LootSlot> stealSlot = LootSlot();  // none once nothing can be stolen
  std::vector<LootSlot> guaranteedDropSlots;
  std::vector<LootSlot> dropSlots;   // after the roll: the entries whose chance came up
  std::vector<LootSlot> stealSlots;  // after the roll: the passing steal entries, rarest first

  LootTable() { DoesNotStep(); }
  void Awake() override;
  void Start() override { CalcLoot(); }

  // The gold the enemy gives.
  float GetGold() const;
  // The roll: the guaranteed drop by weight, each drop by its chance plus the party's luck, and
  // the rarest steal entry that passes its chance. An entry of the registry's `none` item leaves
  // nothing to steal, whichever way it became the steal slot.
  void CalcLoot();
  // Nothing can be stolen any more from this enemy or any later phase of the same boss (the
  // battle unit's next phase, followed while it has a loot table).
  void StoleItem();

 private:
  Engine::Handle<UnitStats> unitStats;
};

}  // namespace Orv::Rpg
