#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Log.h"
#include "world/dungeon/Dungeon.h"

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
