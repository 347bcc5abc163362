/*
 * Reports the end of a level to the controller, either on the message "End" or when the game area
 * touches the trigger; other colliders are ignored, and repeated reports are left to LevelFinished
 * to filter.
 */
#include "minigames/shooter/QorEndGame.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "minigames/shooter/QorController.h"
#include "minigames/shooter/QorGameArea.h"

namespace Orv::Qor {

void QorEndGame::Awake() { RegisterMessage("End", [this] { End(); }); }

void QorEndGame::OnTriggerEnter2D(Engine::Collider2D& other) {
  if (other.GetComponent<QorGameArea>()) End();
}

void QorEndGame::End() {
  if (auto* controller = QorController::Instance()) controller->LevelFinished();
}

}  // namespace Orv::Qor
