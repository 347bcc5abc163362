/*
 * Runs the firing cycle shared by the guns: Update reads the button, Shoot checks the cooldown and
 * calls the subclass's DoShoot, which picks a pattern by level. The patterns get their bullets
 * from CreateBullet, which reuses pooled objects or adds new ones, and then set angle and speed on
 * straight bullets. CreateBullet can return null, so a caller must check before touching the
 * bullet.
 */
#include "minigames/shooter/QorGunBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/Tools.h"
#include "framework/input/OrvInput.h"
#include "minigames/shooter/QorBullet.h"
#include "minigames/shooter/QorController.h"
#include "minigames/shooter/QorRules.h"
#include "minigames/shooter/QorUnit.h"

namespace Orv::Qor {

using Engine::GameObject;
using Engine::Vector3;

void QorGunBase::Awake() {
  m_Unit = GetComponentInParent<QorUnit>();
  m_audio = GetComponent<Engine::AudioSource>();
}

void QorGunBase::Update() {
  QorController* controller = QorController::Instance();
  bool paused = controller && controller->isPaused;
  // Firing comes before the countdown, so a new cooldown already loses this frame's time. With
  // 0.15 and frames of 0.1 s it falls to 0.05, blocks the next frame, drops to -0.05, and the gun
  // fires every second frame. A pause blocks only the shot, not the countdown or DoUpdate.
  if (!paused && Common::OrvInput::GetButton(Common::OrvInputAction::INTERACT)) Shoot();
  if (tempCooldown > 0.0f) tempCooldown -= Engine::Time::deltaTime();
  DoUpdate();
}

void QorGunBase::Shoot() {
  if (!gameObject().activeInHierarchy() || tempCooldown > 0.0f) return;
  DoShoot();
  if (shootClip)
    if (auto* audio = m_audio.Get()) audio->PlayOneShot(shootClip);
  // Asked anew after each shot, so a level change takes effect from the next one.
  tempCooldown = GetCooldown();
}

QorBullet* QorGunBase::CreateBullet() {
  GameObject* go = bulletPooler.GetPooledObject();
  if (!go) {
    go = GameObject::Instantiate(bulletTemplate);
    if (!go) {
      Engine::Log::Error("QorGunBase on '" + name() + "': no bullet template named '" + bulletTemplate + "'");
      return nullptr;
    }
    // Added once, on creation; later shots get the same object back from GetPooledObject.
    bulletPooler.Add(*go);
  }
  auto* bullet = go->GetComponent<QorBullet>();
  if (!bullet) {
    Engine::Log::Error("QorGunBase on '" + name() + "': the bullet template '" + bulletTemplate + "' has no QorBullet");
    go->SetActive(false);
    return nullptr;
  }
  QorUnit* unit = m_Unit.Get();
  // Place, damage and owner are written before activation, and on every shot, because a reused
  // bullet still carries the values of its last flight.
  go->transform().SetPosition(unit ? unit->Muzzle().position() : transform().position());
  bullet->damage = damage;
  bullet->owner = &gameObject();
  go->SetActive(true);
  return bullet;
}

bool QorGunBase::Upgrade() {
  // Levels 0 and 1 can rise; at 2 the level stays and the caller gets false.
  if (level > 1) return false;
  level += 1;
  return true;
}

void QorGunBase::Downgrade() { level = level > 0 ? level - 1 : 0; }

void QorTwinGuns::DoShoot() {
  if (level == 0) Create0();
  else if (level == 1) Create1();
  else Create2();
}

float QorTwinGuns::GetCooldown() const { return QorRules::GunCooldown(QorRules::GunKind::twin, level, cooldown); }

void QorTwinGuns::CreateBulletOffset(float yoffset) {
  QorBullet* bullet = CreateBullet();
  if (!bullet) return;
  bullet->transform().Translate({0.0f, yoffset, 0.0f});
  // Other bullet kinds get the offset but keep their own angle and speed.
  if (auto* straight = dynamic_cast<QorStraightBullet*>(bullet)) {
    straight->angle = 0.0f;
    straight->speed = speed;
  }
}

void QorTwinGuns::Create0() { CreateBulletOffset(0.0f); }

void QorTwinGuns::Create1() {
  // One random shift serves both bullets, so the pair wobbles together and stays 0.08 apart: r =
  // 0.01 gives -0.03 and 0.05.
  float r = Common::Tools::Random(-0.02f, 0.02f);
  CreateBulletOffset(r - 0.04f);
  CreateBulletOffset(r + 0.04f);
}

void QorTwinGuns::Create2() {
  // The same gap with twice the wobble: r = 0.04 gives 0 and 0.08.
  float r = Common::Tools::Random(-0.04f, 0.04f);
  CreateBulletOffset(r - 0.04f);
  CreateBulletOffset(r + 0.04f);
}

void QorSplitGuns::DoShoot() {
  if (level == 1) Create1();
  else if (level == 2) Create2();
}

// All bullets of a split start at the muzzle itself; only their angle differs.
void QorSplitGuns::CreateBulletOffset(float angle) {
  QorBullet* bullet = CreateBullet();
  if (!bullet) return;
  if (auto* straight = dynamic_cast<QorStraightBullet*>(bullet)) {
    straight->angle = angle;
    straight->speed = speed;
  }
}

void QorSplitGuns::Create1() {
  CreateBulletOffset(30.0f);
  CreateBulletOffset(-30.0f);
}

void QorSplitGuns::Create2() {
  CreateBulletOffset(20.0f);
  CreateBulletOffset(-20.0f);
  CreateBulletOffset(40.0f);
  CreateBulletOffset(-40.0f);
}

void QorHomingGuns::DoShoot() {
  if (level == 1) Create1();
  else if (level == 2) Create2();
}

float QorHomingGuns::GetCooldown() const { return QorRules::GunCooldown(QorRules::GunKind::homing, level, cooldown); }

void QorHomingGuns::Create1() { CreateBulletHoming(); }
// The pattern is the same as at level 1; the level acts through GetCooldown.
void QorHomingGuns::Create2() { CreateBulletHoming(); }
void QorHomingGuns::CreateBulletHoming() { CreateBullet(); }

}  // namespace Orv::Qor
