/*
 * Flies the ship by writing its position directly while normal control is off. Starting or Ending
 * sets the mode and its timer and calls DisableNormal; Update then counts the timer down, moving
 * the ship each frame, and calls EnableNormal once it has run out. The timers, not arrival at the
 * target, decide when control returns.
 */
#include "minigames/shooter/QorPlayerAuto.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "minigames/shooter/QorPlayerController.h"
#include "minigames/shooter/QorUnit.h"

namespace Orv::Qor {

using Engine::Vector3;

void QorPlayerAuto::Awake() {
  if (!unit) unit = GetComponent<QorUnit>();
  if (!controller) controller = GetComponent<QorPlayerController>();
  m_body = GetComponent<Engine::Rigidbody2D>();
}

void QorPlayerAuto::Starting() {
  // The two modes exclude each other, so each start clears the other's flag.
  m_Starting = true;
  m_Ending = false;
  Vector3 p = transform().position();
  transform().SetPosition({-4.0f, 0.0f, p.z});
  tempStartDelay = startDelay;
  DisableNormal();
}

void QorPlayerAuto::Ending() {
  m_Starting = false;
  m_Ending = true;
  tempEndDelay = endDelay;
  DisableNormal();
}

void QorPlayerAuto::DisableNormal() {
  if (auto* u = unit.Get()) u->SetEnabled(false);
  if (auto* body = m_body.Get()) {
    // With the body out of the simulation, physics does not compete with the positions set here;
    // clearing the velocity keeps old steering from resuming afterwards.
    body->simulated = false;
    body->velocity = Engine::Vector2(0.0f);
  }
  if (auto* c = controller.Get()) c->SetEnabled(false);
}

void QorPlayerAuto::EnableNormal() {
  if (auto* c = controller.Get()) c->SetEnabled(true);
  if (auto* u = unit.Get()) u->SetEnabled(true);
  if (auto* body = m_body.Get()) body->simulated = true;
}

void QorPlayerAuto::FlyTowards(Engine::Vector2 target) {
  Vector3 p = transform().position();
  // MoveTowards stops at the target instead of passing it. From x = -4 to -1 is 3 units, 1.5 s at
  // this speed, so the default 2 s delay leaves time to arrive.
  transform().SetPosition(Engine::Math::MoveTowards(p, {target.x, target.y, p.z}, kFlightSpeed * Engine::Time::deltaTime()));
}

void QorPlayerAuto::Update() {
  float dt = Engine::Time::deltaTime();
  if (m_Starting) {
    if (tempStartDelay > 0.0f) {
      tempStartDelay -= dt;
      FlyTowards(startPos);
    } else {
      EnableNormal();
    }
  }
  if (m_Ending) {
    if (tempEndDelay > 0.0f) {
      tempEndDelay -= dt;
      // Aiming at the ship's own height makes the exit purely horizontal; the default 5 s cover up
      // to 10 units.
      FlyTowards({7.0f, transform().position().y});
    } else {
      EnableNormal();
    }
  }
}

}  // namespace Orv::Qor
