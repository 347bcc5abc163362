/*
 * Exchanges an unidentified piece for one rolled from its loot table, against gold. Start does the
 * first exchange and takes the source piece out of the bag; Reroll rolls from that same piece
 * again, so the caller has to hold on to it. Both go through Roll, which takes the gold but leaves
 * the reward outside the bag until Collect puts it there.
 */
#include "rpg/items/Reforge.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "rpg/items/UnidentifiedItemAttribute.h"

namespace Orv::Rpg::Reforge {

namespace {

// The roll, paid for when it gives a piece.
ReforgeRoll Roll(Inventory& party, const InventorySlot& piece) {
  ReforgeRoll roll;
  const UnidentifiedItemAttribute* unidentified = piece.item ? piece.item->GetUnidentified() : nullptr;
  if (!unidentified) return roll;
  const int32_t price = Price(piece);
  if (party.gold < static_cast<float>(price)) {
    roll.result = ReforgeResult::NotEnoughGold;
    return roll;
  }
  roll.reward = unidentified->GetTreasure(piece);
  if (!roll.reward) {
    Engine::Log::Error("reforge: '" + piece.item->id() + "' at level " + std::to_string(piece.level) +
                       " has no loot table that gives an item");
    roll.result = ReforgeResult::NothingToRoll;
    return roll;
  }
  party.AddGold(-price);
  roll.result = ReforgeResult::Ok;
  return roll;
}

}  // namespace

int32_t Price(const InventorySlot& piece) { return piece.GetReforgePrice(); }

ReforgeRoll Start(Inventory& party, const InventorySlotPtr& piece) {
  if (!piece || !piece->item || !piece->item->GetUnidentified()) return {};
  // Tested before the bag, so a party short of both gold and room is told about the gold.
  if (party.gold < static_cast<float>(Price(*piece))) return {ReforgeResult::NotEnoughGold, nullptr};
  if (party.GetEquipmentSlotCount() >= std::max(party.equipmentSlotLimit, 0)) return {ReforgeResult::InventoryFull, nullptr};
  ReforgeRoll roll = Roll(party, *piece);
  // A refused or empty roll leaves the piece in the bag, so the player can try again.
  if (roll.result == ReforgeResult::Ok) party.RemoveInventorySlot(piece.get(), 1);
  return roll;
}

ReforgeRoll Reroll(Inventory& party, const InventorySlot& piece) { return Roll(party, piece); }

bool Collect(Inventory& party, const InventorySlotPtr& reward, PartyStats& stats) {
  if (!reward || !party.AddInventory(reward, true)) return false;
  ++stats.reforgeUsed;
  return true;
}

}  // namespace Orv::Rpg::Reforge
