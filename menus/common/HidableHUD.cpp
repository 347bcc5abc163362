/*
 * Combines the pairs of switch and mode flag into one wanted state and makes the panel match it.
 */
#include "menus/common/HidableHUD.h"

#include "rpg/RpgController.h"

namespace Orv::Rpg {

void HidableHUD::RefreshHUD() {
  const RpgController* game = RpgController::Instance();
  Common::UIController* panel = uiController.Get();
  if (!game || !panel) return;
  isEnabled = (showInEvent && (game->inGlobalEvent || game->inEvent)) || (showInField && game->inField) ||
              (showInBattle && game->inBattle) || (showInMainMenu && game->inMainMenu) ||
              (showInPartyMenu && game->inPartyMenu) || (showInBattleMenu && game->inBattleMenu);
  // Compares with the panel's own state, so a panel that other code showed or hid is brought back
  // into line.
  if (isEnabled != panel->isShow()) ToggleShow();
}

// Applies `isEnabled` and does not flip it.
void HidableHUD::ToggleShow() {
  Common::UIController* panel = uiController.Get();
  if (!panel) return;
  if (isEnabled) panel->Show();
  else panel->Hide();
}

}  // namespace Orv::Rpg
