#pragma once
#include <string>

#include "engine/core/Object.h"
#include "framework/core/Singleton.h"
#include "framework/services/ObjectPooler.h"
#include "minigames/shooter/QorTypes.h"

namespace Orv::Qor {

class QorBullet;
class QorPlayerController;

// The shooter's pools and effects: enemy bullets, bullet hits and explosions are reused from
// pools under the pooler's object; the large explosion and the pick-ups are made anew.
// Templates are registered object templates, by name.
class QorObjectPooler : public Common::Singleton<QorObjectPooler> {
 public:
  QorObjectPooler() { DoesNotStep(); }
  std::string smallBullet, smallExplosion, mediumExplosion, bigExplosion, smallBulletHit, bombExplosion, powerup;
  float smallBulletDamage = 1.0f;
  Common::ObjectPooler smallBulletPooler, smallExplosionPooler, mediumExplosionPooler, smallBulletHitPooler;
  Engine::Handle<Engine::GameObject> tempBombExplosion;

  // A free object of the pool, else a new instance of the template added to it; either way a
  // child of the pooler, active. nullptr, with an error, for an unknown template.
  Engine::GameObject* CreateFromPooler(const std::string& templateName, Common::ObjectPooler& pool);
  QorBullet* CreateBullet(QorBulletType type);
  Engine::GameObject* CreateBulletHit(QorBulletType type);
  Engine::GameObject* CreateExplosion(QorExplosionType type);
  // Plays the one bomb effect, made on first use.
  void BombExplosion();
  Engine::GameObject* CreatePowerup();
  // The ship: the controller on the object tagged "Player", kept once found.
  QorPlayerController* GetPlayer();
  // Nothing to clean: pooled objects are reused across levels.
  void Cleanup() {}

 private:
  Engine::Handle<QorPlayerController> m_player;
};

}  // namespace Orv::Qor
