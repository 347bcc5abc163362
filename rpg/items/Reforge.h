#pragma once
#include <cstdint>

#include "rpg/PartyStats.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/InventorySlot.h"

namespace Orv::Rpg {

// What a reforge step came to.
enum class ReforgeResult {
  Ok,
  NotEnoughGold,
  InventoryFull,  // the equipment bag is at its limit
  NothingToRoll,  // the piece's table for its level is missing or rolls no item
  NotUnidentified,
};

struct ReforgeRoll {
  ReforgeResult result = ReforgeResult::NotUnidentified;
  InventorySlotPtr reward;  // the rolled piece, not yet in the bag (Ok only)
};

// The rules of reforging an unidentified piece: every roll is made before it is paid for, and a
// roll that gives nothing costs nothing.
namespace Reforge {

// One roll's price: the piece's reforge price.
int32_t Price(const InventorySlot& piece);
// Checks the gold and the equipment bag (a full bag refuses although the exchange would not grow
// it), rolls, and only with a result takes the piece out of the bag and the price.
ReforgeRoll Start(Inventory& party, const InventorySlotPtr& piece);
// Another roll of the piece, already out of the bag: paid only when it gives a result.
ReforgeRoll Reroll(Inventory& party, const InventorySlot& piece);
// The result into the bag with notification, counted as one reforge; false when the bag
// refuses it (it is then not counted and the caller keeps it).
bool Collect(Inventory& party, const InventorySlotPtr& reward, PartyStats& stats);

}  // namespace Reforge

}  // namespace Orv::Rpg
