/*
 * Keeps the enemy side of one battle and pools what it carries in the sibling inventory.
 * SetupParty replaces both the list and the stock, and Clear empties them. The gang is held
 * through handles, so an enemy destroyed later stays in the list as a null entry.
 */
#include "battle/arena/EnemyParty.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/LootTable.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Engine::GameObject;

void EnemyParty::Awake() { partyInventory = GetComponent<Inventory>(); }

void EnemyParty::SetupParty(const std::vector<GameObject*>& enemies) {
  party.clear();
  for (GameObject* enemy : enemies) party.emplace_back(enemy);
  Inventory* inventory = partyInventory.Get();
  if (!inventory) {
    Engine::Log::Error("EnemyParty on '" + gameObject().name() + "': no Inventory beside it, the gang brings no loot");
    return;
  }
  // Emptied first, so nothing left from an earlier battle is paid out again.
  inventory->Clear();
  const RpgDatabaseHolder* db = RpgDatabase::DB();
  for (GameObject* enemy : enemies) {
    if (!enemy) continue;
    const LootTable* loot = enemy->GetComponent<LootTable>();
    if (!loot) continue;
    for (const InventorySlotPtr& refused : inventory->AddInventory(*loot))
      Engine::Log::Error("EnemyParty: the loot inventory refused " + (refused ? refused->GetDisplayString() : std::string("a piece")) +
                         " of '" + enemy->name() + "'");
    const UnitStats* stats = enemy->GetComponent<UnitStats>();
    if (!stats || !db || !db->gold) continue;
    // An amount too large for int32_t is clamped to the limit instead of wrapping.
    InventorySlot gold(db->gold.Get(), Engine::Math::SaturateCast<int32_t>(stats->GetGold()));
    inventory->AddInventory(&gold, true);
  }
}

void EnemyParty::Clear() {
  party.clear();
  if (Inventory* inventory = partyInventory.Get()) inventory->Clear();
}

GameObject* EnemyParty::GetLeader() const { return party.empty() ? nullptr : party.front().Get(); }

// Keeps the size and order of the party, so callers must expect nullptr for a destroyed enemy.
std::vector<GameObject*> EnemyParty::GetParty() const {
  std::vector<GameObject*> out;
  out.reserve(party.size());
  for (const auto& enemy : party) out.push_back(enemy.Get());
  return out;
}

}  // namespace Orv::Rpg
