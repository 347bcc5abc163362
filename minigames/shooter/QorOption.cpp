/*
 * Trails the ship by reading positions the ship itself records, and copies gun settings from it
 * every frame. The ship must therefore be found in Awake or assigned beforehand; without it Update
 * does nothing.
 */
#include "minigames/shooter/QorOption.h"

#include "engine/core/GameObject.h"
#include "minigames/shooter/QorController.h"
#include "minigames/shooter/QorGunBase.h"
#include "minigames/shooter/QorPlayerController.h"

namespace Orv::Qor {

namespace {
template <class Gun>
void Mirror(Gun* mine, const Gun* ships) {
  // Either side may lack this gun; then nothing is copied.
  if (!mine || !ships) return;
  mine->level = ships->level;
  mine->speed = ships->speed;
  mine->damage = ships->damage;
  mine->cooldown = ships->cooldown;
}
}  // namespace

void QorOption::Awake() {
  if (!player) player = GetComponentInParent<QorPlayerController>();
  if (!twinGuns) twinGuns = GetComponent<QorTwinGuns>();
  if (!splitGuns) splitGuns = GetComponent<QorSplitGuns>();
  if (!homingGuns) homingGuns = GetComponent<QorHomingGuns>();
}

void QorOption::Update() {
  QorController* controller = QorController::Instance();
  QorPlayerController* ship = player.Get();
  if ((controller && controller->isPaused) || !ship) return;
  if (ship->isMoving) {
    const auto& trail = ship->playerPos;
    const Engine::Vector2* place = nullptr;
    // The front is the oldest point. The near option waits until 16 points exist; in a full trail
    // of 30 it sits 14 points behind the newest, the far one 29.
    if (optionId != 0) place = trail.empty() ? nullptr : &trail.front();
    else if (trail.size() > static_cast<std::size_t>(kNearIndex)) place = &trail[kNearIndex];
    if (place) transform().SetPosition({place->x, place->y, transform().position().z});
  }
  // Copied even while the ship stands still, so a new level reaches the options at once.
  Mirror(twinGuns.Get(), ship->twinGuns.Get());
  Mirror(splitGuns.Get(), ship->splitGuns.Get());
  Mirror(homingGuns.Get(), ship->homingGuns.Get());
}

}  // namespace Orv::Qor
