#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "minigames/shooter/QorTypes.h"
#include "minigames/shooter/QorUnit.h"

namespace Orv::Qor {

// Every bullet: who fired it and how hard it hits. It tags itself "Bullet"; a hit switches it
// off and leaves a bullet-hit effect where it was.
class QorBullet : public Engine::Component, public IQorProjectile {
 public:
  Engine::Handle<Engine::GameObject> owner;
  float damage = 1.0f;
  QorBulletType explosionType = QorBulletType::small;

  void Awake() override;
  void Hit() override;
  Engine::GameObject* Owner() const override { return owner.Get(); }
  float HitDamage() const override { return damage; }

 protected:
  Engine::Handle<Engine::Rigidbody2D> m_body;
};

// Flies straight at `angle` degrees (counter-clockwise from +x), turned that way.
class QorStraightBullet : public QorBullet {
 public:
  float angle = 0.0f;
  float speed = 1.0f;
  void Update() override;
};

// Turns towards its target as it flies; without a live target it takes the enemy the game area
// offers and flies on straight meanwhile. Each activation starts it at a random turn.
class QorHomingBullet : public QorBullet {
 public:
  Engine::Handle<Engine::GameObject> homingTarget;
  float rotationSpeed = 400.0f;  // degrees per second at full turn
  float speed = 1.0f;
  void OnEnable() override;
  void Update() override;
};

}  // namespace Orv::Qor
