#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/core/RandomSource.h"
#include "world/encounters/EnemySpawner.h"

namespace Orv::Rpg {

// An enemy template and what it costs of an enemy party's score.
struct EnemyScore {
  std::string enemy;
  int32_t score = 0;

  template <class V>
  void Fields(V& v) {
    v("enemy", enemy);
    v("score", score);
  }
};

// The scene's list of hand-placed spawners in a seeded order, and enemy parties bought from a
// score budget. Levels drive it (on the scene root's object).
class SceneEnemySpawner : public Engine::Component {
 public:
  std::vector<EnemyScore> enemies;
  std::vector<Engine::Handle<EnemySpawner>> enemySpawners;
  std::optional<Common::RandomGenerator> random;  // made from the seed of GenerateSpawns

  SceneEnemySpawner() { DoesNotStep(); }

  // Collects the spawner of every object tagged "EnemySpawner" and shuffles them with a
  // generator made from `seed`: one seed, one order.
  void GenerateSpawns(int32_t seed);
  // Enemy templates whose scores add up to at most `score`, each drawn among the entries that
  // still fit; the same template may come several times. Entries of no positive score are never
  // drawn.
  std::vector<std::string> FormEnemyParty(int32_t score) const;
};

}  // namespace Orv::Rpg
