/*
 * Rolls an enemy's loot and answers for its gold. Awake finds the unit's stats, which GetGold
 * reads. CalcLoot, run from Start, copies the entries of the referenced tables and rolls on the
 * copies, so the shared tables stay as they are. StoleItem empties the steal slot afterwards.
 */
#include "rpg/items/LootTable.h"

#include <algorithm>
#include <set>

#include "framework/core/Tools.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/data/RpgValues.h"
#include "rpg/services/IBattleUnit.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

namespace {

// Unset references are skipped; an item listed in two tables keeps both entries.
std::vector<LootSlot> Entries(const std::vector<Engine::AssetRef<LootTableData>>& tables) {
  std::vector<LootSlot> out;
  for (const auto& table : tables)
    if (table) out.insert(out.end(), table->loot.begin(), table->loot.end());
  return out;
}

}  // namespace

void LootTable::Awake() { unitStats = GetComponent<UnitStats>(); }

float LootTable::GetGold() const { return unitStats ? unitStats->GetGold() : 0.0f; }

void LootTable::CalcLoot() {
  guaranteedDropSlots = Entries(guaranteedDropTable);
  dropSlots = Entries(dropSlotsTable);
  stealSlots = Entries(stealSlotsTable);

  if (!guaranteedDropSlots.empty())
    guarantedDrop = guaranteedDropSlots[static_cast<std::size_t>(Common::Tools::WeightedRandom(guaranteedDropSlots))];

  const float luck = LootSlot::PartyLuck();
  const float droprate = RpgValues::Current().luckDroprate;
  // With a chance of 30, luck 10 and a rate of 0.5 the entry is rolled at 35; steal entries are
  // rolled at their bare chance.
  std::erase_if(dropSlots, [&](const LootSlot& slot) { return !Common::Tools::Roll(slot.chance + luck * droprate); });

  if (!stealSlots.empty()) {
    std::stable_sort(stealSlots.begin(), stealSlots.end(),
                     [](const LootSlot& a, const LootSlot& b) { return a.chance < b.chance; });
    std::erase_if(stealSlots, [](const LootSlot& slot) { return !Common::Tools::Roll(slot.chance); });
    // Sorted by rising chance, so the first survivor is the rarest: of 5, 20 and 60, if only 5
    // fails, 20 is taken. If none passes, stealSlot keeps what it held.
    if (!stealSlots.empty()) stealSlot = stealSlots.front();
  }
  const RpgDatabaseHolder* db = RpgDatabase::DB();
  // Testing that none is set keeps an entry without an item from matching an unset reference.
  if (stealSlot && db && db->none && stealSlot->treasure.Get() == db->none.Get()) stealSlot.reset();
}

void LootTable::StoleItem() {
  // Down the chain of a boss's later forms; a form met twice ends the walk.
  std::set<const LootTable*> seen;
  for (LootTable* table = this; table && seen.insert(table).second;) {
    table->stealSlot.reset();
    const IBattleUnit* unit = table->GetComponent<IBattleUnit>();
    Engine::GameObject* next = unit ? unit->GetNextPhase() : nullptr;
    table = next ? next->GetComponent<LootTable>() : nullptr;
  }
}

}  // namespace Orv::Rpg
