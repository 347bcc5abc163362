#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/HeapCount.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "world/dungeon/Dungeon.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"
#include "world/dungeon/DungeonTroops.h"

using namespace Orv::Rpg;

namespace {

// The largest floor the game's settings use: 10 x 10 cells, a long walk, three special rooms.
DungeonData LargestFloor() {
  DungeonData data;
  data.name = "Largest";
  data.width = 10;
  data.height = 10;
  data.startPos = CellPosition::west;
  data.endPos = CellPosition::east;
  data.numRooms = 30;
  data.specialRooms.resize(3);
  return data;
}

}  // namespace

// One maze attempt, over a run of seeds (failed attempts included).
static void BM_DungeonMazeAttempt(benchmark::State& state) {
  const DungeonData data = LargestFloor();
  Dungeon dungeon;
  int32_t seed = 0;
  int64_t made = 0;
  for (auto _ : state) {
    Orv::Engine::Log::Capture quiet;
    made += dungeon.Generate(data, seed++);
  }
  state.counters["made"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DungeonMazeAttempt);

// A floor's maze: attempts with the next seed until one succeeds, as the floor generator does.
static void BM_DungeonMazeUntilMade(benchmark::State& state) {
  const DungeonData data = LargestFloor();
  Dungeon dungeon;
  int32_t seed = 0;
  int64_t attempts = 0;
  for (auto _ : state) {
    Orv::Engine::Log::Capture quiet;
    for (int k = 0; k < 100; ++k) {
      ++attempts;
      if (dungeon.Generate(data, seed++)) break;
    }
  }
  state.counters["attempts"] = benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DungeonMazeUntilMade);

// One floor of the largest shipped settings with the shipped pieces, from the maze to its troops
// (twelve rooms of budgets 1 to 3, bare enemies of rank 1); the floor and its troops are taken
// down outside the timing. With `settle`, the collision world's first look at the floor (the
// shapes of every piece where it ended up) is timed too. The counters give the objects made per
// floor and the allocations per object made.
static void BuildLargestFloor(benchmark::State& state, bool settle) {
  Orv::Engine::World world;
  Orv::Content::RegisterContent(world);
  Orv::Engine::AssetDatabase db;
  db.LoadFolder(Orv::Engine::Application::ContentPath() / "data" / "dungeons");
  const DungeonData* largest = nullptr;
  for (const DungeonData* d : db.All<DungeonData>())
    if (!largest || d->width * d->height > largest->width * largest->height) largest = d;
  auto& root = Orv::Engine::GameObject::Create("RootLevel");
  auto& runtime = root.AddComponent<DungeonGeneratorRuntime>();
  runtime.dungeonData.Bind(largest);
  world.RegisterPrefab("BenchEnemy", [](Orv::Engine::GameObject&) {});
  auto& troops = root.AddComponent<DungeonTroops>();
  troops.roomRank1 = troops.roomRank2 = troops.roomRank3 = 4;
  troops.enemyRanks = {{"BenchEnemy", 1}};
  int32_t seed = 0;
  int64_t enemies = 0;
  int64_t objects = 0;
  int64_t made = 0;
  int64_t allocations = 0;
  for (auto _ : state) {
    // The bare enemies have no field controller to take their gang; that complaint is not timed
    // on the terminal.
    Orv::Engine::Log::Capture quiet;
    const std::size_t objectsBefore = world.Objects().size();
    const int64_t allocationsBefore = Orv::Bench::Heap().allocations;
    runtime.seed = seed++;
    if (!runtime.Generate()) state.SkipWithError("a shipped floor was not built");
    troops.Generate(runtime.GetRooms());
    if (settle) Orv::Engine::Physics::SyncTransforms();
    state.PauseTiming();
    allocations += Orv::Bench::Heap().allocations - allocationsBefore;
    made += static_cast<int64_t>(world.Objects().size() - objectsBefore);
    enemies += static_cast<int64_t>(troops.enemies.size());
    for (auto& enemy : troops.enemies) Orv::Engine::Destroy(enemy.Get());
    Orv::Engine::GameObject* floor = &runtime.GetStartRoom()->transform().parent()->gameObject();
    objects += static_cast<int64_t>(world.FindObjectsOfType<RoomSection>().size());
    Orv::Engine::Destroy(floor);
    world.Step(1.0f / 64.0f);
    state.ResumeTiming();
  }
  state.SetLabel(largest->name);
  state.counters["roomSections"] = benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kAvgIterations);
  state.counters["enemies"] = benchmark::Counter(static_cast<double>(enemies), benchmark::Counter::kAvgIterations);
  state.counters["objects"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
  state.counters["allocations_per_object"] = made ? static_cast<double>(allocations) / static_cast<double>(made) : 0.0;
}
static void BM_DungeonFloorLargestShipped(benchmark::State& state) { BuildLargestFloor(state, false); }
BENCHMARK(BM_DungeonFloorLargestShipped)->Unit(benchmark::kMicrosecond);
// The same until the collision world has placed the floor's pieces.
static void BM_DungeonFloorLargestShippedSettled(benchmark::State& state) { BuildLargestFloor(state, true); }
BENCHMARK(BM_DungeonFloorLargestShippedSettled)->Unit(benchmark::kMicrosecond);
