#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "minigames/shooter/QorTypes.h"

namespace Orv::Engine {
class Animator;
}

namespace Orv::Qor {

// Anything that takes damage.
class IDamagable {
 public:
  virtual ~IDamagable() = default;
  virtual void Damage(float dmg) = 0;
};

// What a unit asks of a bullet that reaches it: whose it is, how hard it hits, and to be spent.
// Bullets implement it, so units never depend on the bullet kinds.
class IQorProjectile {
 public:
  virtual ~IQorProjectile() = default;
  virtual Engine::GameObject* Owner() const = 0;
  virtual float HitDamage() const = 0;
  virtual void Hit() = 0;
};

// Every ship of the shooter, the player's and the enemies': hit points, damage with optional
// invulnerability, and one death that scores, explodes and switches the ship off.
class QorUnit : public Engine::Component, public IDamagable {
 public:
  int score = 10;
  float maxhp = 1.0f;
  float hp = 1.0f;
  float speed = 1.0f;
  float enemyHitDamage = 1.0f;  // taken when an enemy body touches this unit (the player's)
  bool canInvul = false;
  float invulTime = 2.0f;
  QorExplosionType explosionType = QorExplosionType::small;
  const Engine::AudioClip* hitClip = nullptr;
  Engine::Handle<Engine::Transform> gunTransform;  // the muzzle
  float tempInvulTime = 0.0f;
  bool isInvul = false;
  bool deathed = false;
  // Raised once, when the unit dies.
  Engine::Event<QorUnit> OnDeath;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Engine::Collider2D& other) override;

  // Alive again at full hit points.
  void Init();
  // Nothing while invulnerable; a unit brought to 0 or below dies.
  void Damage(float dmg) override;
  // False at full hit points, else one point more.
  bool Heal();
  void Invulnerable();
  void Death();
  float GetHpPct() const { return hp / maxhp; }
  // Hit points at 0 or below, or already dead: an overkill leaves no unit standing.
  bool IsDead() const { return hp <= 0.0f || deathed; }
  bool BulletHit(const IQorProjectile& bullet) const;
  // The muzzle, or the unit's own transform without one.
  Engine::Transform& Muzzle() const;

 private:
  Engine::Handle<Engine::Animator> m_animator;
  Engine::Handle<Engine::AudioSource> m_audio;
};

}  // namespace Orv::Qor
