/*
 * Passes the battle's requests to whichever screens are registered at the moment of the call.
 * Nothing is cached, so a screen may come and go between two calls.
 */
#include "battle/BattleServices.h"

#include "framework/core/Services.h"

namespace Orv::Rpg {

using Common::Services;

void BattleServices::RemoveATB() {
  if (auto* atb = Services::Find<IBattleATBUI>()) atb->RemoveATB();
}

void BattleServices::CallMenu(UnitBattleController& owner) {
  if (auto* command = Services::Find<IBattleCommandUI>()) command->CallMenu(owner);
}

void BattleServices::ShowVictory(BattleArena& battleArena, Inventory& inventory, float exp,
                                 const InventoryBag& leftBehind) {
  if (auto* victory = Services::Find<IBattleVictoryUI>()) victory->ShowVictory(battleArena, inventory, exp, leftBehind);
}

bool BattleServices::CloseVictory() {
  auto* victory = Services::Find<IBattleVictoryUI>();
  // The null test comes first, so false means either no screen or a Close that is not done.
  return victory && victory->Close();
}

void BattleServices::ShowDefeat(BattleArena& battleArena) {
  if (auto* defeat = Services::Find<IBattleDefeatUI>()) defeat->ShowDefeat(battleArena);
}

}  // namespace Orv::Rpg
