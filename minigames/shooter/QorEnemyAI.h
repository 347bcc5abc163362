#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Orv::Engine {
class Rigidbody2D;
class StateGraph;
}  // namespace Orv::Engine

namespace Orv::Qor {

class QorBullet;
class QorUnit;

// An enemy ship's moves and shots, called by its state graph (also as messages of the same
// names). Moves do nothing until the enemy is inside the game area; shots fire wherever it is.
// A final boss's death ends the level; a power-up carrier leaves a pick-up where it dies.
class QorEnemyAI : public Engine::Component {
 public:
  bool isScrollStopper = false;
  bool isFinalBoss = false;
  bool isPowerupSpawner = false;
  Engine::Handle<QorUnit> unit;
  Engine::Handle<Engine::StateGraph> graph;
  bool inGameArea = false;
  bool dirUp = true;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Also the state graph's bool "inGameArea".
  void SetInGameArea(bool inside);
  bool IsInGameArea() const { return inGameArea; }

  void MoveLeft();
  void MoveRight();
  // Towards (-4, r), r drawn from [-1, 1].
  void MoveRandomLeft();
  void MoveLeftTowardsPlayer();
  // Left until x is 1 or less, then still.
  void ParkOnTheRight();
  // Up to y 0.7, down to -0.6, and back.
  void Yoyo();
  void ShootSmall();
  void ShootTripleSmall();
  void ShootEnBoss01();
  // An enemy bullet from the muzzle aimed at the ship, `yOff` above it.
  QorBullet* CreateBulletTargetPlayer(float speed, float yOff);

 protected:
  void SetVelocity(float x, float y);
  float Speed() const;

 private:
  void Died();
  Engine::Handle<Engine::Rigidbody2D> m_body;
  Engine::Connection m_death;
};

// An enemy that only flies left.
class QorEnemyAIMoveForward : public QorEnemyAI {
 public:
  void Update() override { MoveLeft(); }
};

}  // namespace Orv::Qor
