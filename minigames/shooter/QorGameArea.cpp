/*
 * Keeps the list of enemies currently in the area, driven by the trigger events. Entering adopts
 * and lists an enemy, leaving unlists it, and both tell the enemy and may switch isScrolling.
 * Enemies switched off while inside are pruned when the closest one is asked for.
 */
#include "minigames/shooter/QorGameArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "framework/core/Tags.h"
#include "minigames/shooter/QorEnemyAI.h"

namespace Orv::Qor {

using Common::Tags;

void QorGameArea::OnTriggerEnter2D(Engine::Collider2D& other) {
  Engine::GameObject& go = other.gameObject();
  if (!go.CompareTag(Tags::enemy)) return;
  go.transform().SetParent(&transform(), true);
  auto* enemy = go.GetComponent<QorEnemyAI>();
  if (!enemy) return;
  enemy->SetInGameArea(true);
  if (enemy->isScrollStopper) isScrolling = false;
  // A repeated enter event for the same enemy must not list it twice.
  bool listed = std::any_of(enemyList.begin(), enemyList.end(), [&](const auto& h) { return h.Get() == enemy; });
  if (!listed) enemyList.emplace_back(enemy);
}

void QorGameArea::OnTriggerExit2D(Engine::Collider2D& other) {
  Engine::GameObject& go = other.gameObject();
  if (go.CompareTag(Tags::bullet)) {
    // Switched off rather than destroyed, so a pool can hand the bullet out again.
    go.SetActive(false);
    return;
  }
  if (!go.CompareTag(Tags::enemy)) return;
  auto* enemy = go.GetComponent<QorEnemyAI>();
  if (!enemy) return;
  enemy->SetInGameArea(false);
  if (enemy->isScrollStopper) isScrolling = true;
  std::erase_if(enemyList, [&](const auto& h) { return h.Get() == enemy; });
}

void QorGameArea::RemoveDeactivatedEnemies() {
  // Going backwards, an erase shifts only entries already checked. The test precedes the
  // decrement, so three entries give i = 2, 1, 0 and an empty list gives no pass.
  for (std::size_t i = enemyList.size(); i-- > 0;) {
    QorEnemyAI* enemy = enemyList[i].Get();
    if (!enemy || !enemy->gameObject().activeInHierarchy()) enemyList.erase(enemyList.begin() + static_cast<long>(i));
  }
}

Engine::GameObject* QorGameArea::GetClosestEnemy() {
  // This must come first: it removes empty handles, and the loop below uses each enemy without a
  // null check.
  RemoveDeactivatedEnemies();
  Engine::Vector3 centre = transform().position();
  QorEnemyAI* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& h : enemyList) {
    QorEnemyAI* enemy = h.Get();
    Engine::Vector3 d = enemy->transform().position() - centre;
    // Squared distance is enough for comparing: offsets (3, 4, 0) and (0, 6, 0) give 25 and 36.
    float distance = d.x * d.x + d.y * d.y + d.z * d.z;
    if (!best || distance < bestDistance) {
      best = enemy;
      bestDistance = distance;
    }
  }
  return best ? &best->gameObject() : nullptr;
}

void QorGameArea::Cleanup() {
  // Works on a copy of the child list, so destroying objects cannot disturb the loop.
  std::vector<Engine::Transform*> children = transform().Children();
  for (Engine::Transform* child : children) Engine::Destroy(&child->gameObject());
  enemyList = {};
}

}  // namespace Orv::Qor
