#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "framework/core/RandomSource.h"
#include "tests/world/dungeon/DungeonTestSupport.h"
#include "world/WorldTypes.h"
#include "world/dungeon/Dungeon.h"
#include "world/dungeon/DungeonGenerationException.h"

using namespace Orv::Rpg;
using Orv::Engine::Log;
using Orv::Engine::LogLevel;
using Orv::Rpg::Testing::MazeProblems;
using Orv::Rpg::Testing::MazeText;
using Access = Orv::Rpg::DungeonTestAccess;
using Dir = Orv::Rpg::CellDirection;

namespace {

DungeonData Settings(int32_t width, int32_t height, CellPosition start, CellPosition end) {
  DungeonData data;
  data.name = "Test";
  data.width = width;
  data.height = height;
  data.startPos = start;
  data.endPos = end;
  return data;
}

// The reason of the one warning a failed attempt logs.
std::string FailureOf(Dungeon& dungeon, const DungeonData& data, int32_t seed) {
  Log::Capture log;
  if (dungeon.Generate(data, seed)) return "";
  EXPECT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines().front().text;
  return line.substr(line.find(": ") + 2);
}

}  // namespace

// ---- Golden maps: any change to the order or the ranges of the draws changes them ----

TEST(DungeonMaze, GoldenMaps) {
  struct Case {
    DungeonData data;
    int32_t seed;
    uint64_t draws;
    const char* map;
  };
  DungeonData big = Settings(10, 8, CellPosition::west, CellPosition::east);
  big.numRooms = 30;
  big.openess = 100.0f;
  big.specialRooms.resize(3);
  DungeonData narrow = Settings(3, 6, CellPosition::north, CellPosition::south);
  narrow.numRooms = 3;
  narrow.specialRooms.resize(1);
  DungeonData middle = Settings(7, 7, CellPosition::middle, CellPosition::random);
  middle.numRooms = 12;
  middle.specialRooms.resize(1);
  const Case cases[] = {
      {DungeonData{}, 0, 60,
       "+-+-+-+-+-+\n"
       "| |E|S| | |\n"
       "+-+ + +-+-+\n"
       "| |.|. .| |\n"
       "+-+ +-+ +-+\n"
       "| |. . .| |\n"
       "+-+-+-+-+-+\n"
       "| | | | | |\n"
       "+-+-+-+-+-+\n"},
      {DungeonData{}, 2, 55,
       "+-+-+-+-+-+\n"
       "| |S|E| | |\n"
       "+-+ + +-+-+\n"
       "| |.|a a| |\n"
       "+-+ + + +-+\n"
       "| |. a a| |\n"
       "+-+-+-+-+-+\n"
       "| | | | | |\n"
       "+-+-+-+-+-+\n"},
      {big, -5, 163,
       "+-+-+-+-+-+-+-+-+-+-+\n"
       "| | | | | | | |2| | |\n"
       "+-+-+-+-+-+-+-+ +-+-+\n"
       "| | | |a a a b b b| |\n"
       "+-+-+-+ + + + + + +-+\n"
       "|S . . a a a b b b| |\n"
       "+-+-+-+ + + + + + +-+\n"
       "| | | |a a a . .|1| |\n"
       "+-+-+-+-+-+-+ + +-+-+\n"
       "| | | | | | |0|. E| |\n"
       "+-+-+-+-+-+-+-+-+-+-+\n"
       "| | | | | | | | | | |\n"
       "+-+-+-+-+-+-+-+-+-+-+\n"
       "| | | | | | | | | | |\n"
       "+-+-+-+-+-+-+-+-+-+-+\n"
       "| | | | | | | | | | |\n"
       "+-+-+-+-+-+-+-+-+-+-+\n"},
      {big, 77, 187,
       "+-+-+-+-+-+-+-+-+-+-+\n"
       "| | | | | | | | | | |\n"
       "+-+-+-+-+-+-+-+-+-+-+\n"
       "| | | |a a a . . .| |\n"
       "+-+-+-+ + + +-+-+ +-+\n"
       "| | |0|a a a| | |. E|\n"
       "+-+-+ + +-+ +-+-+ +-+\n"
       "|S . . .| |. 2|1 .| |\n"
       "+-+-+-+ +-+ +-+-+ +-+\n"
       "| | | |. b b| |c c| |\n"
       "+-+-+-+-+ + +-+ + +-+\n"
       "| | | | |b b| |c c| |\n"
       "+-+-+-+-+ + +-+ + +-+\n"
       "| | | | |b b . c c| |\n"
       "+-+-+-+-+-+-+-+-+-+-+\n"
       "| | | | | | | | | | |\n"
       "+-+-+-+-+-+-+-+-+-+-+\n"},
      {narrow, 0, 21,  // each side position of a 3-wide grid is an empty range, still drawn
       "+-+-+-+\n"
       "| |S| |\n"
       "+-+ +-+\n"
       "| |.| |\n"
       "+-+ +-+\n"
       "| |.| |\n"
       "+-+ +-+\n"
       "|0 .| |\n"
       "+-+ +-+\n"
       "| |.| |\n"
       "+-+ +-+\n"
       "| |E| |\n"
       "+-+-+-+\n"},
      {middle, 42, 81,
       "+-+-+-+-+-+-+-+\n"
       "| | | | | | | |\n"
       "+-+-+-+-+-+-+-+\n"
       "| | |. .| | | |\n"
       "+-+-+ + +-+-+-+\n"
       "| |. .|.| | | |\n"
       "+-+ +-+ +-+-+-+\n"
       "| |.| |S|. E| |\n"
       "+-+ +-+-+ +-+-+\n"
       "|0 . .|. .| | |\n"
       "+-+-+ + +-+-+-+\n"
       "| | |. .| | | |\n"
       "+-+-+-+-+-+-+-+\n"
       "| | | | | | | |\n"
       "+-+-+-+-+-+-+-+\n"},
  };
  Dungeon dungeon;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    ASSERT_TRUE(dungeon.Generate(c.data, c.seed));
    EXPECT_EQ(MazeText(dungeon), c.map);
    EXPECT_EQ(dungeon.DrawCount(), c.draws);
    EXPECT_TRUE(MazeProblems(dungeon).empty());
  }
}

