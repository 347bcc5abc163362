/*
 * Carries a unit from contact to death. A trigger contact with a hostile bullet, or with an enemy
 * body for the player, leads to Damage, which ends in Death or, for units that allow it, starts a
 * spell of invulnerability that Update counts down. The deathed flag lets Death run once until
 * Init clears it.
 */
#include "minigames/shooter/QorUnit.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "framework/core/Tags.h"
#include "minigames/shooter/QorController.h"
#include "minigames/shooter/QorObjectPooler.h"
#include "minigames/shooter/QorRules.h"

namespace Orv::Qor {

using Common::Tags;

void QorUnit::Awake() {
  m_animator = GetComponent<Engine::Animator>();
  m_audio = GetComponent<Engine::AudioSource>();
}

void QorUnit::Update() {
  if (tempInvulTime > 0.0f) tempInvulTime -= Engine::Time::deltaTime();
  // The flag follows the timer, so setting isInvul alone lasts only until the next Update.
  if (tempInvulTime <= 0.0f) isInvul = false;
}

void QorUnit::Init() {
  deathed = false;
  hp = maxhp;
}

void QorUnit::Damage(float dmg) {
  if (isInvul) return;
  hp -= dmg;
  if (hp <= 0.0f) {
    Death();
    return;
  }
  // Sound and invulnerability belong to hits the unit survives; a fatal one has already returned.
  if (hitClip)
    if (auto* audio = m_audio.Get()) audio->PlayOneShot(hitClip);
  if (canInvul) Invulnerable();
}

bool QorUnit::Heal() {
  if (hp >= maxhp) return false;
  hp += 1.0f;
  return true;
}

void QorUnit::Invulnerable() {
  tempInvulTime = invulTime;
  // Only the animation depends on a ready animator; the timer and the flag are set either way.
  if (auto* animator = m_animator.Get(); animator && animator->isInitialized()) animator->SetTrigger("Invulnerable");
  isInvul = true;
}

void QorUnit::Death() {
  if (deathed) return;
  // Marked first, so a listener that hurts the unit again cannot kill it twice.
  deathed = true;
  // Listeners run before the score is added and before this call switches the unit off.
  OnDeath.Invoke();
  if (auto* pooler = QorObjectPooler::Instance())
    if (Engine::GameObject* boom = pooler->CreateExplosion(explosionType)) boom->transform().SetPosition(transform().position());
  if (auto* controller = QorController::Instance()) controller->score += static_cast<float>(score);
  gameObject().SetActive(false);
}

bool QorUnit::BulletHit(const IQorProjectile& bullet) const {
  Engine::GameObject* owner = bullet.Owner();
  return owner && QorRules::BulletHurts(gameObject().tag(), owner->tag());
}

Engine::Transform& QorUnit::Muzzle() const {
  Engine::Transform* muzzle = gunTransform.Get();
  return muzzle ? *muzzle : transform();
}

void QorUnit::OnTriggerEnter2D(Engine::Collider2D& other) {
  Engine::GameObject& go = other.gameObject();
  if (go.CompareTag(Tags::bullet)) {
    auto* bullet = go.GetComponent<IQorProjectile>();
    // A bullet without an owner, or one whose owner cannot hurt this unit, is ignored and not
    // spent here.
    if (!bullet || !BulletHit(*bullet)) return;
    float damage = bullet->HitDamage();
    Damage(damage);
    // Every accepted hit scores, also one on the player and one on an invulnerable unit.
    if (auto* controller = QorController::Instance()) controller->score += damage;
    bullet->Hit();
  } else if (go.CompareTag(Tags::enemy) && gameObject().CompareTag(Tags::player)) {
    Damage(enemyHitDamage);
  }
}

}  // namespace Orv::Qor
