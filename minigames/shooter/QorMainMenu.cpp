/*
 * Waits for a submit press, hides its own object and starts play through the controller; the level
 * is stored before LoadLevel, which takes no argument.
 */
#include "minigames/shooter/QorMainMenu.h"

#include "engine/core/GameObject.h"
#include "framework/input/OrvInput.h"
#include "minigames/shooter/QorController.h"

namespace Orv::Qor {

void QorMainMenu::Update() {
  QorController* controller = QorController::Instance();
  if (!controller || controller->isPaused) return;
  if (!Common::OrvInput::GetButtonDown(Common::OrvInputAction::UISUBMIT)) return;
  gameObject().SetActive(false);
  controller->ResetGame();
  controller->level = startLevel;
  controller->LoadLevel();
}

}  // namespace Orv::Qor