// ---- Draws ----

TEST(DungeonMaze, EveryDrawCountsEvenAnEmptyRangeAndEveryShuffleDrawsFour) {
  Dungeon a, b;
  Access::Init(a, DungeonData{}, 9);
  Access::Init(b, DungeonData{}, 9);
  EXPECT_EQ(Access::Next(a, 3, 3), 3);
  Access::Next(b, 0, 1000);
  EXPECT_EQ(Access::Next(a, 0, 1000), Access::Next(b, 0, 1000));  // both on their second draw
  EXPECT_EQ(a.DrawCount(), 2u);

  std::set<int32_t> percents;
  for (int i = 0; i < 2000; ++i) percents.insert(Access::Next(a, 0, 100));
  EXPECT_EQ(percents.size(), 100u);
  EXPECT_EQ(*percents.begin(), 0);
  EXPECT_EQ(*percents.rbegin(), 99);

  const uint64_t before = a.DrawCount();
  const auto dirs = Access::ShuffledDirection(a);
  EXPECT_EQ(a.DrawCount(), before + 4);
  EXPECT_EQ(std::set<Dir>(dirs.begin(), dirs.end()).size(), 4u);
}

// ---- Start, main direction and end ----

TEST(DungeonMaze, StartLiesOnItsSideAndWalksAcross) {
  Log::Capture quiet;
  struct Case {
    DungeonData data;
    std::set<std::pair<int32_t, int32_t>> starts;
    Dir firstStep;
  };
  const Case cases[] = {
      {DungeonData{}, {{1, 0}, {2, 0}}, Dir::south},
      {Settings(5, 4, CellPosition::west, CellPosition::east), {{0, 1}, {0, 2}}, Dir::east},
      {Settings(5, 4, CellPosition::east, CellPosition::west), {{4, 1}, {4, 2}}, Dir::west},
      {Settings(10, 8, CellPosition::south, CellPosition::north), {{3, 7}, {4, 7}, {5, 7}, {6, 7}}, Dir::north},
  };
  Dungeon dungeon;
  for (const Case& c : cases) {
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int32_t seed = 0; seed < 200; ++seed) {
      if (!dungeon.Generate(c.data, seed)) continue;
      const DungeonCell* start = dungeon.startCell();
      seen.insert({start->x, start->y});
      EXPECT_TRUE(start->IsOpenRoomTo(c.firstStep)) << MazeText(dungeon);
    }
    EXPECT_EQ(seen, c.starts);
  }
}

