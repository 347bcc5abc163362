#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/world/dungeon/DungeonTestSupport.h"
#include "world/dungeon/Dungeon.h"

using namespace Orv::Rpg;
using Orv::Engine::Log;
using Orv::Engine::LogLevel;
using Orv::Rpg::Testing::MazeProblems;
using Orv::Rpg::Testing::MazeText;

namespace {

// Far above what any attempt draws (a few hundred on a 10 x 10 grid): an attempt that gets near
// it is looping, not walking.
constexpr uint64_t kDrawCap = 20000;

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

bool SameMaze(const Dungeon& a, const Dungeon& b) {
  if (a.cells().size() != b.cells().size()) return false;
  for (size_t i = 0; i < a.cells().size(); ++i) {
    const DungeonCell& p = *a.cells()[i];
    const DungeonCell& q = *b.cells()[i];
    if (p.northOpen != q.northOpen || p.southOpen != q.southOpen || p.eastOpen != q.eastOpen ||
        p.westOpen != q.westOpen || p.sRoomId != q.sRoomId || p.largeRoomID != q.largeRoomID ||
        p.IsStartCell() != q.IsStartCell() || p.IsEndCell() != q.IsEndCell())
      return false;
  }
  return a.DrawCount() == b.DrawCount();
}

// One attempt on `data`, checked: it ends within the draw cap, and either fails with exactly one
// logged warning or gives a sound maze that the same seed gives again on a fresh maze object.
// With `checkSettings` the settings must also read the same afterwards.
bool CheckedAttempt(Dungeon& dungeon, const DungeonData& data, int32_t seed, bool checkSettings) {
  const auto before = checkSettings ? data.Write() : Orv::Engine::Json();
  Log::Capture log;
  const bool ok = dungeon.Generate(data, seed);
  EXPECT_LE(dungeon.DrawCount(), kDrawCap);
  if (checkSettings) {
    EXPECT_EQ(data.Write(), before);
  }
  EXPECT_EQ(ok, dungeon.IsComplete());
  if (!ok) {
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Error Generating Dungeon " + data.name + " " + std::to_string(seed) + ": "));
    return false;
  }
  EXPECT_EQ(log.Lines().size(), 0u);
  const auto problems = MazeProblems(dungeon);
  EXPECT_TRUE(problems.empty()) << Join(problems) << MazeText(dungeon);
  Dungeon again;
  EXPECT_TRUE(again.Generate(data, seed));
  EXPECT_TRUE(SameMaze(again, dungeon)) << MazeText(again) << MazeText(dungeon);
  return true;
}

}  // namespace

TEST(DungeonCatalog, DefaultSettingsSeeds0To499) {
  DungeonData data;
  data.name = "Default";
  Dungeon dungeon;  // one object for every attempt, as a floor uses it
  int succeeded = 0;
  for (int32_t seed = 0; seed < 500; ++seed) {
    SCOPED_TRACE(seed);
    succeeded += CheckedAttempt(dungeon, data, seed, true);
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_EQ(succeeded, 500);
}

// Every grid from 1 x 1 to 10 x 10 with every start and end position, walks of 0, 2, 10 and 30
// steps and openness 0, 20 and 100; every other run adds two special rooms. The settings are
// compared where the walk is longer than the grid has cells, the one value an attempt lowers
// (in its own copy).
TEST(DungeonCatalog, SyntheticSweep) {
  Dungeon dungeon;
  int runs = 0, usable = 0, made = 0;
  const auto attempt = [&](int32_t width, int32_t height, int32_t start, int32_t end, int32_t rooms, float openess) {
    DungeonData data;
    data.name = "Sweep";
    data.width = width;
    data.height = height;
    data.startPos = static_cast<CellPosition>(start);
    data.endPos = static_cast<CellPosition>(end);
    data.numRooms = rooms;
    data.openess = openess;
    data.specialRooms.resize(static_cast<size_t>(runs % 2 * 2));
    const int32_t seed = runs++ * 7919;
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", start " + std::to_string(start) +
                 ", end " + std::to_string(end) + ", rooms " + std::to_string(rooms) + ", openess " +
                 std::to_string(openess) + ", special rooms " + std::to_string(data.specialRooms.size()) +
                 ", seed " + std::to_string(seed));
    const bool ok = CheckedAttempt(dungeon, data, seed, rooms > width * height);
    if (width < 3 || height < 3) {
      EXPECT_FALSE(ok);
      return;
    }
    ++usable;
    made += ok;
  };
  for (int32_t width = 1; width <= 10; ++width)
    for (int32_t height = 1; height <= 10; ++height)
      for (int32_t start = 0; start <= 5; ++start)
        for (int32_t end = 0; end <= 5; ++end)
          for (const int32_t rooms : {0, 2, 10, 30})
            for (const float openess : {0.0f, 20.0f, 100.0f}) {
              attempt(width, height, start, end, rooms, openess);
              if (::testing::Test::HasFailure()) return;
            }
  EXPECT_EQ(runs, 100 * 36 * 4 * 3);
  // Grids of 3 or more cells each way mostly make a maze.
  EXPECT_GT(made, usable / 2);
}

// Nothing of the maze draws from the game's random source: a scripted one with no values would
// throw at the first draw.
TEST(DungeonCatalog, NeverDrawsFromTheGlobalRandomSource) {
  Orv::Testing::ScriptedRandom none{};
  Log::Capture log;
  Dungeon dungeon;
  DungeonData data;
  data.width = 8;
  data.height = 7;
  data.specialRooms.resize(2);
  for (const auto& [start, end] : {std::pair{CellPosition::random, CellPosition::random},
                                  std::pair{CellPosition::middle, CellPosition::random},
                                  std::pair{CellPosition::west, CellPosition::middle}}) {
    data.startPos = start;
    data.endPos = end;
    for (int32_t seed = 0; seed < 50; ++seed) dungeon.Generate(data, seed);
  }
  EXPECT_EQ(none.Drawn(), 0u);
}
