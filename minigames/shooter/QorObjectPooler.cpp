/*
 * Supplies the shooter's bullets, hits, explosions and pick-ups by template name. Pooled kinds go
 * through CreateFromPooler, which falls back to Make when no free object exists; the others call
 * Make directly. Results can be null, so callers must check them.
 */
#include "minigames/shooter/QorObjectPooler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/display/ParticleSystem.h"
#include "framework/core/Tags.h"
#include "minigames/shooter/QorBullet.h"
#include "minigames/shooter/QorPlayerController.h"

namespace Orv::Qor {

using Engine::GameObject;

namespace {
GameObject* Make(const std::string& templateName, Engine::Transform* parent = nullptr) {
  // An unset name yields null quietly; only a name that cannot be instantiated is logged.
  if (templateName.empty()) return nullptr;
  GameObject* go = GameObject::Instantiate(templateName, parent);
  if (!go) Engine::Log::Error("QorObjectPooler: no object template named '" + templateName + "'");
  return go;
}
}  // namespace

GameObject* QorObjectPooler::CreateFromPooler(const std::string& templateName, Common::ObjectPooler& pool) {
  GameObject* go = pool.GetPooledObject();
  if (!go) {
    go = Make(templateName);
    if (!go) return nullptr;
    pool.Add(*go);
  }
  // Done for reused objects too, since one may have been moved under another parent meanwhile.
  go->transform().SetParent(&transform(), true);
  go->SetActive(true);
  return go;
}

// The type is not looked at: each request gives the small bullet, with its damage set again on
// every use.
QorBullet* QorObjectPooler::CreateBullet(QorBulletType) {
  GameObject* go = CreateFromPooler(smallBullet, smallBulletPooler);
  if (!go) return nullptr;
  auto* bullet = go->GetComponent<QorBullet>();
  if (!bullet) {
    Engine::Log::Error("QorObjectPooler: the bullet template '" + smallBullet + "' has no QorBullet");
    return nullptr;
  }
  bullet->damage = smallBulletDamage;
  return bullet;
}

GameObject* QorObjectPooler::CreateBulletHit(QorBulletType) { return CreateFromPooler(smallBulletHit, smallBulletHitPooler); }

GameObject* QorObjectPooler::CreateExplosion(QorExplosionType type) {
  // Large explosions bypass the pools and get no parent here; any type other than large or medium
  // ends up as the small one.
  switch (type) {
    case QorExplosionType::large: return Make(bigExplosion);
    case QorExplosionType::medium: return CreateFromPooler(mediumExplosion, mediumExplosionPooler);
    default: return CreateFromPooler(smallExplosion, smallExplosionPooler);
  }
}

void QorObjectPooler::BombExplosion() {
  // The handle is tested on each call, so the effect is made again if the kept one no longer
  // exists.
  if (!tempBombExplosion) tempBombExplosion = Make(bombExplosion, &transform());
  if (GameObject* effect = tempBombExplosion.Get())
    if (auto* particles = effect->GetComponentInChildren<Engine::ParticleSystem>()) particles->Play();
}

GameObject* QorObjectPooler::CreatePowerup() { return Make(powerup); }

QorPlayerController* QorObjectPooler::GetPlayer() {
  // The search by tag runs only while no live controller is cached, so a ship that appears later
  // is still found.
  if (QorPlayerController* cached = m_player.Get()) return cached;
  if (GameObject* ship = GameObject::FindWithTag(Common::Tags::player)) m_player = ship->GetComponent<QorPlayerController>();
  return m_player.Get();
}

}  // namespace Orv::Qor
