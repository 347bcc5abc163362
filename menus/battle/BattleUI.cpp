/*
 * Registers one component as the provider of four battle interfaces and forwards each call to the
 * screen linked for it. Every forward looks its handle up at the time of the call, so a link may
 * be set or lost while the component stays enabled.
 */
#include "menus/battle/BattleUI.h"

namespace Orv::Rpg {

void BattleUI::OnEnable() {
  Common::Services& services = Common::Services::Of(world());
  m_atb = services.Provide<IBattleATBUI>(*this);
  m_command = services.Provide<IBattleCommandUI>(*this);
  m_victory = services.Provide<IBattleVictoryUI>(*this);
  m_defeat = services.Provide<IBattleDefeatUI>(*this);
}

void BattleUI::OnDisable() {
  // The registrations are held as members and given up here, which ties them to the time between
  // enable and disable.
  m_atb.Reset();
  m_command.Reset();
  m_victory.Reset();
  m_defeat.Reset();
}

void BattleUI::RemoveATB() {
  if (BattleATBUI* atb = atbUI.Get()) atb->RemoveATB();
}

void BattleUI::CallMenu(UnitBattleController& owner) {
  if (BattleCommandUI* command = commandUI.Get()) command->CallMenu(owner);
}

void BattleUI::ShowVictory(BattleArena& battleArena, Inventory& inventory, float exp, const InventoryBag& leftBehind) {
  if (BattleVictoryUI* victory = victoryUI.Get()) victory->ShowVictory(battleArena, inventory, exp, leftBehind);
}

bool BattleUI::Close() {
  BattleVictoryUI* victory = victoryUI.Get();
  return victory && victory->Close();
}

void BattleUI::ShowDefeat(BattleArena& battleArena) {
  if (BattleDefeatUI* defeat = defeatUI.Get()) defeat->ShowDefeat(battleArena);
}

}  // namespace Orv::Rpg
