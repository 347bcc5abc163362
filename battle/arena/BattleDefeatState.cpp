/*
 * Runs the end of a lost battle as two countdowns in a row. Enter closes the menus and starts the
 * defeat music, the first countdown ends by showing the defeat screen, and the second by
 * restarting the game. The state then rests in exit, where Step does nothing, so the restart is
 * asked for once.
 */
#include "battle/arena/BattleDefeatState.h"

#include "battle/arena/BattleArena.h"
#include "battle/BattleServices.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/services/AudioManager.h"
#include "rpg/RpgController.h"

namespace Orv::Rpg {

BattleDefeatState::BattleDefeatState(BattleArena& arena) : FiniteStateAction("BattleDefeatState"), battleArena(&arena) {}

void BattleDefeatState::Enter() {
  state = BVState::start;
  startDelayTimer = startDelay;
  if (auto* menus = Common::MultiMenuController::Instance()) menus->CloseAllMenus();
  if (BattleArena* arena = battleArena.Get())
    if (auto* audio = Common::AudioManager::Instance()) audio->PlayMusic(arena->battleArenaMusic.defeatMusic.Get());
}

void BattleDefeatState::Step() {
  switch (state) {
    case BVState::start: UpdateStartDelay(); break;
    case BVState::wait: UpdateWait(); break;
    case BVState::exit: break;
  }
}

void BattleDefeatState::UpdateStartDelay() {
  if (!CountdownElapsed(startDelayTimer)) return;
  // Armed here and not in Enter, so the seven seconds count from the moment the screen is shown.
  endDelayTimer = endDelay;
  state = BVState::wait;
  if (BattleArena* arena = battleArena.Get()) BattleServices::ShowDefeat(*arena);
}

void BattleDefeatState::UpdateWait() {
  if (!CountdownElapsed(endDelayTimer)) return;
  state = BVState::exit;
  if (RpgController* controller = RpgController::Instance()) controller->RestartGame();
}

}  // namespace Orv::Rpg
