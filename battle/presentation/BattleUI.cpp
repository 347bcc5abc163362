/*
 * Forwards the battle's calls to whichever screens the scene has linked. Each static call looks up
 * the holder and one link, and does nothing when either is absent.
 */
#include "battle/presentation/BattleUI.h"

namespace Orv::Rpg {

namespace {
// Takes a pointer to the link member, so the null test of the holder is written once for all four
// links.
template <class I>
I* Screen(ComponentLink<I> BattleUI::*link) {
  BattleUI* ui = BattleUI::Instance();
  return ui ? (ui->*link).Get() : nullptr;
}
}  // namespace

void BattleUI::RemoveATB() {
  if (auto* atb = Screen(&BattleUI::atbUI)) atb->RemoveATB();
}

void BattleUI::CallMenu(UnitBattleController& owner) {
  if (auto* command = Screen(&BattleUI::commandUI)) command->CallMenu(owner);
}

void BattleUI::ShowVictory(BattleArena& battleArena, Inventory& inventory, float exp, const InventoryBag& leftBehind) {
  if (auto* victory = Screen(&BattleUI::victoryUI)) victory->ShowVictory(battleArena, inventory, exp, leftBehind);
}

bool BattleUI::CloseVictory() {
  auto* victory = Screen(&BattleUI::victoryUI);
  return victory && victory->Close();
}

void BattleUI::ShowDefeat(BattleArena& battleArena) {
  if (auto* defeat = Screen(&BattleUI::defeatUI)) defeat->ShowDefeat(battleArena);
}

}  // namespace Orv::Rpg
