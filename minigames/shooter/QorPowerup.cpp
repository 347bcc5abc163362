/*
 * Drifts a pick-up about the field until a ship accepts it. Its direction is kept in dir:
 * collisions with walls or a refusing ship change it, and Update turns it into velocity. A shot
 * from the player's side pushes it to the right and rolls a new type, after which it ignores shots
 * for a while. The types it may take come from QorRules, based on a view of the ship's current
 * loadout.
 */
#include "minigames/shooter/QorPowerup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/display/SpriteRenderer.h"
#include "engine/physics/Physics2D.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"
#include "minigames/shooter/QorGunBase.h"
#include "minigames/shooter/QorPlayerController.h"
#include "minigames/shooter/QorUnit.h"

namespace Orv::Qor {

using Common::Tags;

void QorPowerup::Awake() {
  m_body = GetComponent<Engine::Rigidbody2D>();
  m_sprite = GetComponentInChildren<Engine::SpriteRenderer>(true);
}

void QorPowerup::Start() {
  // The first roll comes before the ship is known, so any type can come first.
  Roll();
  // Each axis is drawn separately, so the two parts of the direction are independent.
  dir = {Common::Tools::Roll(vals), Common::Tools::Roll(vals)};
  if (Engine::GameObject* ship = Engine::GameObject::FindWithTag(Tags::player))
    player = ship->GetComponent<QorPlayerController>();
}

void QorPowerup::Update() {
  if (invulTimerTemp > 0.0f) invulTimerTemp -= Engine::Time::deltaTime();
  if (invulTimerTemp <= 0.0f) isInvul = false;
  // Written every frame, so a bump in the physics cannot slow or turn the pick-up for long;
  // lasting changes must go through dir.
  if (auto* body = m_body.Get()) body->velocity = dir * speed;
}

void QorPowerup::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  Engine::GameObject& other = collision.gameObject();
  if (other.CompareTag(Tags::player)) {
    auto* ship = other.GetComponent<QorPlayerController>();
    // Upgrade has already applied the effect when it returns true. A refused pick-up stays in play
    // and heads right, keeping its vertical direction.
    if (ship && ship->Upgrade(powerupType)) gameObject().SetActive(false);
    else dir = {1.0f, dir.y};
    return;
  }
  const std::string& wall = other.name();
  // Walls are told apart by object name, so renaming one stops the bounce. Each sets a fixed sign
  // on one axis rather than flipping it, so repeated contacts agree: (1, 1) at "Top" becomes (1,
  // -1) and stays so.
  if (wall == "Left") dir.x = 1.0f;
  else if (wall == "Right") dir.x = -1.0f;
  else if (wall == "Top") dir.y = -1.0f;
  else if (wall == "Bottom") dir.y = 1.0f;
}

void QorPowerup::OnTriggerEnter2D(Engine::Collider2D& other) {
  // While the timer runs, further bullets pass without effect, so a close pair of shots rolls only
  // once.
  if (isInvul || !other.gameObject().CompareTag(Tags::bullet)) return;
  auto* bullet = other.GetComponent<IQorProjectile>();
  Engine::GameObject* owner = bullet ? bullet->Owner() : nullptr;
  // A bullet without the projectile interface has no owner and stops here too, so bullet is never
  // null at the Hit call. Shots owned by neither player nor ally are ignored.
  if (!owner || !(owner->CompareTag(Tags::player) || owner->CompareTag(Tags::ally))) return;
  bullet->Hit();
  dir = {1.0f, dir.y};
  isInvul = true;
  invulTimerTemp = invulTimer;
  Roll();
}

QorRules::ShipView QorPowerup::View() const {
  QorRules::ShipView view;
  QorPlayerController* ship = player.Get();
  // Until Start has found the ship, and whenever it is gone, the rules get the default view.
  if (!ship) return view;
  view.found = true;
  QorRules::ShipLoadout loadout = ship->Loadout();
  // Copied field by field, because the view holds only part of the loadout; bombs and the ring are
  // not passed on.
  view.twin = loadout.twin;
  view.split = loadout.split;
  view.homing = loadout.homing;
  view.option = loadout.option;
  view.hp = loadout.hp;
  return view;
}

bool QorPowerup::PowerupInvalid(QorPowerupType p) const { return QorRules::PowerupInvalid(p, powerupType, View()); }

void QorPowerup::Roll() {
  // Drawn from the types still open, so a ship that can take nothing new leaves the type as it is
  // instead of drawing for ever.
  std::vector<QorPowerupType> open = QorRules::ValidPowerups(powerupType, View());
  if (open.empty()) return;
  powerupType = Common::Tools::Roll(open);
  // The picture changes together with the type, so what the player sees matches what Upgrade will
  // receive.
  if (auto* sprite = m_sprite.Get()) sprite->sprite = SpriteOf(powerupType);
}

std::string QorPowerup::SpriteOf(QorPowerupType type) const {
  switch (type) {
    case QorPowerupType::twin: return twin;
    case QorPowerupType::split: return split;
    case QorPowerupType::homing: return homing;
    case QorPowerupType::option: return option;
    case QorPowerupType::life: return life;
    case QorPowerupType::bomb: return bomb;
    default: return {};
  }
}

}  // namespace Orv::Qor
