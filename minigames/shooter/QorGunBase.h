#pragma once
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/services/ObjectPooler.h"

namespace Orv::Qor {

class QorBullet;
class QorUnit;

// A gun of the ship or of an option: it fires while the fire action is held (not while the
// shooter is paused), at most once per cooldown, from the muzzle of its unit (on its object or
// the nearest parent). Its bullets come from its own pool.
class QorGunBase : public Engine::Component {
 public:
  float cooldown = 0.15f;
  int level = 0;  // 0..2
  float damage = 1.0f;
  float speed = 1.0f;
  std::string bulletTemplate;
  const Engine::AudioClip* shootClip = nullptr;
  Common::ObjectPooler bulletPooler;
  float tempCooldown = 0.0f;

  void Awake() override;
  void Update() override;

  void Shoot();
  // A bullet of the gun's pool at the muzzle, carrying the gun's damage and its object as owner.
  QorBullet* CreateBullet();
  // One level more, up to 2.
  bool Upgrade();
  void Downgrade();

  virtual void DoShoot() {}
  virtual void DoUpdate() {}
  virtual float GetCooldown() const { return cooldown; }

 protected:
  Engine::Handle<QorUnit> m_Unit;
  Engine::Handle<Engine::AudioSource> m_audio;
};

// One bullet ahead at level 0, a close pair from level 1 (with a little random spread), firing
// twice as often at level 2.
class QorTwinGuns : public QorGunBase {
 public:
  void DoShoot() override;
  float GetCooldown() const override;
  // One straight bullet at the muzzle raised by `yoffset`, flying ahead.
  void CreateBulletOffset(float yoffset);
  void Create0();
  void Create1();
  void Create2();
};

// Nothing at level 0, two bullets at ±30 degrees at level 1, four at ±20 and ±40 at level 2.
class QorSplitGuns : public QorGunBase {
 public:
  void DoShoot() override;
  void CreateBulletOffset(float angle);
  void Create1();
  void Create2();
};

// Nothing at level 0, one homing bullet from level 1, twice as often at level 2.
class QorHomingGuns : public QorGunBase {
 public:
  void DoShoot() override;
  float GetCooldown() const override;
  void Create1();
  void Create2();
  void CreateBulletHoming();
};

}  // namespace Orv::Qor
