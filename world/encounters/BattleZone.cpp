/*
 * Runs the enemies of one encounter: a gang is drawn by weight, placed over the spawn points and
 * tracked in m_EnemyList. ActivateEnemies fills that list, IsAllDeadEnemies polls it and
 * ClearEnemies destroys what is left. The walls are switched separately, so the caller decides
 * when the zone closes and opens.
 */
#include "world/encounters/BattleZone.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/core/Tools.h"

namespace Orv::Rpg {

void BattleZone::ActivateWalls(bool activate) {
  for (const auto& wall : walls)
    if (Engine::GameObject* go = wall.Get()) go->SetActive(activate);
}

const EnemyGang* BattleZone::GetRandomEnemyParty() const {
  if (enemyParties.empty()) return nullptr;
  // The pointer leads into enemyParties, so it holds only until that vector is changed.
  return &enemyParties[static_cast<std::size_t>(Common::Tools::WeightedRandom(enemyParties))];
}

Engine::Vector3 BattleZone::GetRandomPos() {
  if (enemySpawns.empty()) return Engine::Vector3(0.0f);
  // Wraps before use: with three points the index runs 0, 1, 2, and the 3 left behind becomes 0 at
  // the next call. It carries over between gangs.
  if (enemySpawnIndex < 0 || static_cast<std::size_t>(enemySpawnIndex) >= enemySpawns.size()) enemySpawnIndex = 0;
  const Engine::Transform* spawn = enemySpawns[static_cast<std::size_t>(enemySpawnIndex)].Get();
  ++enemySpawnIndex;
  return spawn ? spawn->position() : Engine::Vector3(0.0f);
}

void BattleZone::ActivateEnemies() {
  m_EnemyList.clear();
  const EnemyGang* gang = GetRandomEnemyParty();
  if (!gang) return;
  for (const std::string& enemy : gang->enemies) {
    const Engine::Vector3 at = transform().position() + GetRandomPos();
    // An unknown template is logged by the engine and leaves no entry.
    if (Engine::GameObject* go = Engine::GameObject::Instantiate(enemy, at, Engine::Math::Identity()))
      m_EnemyList.emplace_back(go);
  }
}

void BattleZone::ClearEnemies() {
  for (const auto& enemy : m_EnemyList)
    if (Engine::GameObject* go = enemy.Get()) Engine::Destroy(go);
  m_EnemyList.clear();
}

bool BattleZone::IsAllDeadEnemies() const {
  // An enemy already being destroyed counts as gone; its health is not looked at.
  for (const auto& enemy : m_EnemyList)
    if (enemy && !enemy->IsDestroying()) return false;
  return true;
}

}  // namespace Orv::Rpg
