/*
 * Prepares the enemy spawners of a scene and composes enemy parties from a score budget.
 * GenerateSpawns collects the tagged spawners and shuffles them with a generator built from the
 * seed, while FormEnemyParty draws through Tools::Roll and leaves that generator untouched.
 */
#include "world/encounters/SceneEnemySpawner.h"

#include "engine/core/GameObject.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"

namespace Orv::Rpg {

void SceneEnemySpawner::GenerateSpawns(int32_t seed) {
  random.emplace(static_cast<uint64_t>(static_cast<int64_t>(seed)));
  enemySpawners.clear();
  for (Engine::GameObject* go : Engine::GameObject::FindGameObjectsWithTag(Common::Tags::enemySpawner))
    if (EnemySpawner* spawner = go->GetComponent<EnemySpawner>()) enemySpawners.emplace_back(spawner);
  const auto n = static_cast<int32_t>(enemySpawners.size());
  for (int32_t i = 0; i < n; ++i) {
    const int32_t j = random->Range(0, n);
    std::swap(enemySpawners[static_cast<std::size_t>(i)], enemySpawners[static_cast<std::size_t>(j)]);
  }
}

std::vector<std::string> SceneEnemySpawner::FormEnemyParty(int32_t score) const {
  std::vector<std::string> party;
  while (score > 0) {
    // Rebuilt for each pick because the affordable entries shrink with the score. With scores 2
    // and 3 and a budget of 5, picking 3 leaves 2, so only the 2 can follow.
    std::vector<const EnemyScore*> candidates;
    // A score of 0 or less would never bring the budget down: such entries are left out.
    for (const EnemyScore& entry : enemies)
      if (entry.score > 0 && entry.score <= score) candidates.push_back(&entry);
    // What is left is too small for any entry and stays unspent.
    if (candidates.empty()) break;
    const EnemyScore* pick = Common::Tools::Roll(candidates);
    score -= pick->score;
    party.push_back(pick->enemy);
  }
  return party;
}

}  // namespace Orv::Rpg
