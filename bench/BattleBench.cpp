#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/BattleArena.h"
#include "battle/BattleTickState.h"
#include "battle/UnitBattleController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "rpg/units/UnitStats.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;

namespace {
UnitBattleController& Battler(const std::string& name) {
  auto& go = GameObject::Create(name);
  auto& stats = go.AddComponent<UnitStats>();
  stats.alreadyInitialized = true;
  stats.data.maxHp = stats.data.hp = 100.0f;
  return go.AddComponent<UnitBattleController>();
}
}  // namespace

// The arena's share of one battle frame with four heroes and eight enemies: the tick state's
// watch over both sides, then every battler asking whether it may tick and whether it acts,
// with one unit queued and the last enemy waiting for its next form.
static void BM_ArenaTickFrame(benchmark::State& state) {
  World world;
  auto& arena = GameObject::Create("Arena").AddComponent<BattleArena>();
  arena.InitStateManager();
  for (int i = 0; i < 4; ++i) arena.heroes.emplace_back(&Battler("Hero" + std::to_string(i)));
  for (int i = 0; i < 8; ++i) {
    UnitBattleController& enemy = Battler("Enemy" + std::to_string(i));
    enemy.unitStats->data.hp = 0.0f;
    arena.enemies.emplace_back(&enemy);
  }
  UnitBattleController& form = Battler("Form");
  arena.enemies.back()->nextPhase = &form.gameObject();
  arena.QueueUnit(*arena.enemies.back());
  arena.stateMachine.ChangeState(*arena.battleTickState);
  std::vector<UnitBattleController*> all;
  for (const auto& unit : arena.heroes) all.push_back(unit.Get());
  for (const auto& unit : arena.enemies) all.push_back(unit.Get());
  for (auto _ : state) {
    arena.Update();
    for (UnitBattleController* unit : all) {
      benchmark::DoNotOptimize(arena.IsTurnTickAllowed());
      benchmark::DoNotOptimize(arena.IsActingTurn(*unit));
    }
  }
}
BENCHMARK(BM_ArenaTickFrame);
