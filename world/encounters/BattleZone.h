#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/core/IWeightedItem.h"

namespace Orv::Engine {
class Transform;
}

namespace Orv::Rpg {

// A gang of enemy templates an encounter zone may send, weighted by `chance`.
class EnemyGang : public Common::IWeightedItem {
 public:
  std::vector<std::string> enemies;  // enemy templates
  float chance = 100.0f;

  float GetChance() const override { return chance; }
  template <class V>
  void Fields(V& v) {
    v("enemies", enemies);
    v("chance", chance);
  }
};

// An encounter zone: walls that close it off, and a weighted choice of gangs placed at its spawn
// points in turn. Levels drive it; the walls start open.
class BattleZone : public Engine::Component {
 public:
  std::vector<EnemyGang> enemyParties;
  std::vector<Engine::Handle<Engine::Transform>> enemySpawns;
  std::vector<Engine::Handle<Engine::GameObject>> walls;
  std::vector<Engine::Handle<Engine::GameObject>> m_EnemyList;  // the enemies it made
  int32_t enemySpawnIndex = 0;                                   // the next spawn point

  BattleZone() { DoesNotStep(); }
  void Awake() override { ActivateWalls(false); }

  void ActivateWalls(bool activate);
  // Places a gang drawn by weight: each enemy unrotated at the zone's position plus the next
  // spawn point's position. No gang, no enemies.
  void ActivateEnemies();
  // Destroys every enemy it made that still exists.
  void ClearEnemies();
  // Every enemy it made is gone (true when it made none).
  bool IsAllDeadEnemies() const;
  // A gang drawn by weight; nullptr when the zone has none.
  const EnemyGang* GetRandomEnemyParty() const;
  // The next spawn point's position, the points taken in turn; zero without spawn points (or for
  // a spawn point that no longer exists).
  Engine::Vector3 GetRandomPos();
};

}  // namespace Orv::Rpg