TEST(DungeonMaze, RandomStartTakesASideAndARandomEndTheOppositeOne) {
  Log::Capture quiet;
  Dungeon dungeon;
  std::set<std::pair<CellPosition, CellPosition>> seen;
  for (int32_t seed = 0; seed < 100; ++seed) {
    dungeon.Generate(Settings(6, 6, CellPosition::random, CellPosition::random), seed);
    seen.insert({dungeon.startPos(), dungeon.endPos()});
  }
  EXPECT_EQ(seen, (std::set<std::pair<CellPosition, CellPosition>>{{CellPosition::north, CellPosition::south},
                                                                    {CellPosition::south, CellPosition::north},
                                                                    {CellPosition::east, CellPosition::west},
                                                                    {CellPosition::west, CellPosition::east}}));
  dungeon.Generate(Settings(6, 6, CellPosition::middle, CellPosition::random), 1);
  EXPECT_EQ(dungeon.endPos(), CellPosition::random);
}

TEST(DungeonMaze, MiddleStartWithMiddleEndNeverMakesATemporaryEnd) {
  Dungeon dungeon;
  for (int32_t seed = 0; seed < 20; ++seed) {
    EXPECT_EQ(FailureOf(dungeon, Settings(5, 4, CellPosition::middle, CellPosition::middle), seed),
              "Cannot create Temp Cell.");
    EXPECT_EQ(dungeon.DrawCount(), 4u);  // the inner start's main direction; the middle cell takes none
  }
}

// The walk can only fill the cells inside the outer ring and never hangs an end off a cell it
// did not walk: on 5 x 4 with a north start and end and no steps the end cannot be placed (it
// used to be hung off an unwalked cell, an island), and an end in the middle cell leaves the
// walk nowhere to go (it used to jump forever). Both fail cleanly every time.
TEST(DungeonMaze, AttemptsThatCannotPlaceTheEndFailInsteadOfIslandingOrHanging) {
  Log::Capture quiet;
  Dungeon dungeon;
  DungeonData noSteps;
  noSteps.numRooms = 0;
  DungeonData middleEnd = Settings(5, 4, CellPosition::north, CellPosition::middle);
  for (int32_t seed = 0; seed < 100; ++seed) {
    EXPECT_EQ(FailureOf(dungeon, noSteps, seed), "Cannot create End Cell.");
    EXPECT_EQ(FailureOf(dungeon, middleEnd, seed), "No walked cell has a way left to go.");
    EXPECT_LT(dungeon.DrawCount(), 200u);
  }
  // A middle end the walk reaches is kept.
  DungeonData reached = Settings(7, 7, CellPosition::north, CellPosition::middle);
  reached.numRooms = 4;
  int kept = 0;
  for (int32_t seed = 0; seed < 100; ++seed)
    if (dungeon.Generate(reached, seed)) {
      ++kept;
      EXPECT_EQ(dungeon.endCell(), dungeon.GetCell(3, 3));
    }
  EXPECT_GT(kept, 0);
}

