/*
 * Gives a state graph the moves and shots of an enemy ship. Awake registers them as messages;
 * moves write a velocity to the rigid body and depend on inGameArea, while shots go through
 * CreateBulletTargetPlayer, which takes a pooled bullet and aims it at the ship. The unit supplies
 * speed, muzzle and the death event that leads to Died.
 */
#include "minigames/shooter/QorEnemyAI.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/script/StateGraph.h"
#include "framework/core/Tools.h"
#include "minigames/shooter/QorBullet.h"
#include "minigames/shooter/QorController.h"
#include "minigames/shooter/QorObjectPooler.h"
#include "minigames/shooter/QorPlayerController.h"
#include "minigames/shooter/QorRules.h"
#include "minigames/shooter/QorUnit.h"

namespace Orv::Qor {

using Engine::Vector2;
using Engine::Vector3;

namespace {
Vector2 Flat(Vector3 v) { return {v.x, v.y}; }
}  // namespace

void QorEnemyAI::Awake() {
  // A unit or graph assigned beforehand is kept; the lookup only fills gaps.
  if (!unit) unit = GetComponent<QorUnit>();
  if (!graph) graph = GetComponent<Engine::StateGraph>();
  m_body = GetComponent<Engine::Rigidbody2D>();
  RegisterMessage("MoveLeft", [this] { MoveLeft(); });
  RegisterMessage("MoveRight", [this] { MoveRight(); });
  RegisterMessage("MoveRandomLeft", [this] { MoveRandomLeft(); });
  RegisterMessage("MoveLeftTowardsPlayer", [this] { MoveLeftTowardsPlayer(); });
  RegisterMessage("ParkOnTheRight", [this] { ParkOnTheRight(); });
  RegisterMessage("Yoyo", [this] { Yoyo(); });
  RegisterMessage("ShootSmall", [this] { ShootSmall(); });
  RegisterMessage("ShootTripleSmall", [this] { ShootTripleSmall(); });
  RegisterMessage("ShootEnBoss01", [this] { ShootEnBoss01(); });
}

void QorEnemyAI::OnEnable() {
  if (QorUnit* u = unit.Get()) m_death = u->OnDeath.Add([this] { Died(); });
}

// Pairs with OnEnable, so switching the enemy off and on does not leave two listeners that would
// each run Died.
void QorEnemyAI::OnDisable() { m_death.Disconnect(); }

void QorEnemyAI::Died() {
  // The two flags are independent: a final boss that also carries a power-up ends the level and
  // drops the pick-up.
  if (isFinalBoss)
    if (auto* controller = QorController::Instance()) controller->LevelFinished();
  if (isPowerupSpawner)
    if (auto* pooler = QorObjectPooler::Instance())
      if (Engine::GameObject* pickup = pooler->CreatePowerup()) pickup->transform().SetPosition(transform().position());
}

void QorEnemyAI::SetInGameArea(bool inside) {
  inGameArea = inside;
  // The graph gets its own copy of the flag, so changing inGameArea directly would leave waiting
  // graph states behind.
  if (auto* g = graph.Get()) g->SetBool("inGameArea", inside);
}

float QorEnemyAI::Speed() const {
  QorUnit* u = unit.Get();
  return u ? u->speed : 1.0f;
}

void QorEnemyAI::SetVelocity(float x, float y) {
  if (auto* body = m_body.Get()) body->velocity = {x, y};
}

void QorEnemyAI::MoveLeft() {
  if (inGameArea) SetVelocity(-Speed(), 0.0f);
}

void QorEnemyAI::MoveRight() {
  if (inGameArea) SetVelocity(Speed(), 0.0f);
}

void QorEnemyAI::MoveRandomLeft() {
  if (!inGameArea) return;
  float r = Common::Tools::Random(-1.0f, 1.0f);
  // Each call draws a new height, so calling this on every frame makes the course waver, while a
  // single call keeps one straight line.
  Vector2 v = QorRules::Towards(Flat(transform().position()), {-4.0f, r}, Speed());
  SetVelocity(v.x, v.y);
}

void QorEnemyAI::MoveLeftTowardsPlayer() {
  if (!inGameArea) return;
  QorObjectPooler* pooler = QorObjectPooler::Instance();
  QorPlayerController* ship = pooler ? pooler->GetPlayer() : nullptr;
  if (!ship) return;
  Vector2 v = QorRules::Towards(Flat(transform().position()), Flat(ship->transform().position()), Speed());
  SetVelocity(v.x, v.y);
}

void QorEnemyAI::ParkOnTheRight() {
  if (!inGameArea) return;
  // At x 1.2 the enemy still flies left; at exactly 1 it stops. The check runs per call, so the
  // move must be repeated for the stop to happen.
  if (transform().position().x > 1.0f) SetVelocity(-Speed(), 0.0f);
  else SetVelocity(0.0f, 0.0f);
}

void QorEnemyAI::Yoyo() {
  if (!inGameArea) return;
  QorRules::YoyoStep step = QorRules::Yoyo(transform().position().y, dirUp, Speed());
  // The direction is remembered between calls, because height alone cannot tell a rising enemy
  // from a sinking one. Without setVelocity the current velocity stays.
  dirUp = step.dirUp;
  if (step.setVelocity) SetVelocity(step.velocity.x, step.velocity.y);
}

void QorEnemyAI::ShootSmall() { CreateBulletTargetPlayer(1.5f, 0.0f); }

void QorEnemyAI::ShootTripleSmall() {
  // Three bullets, aimed at the ship and 0.4 below and above it. The offsets apply at the ship's
  // position, so the fan is wider at close range.
  CreateBulletTargetPlayer(1.0f, 0.0f);
  CreateBulletTargetPlayer(1.0f, -0.4f);
  CreateBulletTargetPlayer(1.0f, 0.4f);
}

void QorEnemyAI::ShootEnBoss01() {
  CreateBulletTargetPlayer(1.0f, 0.0f);
  // Four more shots scatter up to 0.7 above or below the ship, each with its own draw.
  for (int i = 0; i < 4; ++i) CreateBulletTargetPlayer(1.0f, Common::Tools::Random(-0.7f, 0.7f));
}

QorBullet* QorEnemyAI::CreateBulletTargetPlayer(float speed, float yOff) {
  QorObjectPooler* pooler = QorObjectPooler::Instance();
  // Without a pooler the ship is null too, so the check below covers both before the pooler is
  // used again.
  QorPlayerController* ship = pooler ? pooler->GetPlayer() : nullptr;
  if (!ship) return nullptr;
  QorBullet* bullet = pooler->CreateBullet(QorBulletType::small);
  if (!bullet) return nullptr;
  QorUnit* u = unit.Get();
  Vector3 muzzle = u ? u->Muzzle().position() : transform().position();
  // The bullet sits 5 units lower in z than the muzzle; aiming uses x and y alone, so this does
  // not alter its course.
  bullet->transform().SetPosition({muzzle.x, muzzle.y, muzzle.z - 5.0f});
  Vector3 target = ship->transform().position();
  // Only a straight bullet takes the angle and speed; another kind is still placed and given its
  // owner.
  if (auto* straight = dynamic_cast<QorStraightBullet*>(bullet)) {
    straight->angle = QorRules::AimAngle(Flat(muzzle), {target.x, target.y + yOff});
    straight->speed = speed;
  }
  bullet->owner = &gameObject();
  return bullet;
}

}  // namespace Orv::Qor
