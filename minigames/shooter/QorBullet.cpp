/*
 * Moves bullets by writing velocities to their rigid body, and turns a hit into a deactivated
 * bullet plus a pooled effect. Straight bullets follow a fixed angle, while homing ones steer by
 * angular velocity and fly wherever they currently face.
 */
#include "minigames/shooter/QorBullet.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"
#include "minigames/shooter/QorGameArea.h"
#include "minigames/shooter/QorObjectPooler.h"

namespace Orv::Qor {

using Engine::Vector2;
using Engine::Vector3;

void QorBullet::Awake() {
  gameObject().SetTag(Common::Tags::bullet);
  m_body = GetComponent<Engine::Rigidbody2D>();
}

void QorBullet::Hit() {
  gameObject().SetActive(false);
  if (auto* pooler = QorObjectPooler::Instance())
    if (Engine::GameObject* effect = pooler->CreateBulletHit(explosionType)) effect->transform().SetPosition(transform().position());
}

void QorStraightBullet::Update() {
  float radians = angle * Engine::Math::Deg2Rad;
  // Velocity and rotation are both derived from `angle` in each Update, so a shooter may set angle
  // and speed after the bullet is created.
  if (auto* body = m_body.Get()) body->velocity = Vector2(std::cos(radians), std::sin(radians)) * speed;
  transform().SetRotation(Engine::Math::AngleAxis(angle, Engine::Math::Forward()));
}

void QorHomingBullet::OnEnable() {
  float turn = static_cast<float>(Common::Tools::Random(-45, 45));
  transform().SetRotation(Engine::Math::AngleAxis(turn, Engine::Math::Forward()));
}

void QorHomingBullet::Update() {
  Vector3 right = transform().right();
  Vector2 facing(right.x, right.y);
  float turning = 0.0f;
  Engine::GameObject* target = homingTarget.Get();
  if (target && target->activeInHierarchy()) {
    Vector3 p = transform().position() - target->transform().position();
    Vector2 d(p.x, p.y);
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // At zero distance d stays zero, which gives no turn instead of a division by zero.
    if (length > 0.0f) d /= length;
    // The cross product gives the turn's direction and strength. Facing (1, 0) with the target
    // straight above, d is (0, -1), so turning is 1 * rotationSpeed, counter-clockwise.
    turning = (d.x * facing.y - d.y * facing.x) * rotationSpeed;
  } else {
    QorGameArea* area = QorGameArea::Instance();
    // A target found here steers the bullet from the next Update on; turning stays 0 in this one.
    homingTarget = area ? area->GetClosestEnemy() : nullptr;
  }
  if (auto* body = m_body.Get()) {
    body->angularVelocity = turning;
    body->velocity = facing * speed;
  }
}

}  // namespace Orv::Qor