TEST(DungeonMaze, ANewEndHangsOffTheFarthestWalkedCellFirstInGridOrder) {
  Dungeon dungeon;
  Access::Init(dungeon, Settings(5, 5, CellPosition::north, CellPosition::north));
  Access::SetStart(dungeon, 2, 0);
  Access::SetEnd(dungeon, 0, 4);
  // Two equal branches from the start: (1, 2) and (3, 2) are farthest but their north sides are
  // walked; (1, 1) and (3, 1) tie next, and the first of them in grid order takes the end.
  Access::Open(dungeon, 2, 0, Dir::south);
  Access::Open(dungeon, 2, 1, Dir::west);
  Access::Open(dungeon, 2, 1, Dir::east);
  Access::Open(dungeon, 1, 1, Dir::south);
  Access::Open(dungeon, 3, 1, Dir::south);
  for (const auto& [x, y, score] : {std::tuple{2, 1, 1.0f}, std::tuple{1, 1, 2.0f}, std::tuple{3, 1, 2.0f},
                                    std::tuple{1, 2, 3.0f}, std::tuple{3, 2, 3.0f}})
    dungeon.GetCell(x, y)->score = score;
  DungeonCell* end = Access::ChooseNewEndCell(dungeon);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(std::pair(end->x, end->y), std::pair(1, 0));
  EXPECT_TRUE(end->southOpen);
  EXPECT_EQ(end->score, 0.0f);
  EXPECT_EQ(dungeon.DrawCount(), 0u);
}

// ---- Walk steps ----

TEST(DungeonMaze, TheWalkStaysInsideTheRingAndNeverReturnsToStartOrEnd) {
  Dungeon dungeon;
  Access::Init(dungeon, Settings(5, 5, CellPosition::north, CellPosition::south));
  Access::SetStart(dungeon, 2, 0);
  Access::SetEnd(dungeon, 2, 2);
  Access::Open(dungeon, 2, 0, Dir::south);
  EXPECT_FALSE(Access::ValidDir(dungeon, 2, 0, Dir::south));  // open already
  EXPECT_FALSE(Access::ValidDir(dungeon, 2, 0, Dir::north));  // off the grid
  EXPECT_FALSE(Access::ValidDir(dungeon, 2, 1, Dir::north));  // the start
  EXPECT_FALSE(Access::ValidDir(dungeon, 1, 1, Dir::west));   // an edge cell
  EXPECT_TRUE(Access::ValidDir(dungeon, 2, 1, Dir::south));   // the end, still unwalked
  EXPECT_TRUE(Access::ValidDir(dungeon, 2, 1, Dir::east));    // a closed wall to an inner cell
  Access::Open(dungeon, 2, 2, Dir::west);
  EXPECT_FALSE(Access::ValidDir(dungeon, 2, 1, Dir::south));  // the end, now walked
  EXPECT_TRUE(Access::ValidDir(dungeon, 1, 1, Dir::south));   // walked, through a closed wall

  // A step into the end jumps away instead of going on from it: here the only walked cell a
  // jump may land on is the one the step left.
  bool entered = false;
  for (int32_t seed = 0; seed < 50 && !entered; ++seed) {
    Access::Init(dungeon, Settings(5, 5, CellPosition::north, CellPosition::south), seed);
    Access::SetStart(dungeon, 2, 0);
    Access::SetEnd(dungeon, 2, 2);
    Access::Open(dungeon, 2, 0, Dir::south);
    const DungeonCell* next = Access::TryDir(dungeon, 2, 1, Dir::south);
    entered = dungeon.GetCell(2, 2)->IsVisited();
    if (entered) {
      EXPECT_EQ(next, dungeon.GetCell(2, 1));
    }
  }
  ASSERT_TRUE(entered);
  EXPECT_EQ(dungeon.GetCell(2, 2)->GetNumOpen(), 1);
}

TEST(DungeonMaze, AJumpNeedsAWalkedFreeCellWithin100Draws) {
  Dungeon dungeon;
  Access::Init(dungeon, DungeonData{});
  Access::SetStart(dungeon, 1, 0);
  Access::SetEnd(dungeon, 1, 1);
  Access::Open(dungeon, 1, 0, Dir::south);  // only the start and the end are walked
  try {
    Access::JumpCell(dungeon);
    ADD_FAILURE() << "no cell to jump to";
  } catch (const DungeonGenerationException& e) {
    EXPECT_STREQ(e.what(), "Cannot find a new Cell to Jump.");
  }
  EXPECT_EQ(dungeon.DrawCount(), 200u);  // 100 random cells of two draws
}

// ---- Grids the walk cannot use ----

TEST(DungeonMaze, SmallGridsFailWithAGenerationError) {
  Dungeon dungeon;
  for (const auto& [w, h] : {std::pair{0, 4}, std::pair{1, 1}, std::pair{2, 5}, std::pair{5, 2}, std::pair{-3, 4}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    EXPECT_EQ(FailureOf(dungeon, Settings(w, h, CellPosition::north, CellPosition::south), 1),
              "A grid of " + std::to_string(w) + " x " + std::to_string(h) +
                  " cells is too small; width and height need at least 3.");
    EXPECT_TRUE(dungeon.cells().empty());
    EXPECT_EQ(dungeon.startCell(), nullptr);
    EXPECT_FALSE(dungeon.IsComplete());
  }
  // 3 x 3 has one inner cell: a middle start there has nowhere to step.
  EXPECT_EQ(FailureOf(dungeon, Settings(3, 3, CellPosition::middle, CellPosition::north), 1),
            "Cannot leave the Start Cell.");
  // A one-cell-wide inside runs out of walls to cross.
  std::set<std::string> reasons;
  for (int32_t seed = 0; seed < 50; ++seed) reasons.insert(FailureOf(dungeon, Settings(3, 8, CellPosition::north, CellPosition::south), seed));
  EXPECT_TRUE(reasons.count("No walked cell has a way left to go."));
}

// ---- Special rooms ----

TEST(DungeonMaze, SpecialRoomsAreDeadEndsInOrderUntilNoneFits) {
  Log::Capture quiet;
  DungeonData data = Settings(6, 5, CellPosition::west, CellPosition::east);
  data.specialRooms.resize(4);
  Dungeon dungeon;
  int made = 0;
  for (int32_t seed = 0; seed < 50; ++seed) {
    if (!dungeon.Generate(data, seed)) continue;
    ++made;
    EXPECT_TRUE(MazeProblems(dungeon).empty()) << MazeText(dungeon);  // one gate, one further than the parent
  }
  EXPECT_GT(made, 0);
  data.specialRooms.resize(30);
  EXPECT_EQ(FailureOf(dungeon, data, 1), "Cannot create special room.");
}

// ---- Openings and large rooms ----

TEST(DungeonMaze, OpenessDrawsOnlyForWalkedFreePairsAwayFromTheLastRowAndColumn) {
  // 5 x 3, start (0, 0), end (0, 2), (3, 2) and (4, 2) unwalked. Of the pairs tested (x 0..3,
  // y 0..1), nine are walked and free: six already open (a draw each, no change) and three
  // closed ((1, 1)-(1, 2), (2, 0)-(2, 1), (3, 0)-(3, 1)). The closed walked pairs (1, 2)-(2, 2)
  // in the last row and (4, 0)-(4, 1) in the last column are never tested.
  const auto build = [](Dungeon& d, float openess) {
    DungeonData data = Settings(5, 3, CellPosition::north, CellPosition::south);
    data.openess = openess;
    data.hasOpenRooms = false;
    Access::Init(d, data, 5);
    Access::SetStart(d, 0, 0);
    Access::SetEnd(d, 0, 2);
    Access::Open(d, 0, 0, Dir::south);
    Access::Open(d, 0, 2, Dir::east);
    Access::Open(d, 0, 1, Dir::east);
    Access::Open(d, 1, 1, Dir::north);
    Access::Open(d, 1, 0, Dir::east);
    Access::Open(d, 1, 1, Dir::east);
    Access::Open(d, 2, 1, Dir::south);
    Access::Open(d, 2, 0, Dir::east);
    Access::Open(d, 3, 0, Dir::east);
    Access::Open(d, 2, 1, Dir::east);
    Access::Open(d, 3, 1, Dir::east);
  };
  Dungeon closed;
  build(closed, 0.0f);
  const std::string before = MazeText(closed);
  Access::ManageOpeness(closed);
  EXPECT_EQ(closed.DrawCount(), 12u);
  EXPECT_EQ(MazeText(closed), before);

  Dungeon open;
  build(open, 100.0f);
  Access::ManageOpeness(open);
  EXPECT_EQ(open.DrawCount(), 12u);
  EXPECT_EQ(MazeText(open),
            "+-+-+-+-+-+\n"
            "|S|. . . .|\n"
            "+ + + + +-+\n"
            "|. . . . .|\n"
            "+-+ + +-+-+\n"
            "|E .|.| | |\n"
            "+-+-+-+-+-+\n");
}

// A percent draw r keeps the main direction only when r > randomness, and opens a wall only when
// openess > r: a setting equal to the draw goes the other way in both.
TEST(DungeonMaze, PercentDrawsCompareStrictlyWithTheirSetting) {
  for (int32_t seed = 0; seed < 6; ++seed) {
    const int32_t r = Orv::Common::RandomGenerator(static_cast<uint32_t>(seed)).Range(0, 100);
    if (r == 0) continue;
    struct Case {
      float randomness;
      size_t draws;  // the percent draw alone, or with the shuffle of a random step
    };
    for (const Case& c : {Case{static_cast<float>(r - 1), 1u}, Case{static_cast<float>(r), 5u}}) {
      DungeonData data = Settings(7, 7, CellPosition::north, CellPosition::south);
      data.randomness = c.randomness;
      Dungeon d;
      Access::Init(d, data, seed);
      Access::SetStart(d, 3, 0);
      Access::SetEnd(d, 3, 6);
      Access::Open(d, 3, 0, Dir::south);
      const DungeonCell* next = Access::TryDir(d, 3, 1, Dir::south);
      EXPECT_EQ(d.DrawCount(), c.draws) << "seed " << seed << " randomness " << c.randomness;
      if (c.draws == 1) {
        EXPECT_EQ(next, d.GetCell(3, 2)) << "seed " << seed;
      }
    }
    // (1, 1) and (2, 1) hang off the start and the end: theirs is the one pair that draws.
    for (const auto& [openess, opens] : {std::pair{static_cast<float>(r), false}, std::pair{r + 1.0f, true}}) {
      DungeonData data = Settings(5, 4, CellPosition::north, CellPosition::south);
      data.openess = openess;
      data.hasOpenRooms = false;
      Dungeon d;
      Access::Init(d, data, seed);
      Access::SetStart(d, 1, 0);
      Access::SetEnd(d, 2, 0);
      Access::Open(d, 1, 1, Dir::north);
      Access::Open(d, 2, 1, Dir::north);
      Access::ManageOpeness(d);
      EXPECT_EQ(d.DrawCount(), 1u);
      EXPECT_EQ(d.GetCell(1, 1)->eastOpen, opens) << "seed " << seed << " openess " << openess;
      EXPECT_EQ(d.GetCell(2, 1)->westOpen, opens) << "seed " << seed << " openess " << openess;
    }
  }
}

TEST(DungeonMaze, LargeRoomsAreBlocksOfOpenUnreservedCells) {
  struct Case {
    const char* name;
    int32_t width, height;  // of the open block at (1, 1)
    std::pair<int32_t, int32_t> reserved;  // a special room inside the block, or (-1, -1)
    int32_t roomWidth, roomHeight;        // the large room expected at (1, 1), 0 for none
  };
  const Case cases[] = {
      {"2 x 2", 2, 2, {-1, -1}, 2, 2},
      {"3 x 2", 3, 2, {-1, -1}, 3, 2},
      {"2 x 3", 2, 3, {-1, -1}, 2, 3},
      {"3 x 3", 3, 3, {-1, -1}, 3, 3},
      {"4 x 4 keeps its first 3 x 3", 4, 4, {-1, -1}, 3, 3},
      {"a reserved south-east cell", 2, 2, {2, 2}, 0, 0},
      {"3 wide with a reserved third column", 3, 3, {3, 1}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DungeonData data = Settings(7, 7, CellPosition::north, CellPosition::south);
    data.openess = 0.0f;
    Dungeon d;
    Access::Init(d, data);
    Access::SetStart(d, 1, 0);
    Access::SetEnd(d, 6, 6);
    Access::Open(d, 1, 0, Dir::south);
    for (int32_t x = 1; x < 1 + c.width; ++x)
      for (int32_t y = 1; y < 1 + c.height; ++y) {
        if (x + 1 < 1 + c.width) Access::Open(d, x, y, Dir::east);
        if (y + 1 < 1 + c.height) Access::Open(d, x, y, Dir::south);
      }
    if (c.reserved.first >= 0) d.GetCell(c.reserved.first, c.reserved.second)->sRoomId = 0;
    Access::ManageOpeness(d);
    const int32_t id = 1 * (7 - 1) + 1;
    for (int32_t x = 1; x < 1 + c.width; ++x)
      for (int32_t y = 1; y < 1 + c.height; ++y) {
        const bool inside = x < 1 + c.roomWidth && y < 1 + c.roomHeight;
        EXPECT_EQ(d.GetCell(x, y)->largeRoomID, inside ? id : -1) << x << ", " << y;
      }
    EXPECT_EQ(d.GetCell(1, 0)->largeRoomID, -1);  // the start
  }
}

// ---- Settings and the cells' life ----

TEST(DungeonMaze, TheSettingsAssetIsNeverChanged) {
  DungeonData data;
  data.numRooms = 1000;
  const auto before = data.Write();
  Dungeon dungeon;
  dungeon.Generate(data, 4);
  EXPECT_EQ(dungeon.dungeonData().numRooms, 20);  // the attempt's copy, lowered to 5 x 4
  EXPECT_EQ(data.Write(), before);
}

TEST(DungeonMaze, EachAttemptStartsOverAndCellsOutliveTheirMaze) {
  Log::Capture quiet;
  DungeonData data;
  Dungeon fresh;
  ASSERT_TRUE(fresh.Generate(data, 11));
  const std::string expected = MazeText(fresh);

  std::shared_ptr<DungeonCell> kept;
  {
    Dungeon reused;
    ASSERT_TRUE(reused.Generate(data, 3));
    kept = reused.cells()[5];
    EXPECT_EQ(kept->dungeon(), &reused);
    EXPECT_FALSE(reused.Generate(Settings(5, 4, CellPosition::middle, CellPosition::middle), 11));
    EXPECT_EQ(kept->dungeon(), nullptr);  // let go with the old grid
    ASSERT_TRUE(reused.Generate(data, 11));
    EXPECT_EQ(MazeText(reused), expected);
    EXPECT_NE(reused.startCell(), reused.endCell());
    EXPECT_EQ(reused.startCell()->dungeon(), &reused);
    kept = reused.cells()[5];
  }
  // The maze is gone: the cell reads its own fields and stands alone.
  EXPECT_EQ(kept->dungeon(), nullptr);
  EXPECT_EQ(std::pair(kept->x, kept->y), std::pair(1, 1));
  EXPECT_EQ(kept->GetNeighbor(Dir::east), nullptr);
  EXPECT_TRUE(kept->IsEdgeCell());
  EXPECT_FALSE(kept->IsStartCell());
  EXPECT_FALSE(kept->IsReservedRoom());
}

TEST(DungeonMaze, CellQueries) {
  Dungeon d;
  Access::Init(d, DungeonData{});
  Access::SetStart(d, 1, 0);
  DungeonCell* cell = d.GetCell(1, 1);
  EXPECT_EQ(cell->GetNeighbor(Dir::north), d.GetCell(1, 0));
  EXPECT_EQ(cell->GetNeighbor(Dir::east, 3), d.GetCell(4, 1));
  EXPECT_EQ(cell->GetNeighbor(Dir::east, 4), nullptr);
  EXPECT_EQ(cell->GetNeighbor(Dir::south, 0), cell);
  EXPECT_TRUE(cell->IsCellNeighbor(cell));
  EXPECT_TRUE(cell->IsCellNeighbor(d.GetCell(1, 2)));
  EXPECT_FALSE(cell->IsCellNeighbor(d.GetCell(2, 2)));
  EXPECT_FALSE(cell->IsCellNeighbor(nullptr));
  EXPECT_FALSE(cell->IsEdgeCell());
  EXPECT_TRUE(d.GetCell(4, 2)->IsEdge(Dir::east));
  EXPECT_FALSE(d.GetCell(4, 2)->IsEdge(Dir::south));
  EXPECT_TRUE(d.GetCell(1, 0)->IsStartCell());
  EXPECT_TRUE(d.GetCell(1, 0)->IsReservedRoom());
  cell->OpenOppositeGateOn(Dir::east);
  EXPECT_TRUE(cell->westOpen);
  EXPECT_EQ(cell->GetNumOpen(), 1);
  cell->largeRoomID = 4;
  EXPECT_TRUE(cell->IsSameLargeRoom(cell));
  EXPECT_FALSE(cell->IsSameLargeRoom(d.GetCell(2, 1)));
  EXPECT_EQ(d.GetCell(5, 0), nullptr);
  EXPECT_EQ(d.GetCell(0, -1), nullptr);
}

// ---- The settings asset ----

TEST(DungeonMaze, SettingsLoadAsADataAssetAndReportFloorsThatCannotBeMade) {
  RegisterWorldTypes();
  Log::Capture log;
  Orv::Engine::AssetDatabase db;
  db.LoadText(R"({"type": "DungeonData", "width": 8, "height": 6, "startPos": 3, "endPos": 2, "numRooms": 25,
                  "openess": 35, "validSeeds": [4, 9], "specialRooms": [{"room": ["Chest"]}], "start": ["Stairs"]})",
              "EvilCave_7.json");
  db.LoadText(R"({"type": "DungeonData", "width": 2, "startPos": 9, "endPos": 4})", "Broken_1.json");
  db.LoadText(R"({"type": "DungeonData", "startPos": 4, "endPos": 4})", "Broken_2.json");
  const auto* cave = db.Get<DungeonData>("EvilCave_7");
  ASSERT_NE(cave, nullptr);
  EXPECT_EQ(cave->width, 8);
  EXPECT_EQ(cave->startPos, CellPosition::west);
  EXPECT_EQ(cave->endPos, CellPosition::east);
  EXPECT_EQ(cave->openess, 35.0f);
  EXPECT_EQ(cave->roomWidth, 24.0f);  // defaults stay
  EXPECT_TRUE(cave->hasOpenRooms);
  EXPECT_EQ(cave->validSeeds, (std::vector<int32_t>{4, 9}));
  ASSERT_EQ(cave->specialRooms.size(), 1u);
  EXPECT_EQ(cave->specialRooms[0].room, (std::vector<std::string>{"Chest"}));
  EXPECT_TRUE(cave->Problems().empty());

  const std::vector<std::string> expected{
      "Broken_1.json (Broken_1): field 'width': 2 is below 3, the narrowest grid a floor can be walked in",
      "Broken_1.json (Broken_1): field 'startPos': 9 is not a cell position (0 to 5)",
      "Broken_2.json (Broken_2): fields 'startPos' and 'endPos': both are middle, so the end would lie on the start",
  };
  EXPECT_EQ(db.Errors(), expected);

  // Written and read back, the settings are the same.
  Orv::Engine::AssetDatabase again;
  auto json = cave->Write();
  json["type"] = "DungeonData";
  again.LoadText(json.dump(), "EvilCave_7.json");
  ASSERT_NE(again.Get<DungeonData>("EvilCave_7"), nullptr);
  EXPECT_EQ(again.Get<DungeonData>("EvilCave_7")->Write(), cave->Write());
  EXPECT_TRUE(again.Errors().empty());
}

TEST(DungeonMaze, UnknownPositionsFailTheAttempt) {
  Dungeon dungeon;
  EXPECT_EQ(FailureOf(dungeon, Settings(5, 4, static_cast<CellPosition>(7), CellPosition::south), 1),
            "Unknown cell position 7.");
  EXPECT_EQ(FailureOf(dungeon, Settings(5, 4, CellPosition::north, static_cast<CellPosition>(-1)), 1),
            "Unknown cell position -1.");
}
