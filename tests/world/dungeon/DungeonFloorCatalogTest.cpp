#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "tests/world/dungeon/DungeonTestSupport.h"
#include "tests/world/dungeon/FloorTestSupport.h"
#include "world/WorldTypes.h"

using namespace Orv::Rpg;
using Orv::Engine::GameObject;
using Orv::Engine::Log;
using Orv::Rpg::Testing::FloorProblems;
using Orv::Rpg::Testing::FloorText;
using Orv::Rpg::Testing::MazeProblems;
using Orv::Rpg::Testing::MazeText;
using Orv::Rpg::Testing::PieceCreator;

namespace {

// Far above what any attempt draws (a few hundred on a 10 x 10 grid).
constexpr uint64_t kDrawCap = 20000;

const std::filesystem::path kFloors = std::filesystem::path(ORV_TEST_CONTENT_DIR) / "data" / "dungeons";

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Every piece's name and facing, room by room: what a revisit must rebuild.
std::string Pieces(const DungeonGenerator& g) {
  std::string out;
  for (const auto& room : g.GetRooms())
    out += room->gameObject().name() + std::to_string(Testing::TurnedSide(room->transform(), Testing::kN)) + " ";
  return out;
}

struct Outcome {
  bool built = false;
  int attempts = 0;
  int32_t workedSeed = 0;
  std::string pieces;
};

// One floor from `seed`, checked against every promise of a floor and its maze, and taken down.
Outcome CheckedFloor(Orv::Engine::World& world, const DungeonData& data, int32_t seed) {
  Outcome out;
  PieceCreator creator;
  creator.current = seed;
  DungeonGenerator generator;
  {
    Log::Capture quiet;
    out.built = generator.Generate(data, creator);
  }
  out.attempts = creator.getSeedCalls;
  EXPECT_LE(out.attempts, DungeonGenerator::kMaxAttempts);
  EXPECT_LE(generator.dungeon().DrawCount(), kDrawCap) << "the last attempt walked in circles";
  if (out.built) {
    const auto maze = MazeProblems(generator.dungeon());
    const auto floor = FloorProblems(generator, data);
    EXPECT_TRUE(maze.empty() && floor.empty()) << data.name << " seed " << seed << "\n"
                                               << Join(maze) << Join(floor) << FloorText(generator, data);
    out.pieces = Pieces(generator);
    out.workedSeed = generator.dungeon().seed();
    Orv::Engine::Destroy(&generator.GetRooms().front()->transform().parent()->gameObject());
  } else {
    EXPECT_TRUE(generator.GetRooms().empty());
    EXPECT_EQ(GameObject::Find("Dungeon"), nullptr);
  }
  world.Step(Orv::Engine::Runner::kFrame);
  return out;
}

// The maze of a floor from `seed` alone, attempt by attempt as the floor generator makes them
// (the next seed after a failure): the attempts it took, 0 when none of 100 worked.
int MazeAttempts(const DungeonData& data, int32_t seed) {
  Log::Capture quiet;
  Dungeon dungeon;
  for (int attempt = 1; attempt <= DungeonGenerator::kMaxAttempts; ++attempt, ++seed) {
    if (!dungeon.Generate(data, seed)) continue;
    const auto maze = MazeProblems(dungeon);
    EXPECT_TRUE(maze.empty()) << data.name << " seed " << seed << "\n" << Join(maze) << MazeText(dungeon);
    return attempt;
  }
  return 0;
}

}  // namespace

// Every shipped floor, seeds 0 to 499 and its valid seeds: each makes a sound maze within its
// attempts (a valid seed at its first), its pieces fit, it is built again alike from the seed
// that worked, and its settings stay as they were.
TEST(DungeonFloorCatalog, ShippedFloorsBuildFromEverySeed) {
  RegisterWorldTypes();
  Orv::Engine::World world;
  Orv::Engine::AssetDatabase db;
  db.LoadFolder(kFloors);
  ASSERT_TRUE(db.Errors().empty()) << Join(db.Errors());

  std::vector<std::string> names;
  for (int i = 1; i <= 25; ++i) names.push_back("EvilCave_" + std::to_string(i));
  for (int i = 1; i <= 6; ++i) names.push_back("EvilTower_" + std::to_string(i));
  int floors = 0, firstTries = 0, mostAttempts = 0;
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const DungeonData* data = db.Get<DungeonData>(name);
    ASSERT_NE(data, nullptr);
    std::ifstream file(kFloors / (name + ".json"));
    const auto raw = Orv::Engine::Json::parse(file);
    EXPECT_TRUE(raw.contains("endPos")) << "each floor names its end";
    const auto before = data->Write();

    for (int32_t seed : data->validSeeds) {
      const Outcome valid = CheckedFloor(world, *data, seed);
      EXPECT_TRUE(valid.built && valid.attempts == 1) << "valid seed " << seed;
    }
    // Every seed's maze is checked; every fourth seed's floor is built in full (building is what
    // costs), and every 24th is built again from the seed that worked.
    for (int32_t seed = 0; seed < 500; ++seed) {
      ++floors;
      if (seed % 4 != 0) {
        const int attempts = MazeAttempts(*data, seed);
        ASSERT_GT(attempts, 0) << "seed " << seed;
        firstTries += attempts == 1;
        mostAttempts = std::max(mostAttempts, attempts);
        continue;
      }
      const Outcome o = CheckedFloor(world, *data, seed);
      ASSERT_TRUE(o.built) << "seed " << seed;
      firstTries += o.attempts == 1;
      mostAttempts = std::max(mostAttempts, o.attempts);
      if (seed % 24 == 0) {
        const Outcome again = CheckedFloor(world, *data, o.workedSeed);
        EXPECT_EQ(again.pieces, o.pieces) << "seed " << seed;
      }
    }
    EXPECT_EQ(data->Write(), before) << "the settings asset is never changed";
  }
  std::printf("[ catalog  ] %d shipped floors (a quarter built in full), %d at the first attempt, at most %d attempts\n", floors, firstTries,
              mostAttempts);
  EXPECT_GT(firstTries, floors * 9 / 10);
}

namespace {
DungeonTileset SweepTiles() {
  DungeonTileset t;
  t.name = "Sweep";
  // Names of their own per list: the floor checks tell the pieces apart by name.
  int n = 0;
  for (auto* list : {&t.room1, &t.room2a, &t.room2b, &t.room3, &t.room4, &t.roomOpen2, &t.roomOpen3a, &t.roomOpen3b,
                     &t.roomOpen3c, &t.roomOpen4a, &t.roomOpen4b, &t.roomOpen4c}) {
    *list = {"P" + std::to_string(n), "Q" + std::to_string(n)};
    ++n;
  }
  t.blank = "Blank";
  t.coverClosed = "Wall";
  t.coverDoor = "Door";
  t.coverOpen = "Opening";
  return t;
}
}  // namespace

// Every grid from 1 x 1 to 10 x 10, every start and end position, walks of 0, 2, 10 and 30
// steps, openness 0, 20 and 100, two special rooms on every other run: each floor is built
// soundly within its attempts or refused with nothing built; a grid under 3 x 3 never builds.
// A floor whose first seed makes a maze is built from it at once; one whose seed fails goes
// through the retries.
TEST(DungeonFloorCatalog, SyntheticSweep) {
  Orv::Engine::World world;
  DungeonTileset tiles = SweepTiles();
  Dungeon probe;
  int runs = 0, built = 0, firstTries = 0;
  for (int32_t w = 1; w <= 10; ++w)
    for (int32_t h = 1; h <= 10; ++h)
      for (int32_t s = 0; s <= 5; ++s)
        for (int32_t e = 0; e <= 5; ++e)
          for (int32_t rooms : {0, 2, 10, 30})
            for (float openess : {0.0f, 20.0f, 100.0f}) {
              DungeonData data;
              data.name = "Sweep";
              data.width = w;
              data.height = h;
              data.startPos = static_cast<CellPosition>(s);
              data.endPos = static_cast<CellPosition>(e);
              data.numRooms = rooms;
              data.openess = openess;
              data.start = data.end = {"S"};
              if (runs % 2) data.specialRooms = {{{"X"}}, {{"Y"}}};
              data.tileset.Bind(&tiles);
              // Every setting's maze is tried; a floor is built in full for one setting in seven
              // (their mazes are the maze sweep's), which keeps the sweep's run short.
              bool firstWorks = false;
              {
                Log::Capture quiet;
                firstWorks = probe.Generate(data, runs);
              }
              if (firstWorks) {
                EXPECT_TRUE(MazeProblems(probe).empty()) << MazeText(probe);
              }
              if (runs % 7 != 0) {
                ++runs;
                continue;
              }
              const Outcome o = CheckedFloor(world, data, runs);
              EXPECT_TRUE(!firstWorks || (o.built && o.attempts == 1));
              ++runs;
              built += o.built;
              firstTries += o.built && o.attempts == 1;
              if (w < DungeonData::kMinSide || h < DungeonData::kMinSide) {
                EXPECT_FALSE(o.built) << w << "x" << h;
              }
            }
  std::printf("[ sweep    ] %d settings, %d floors built (%d at the first attempt)\n", runs, built, firstTries);
}

// A few floors drawn whole: which piece each room is and where its north side faces.
TEST(DungeonFloorCatalog, GoldenFloors) {
  RegisterWorldTypes();
  Orv::Engine::World world;
  Orv::Engine::AssetDatabase db;
  db.LoadFolder(kFloors);
  struct Golden {
    const char* floor;
    int32_t seed;
    const char* text;
  };
  const Golden goldens[] = {
      {"EvilCave_1", 3,
       "B^   B^   Sv   B^\n"
       "B^   2a>  2a<  B^\n"
       "B^   3>   2av  B^\n"
       "B^   *^   E^   B^\n"},
      {"EvilCave_25", 4,
       "B^   B^   B^   B^   *v   B^   B^   B^\n"
       "B^   B^   B^   B^   3>   2av  B^   B^\n"
       "B^   B^   B^   B^   2bv  2bv  B^   B^\n"
       "B^   B^   B^   Sv   3>   3^   2av  B^\n"
       "*>   3v   1<   3>   4^   2av  2b^  B^\n"
       "B^   3>   3v   2a<  1^   2a^  2a<  B^\n"
       "B^   *^   E^   B^   B^   B^   B^   B^\n"},
      {"EvilTower_6", 7,
       "B^   B^   Ev   B^   B^   B^\n"
       "B^   O2>  O4av O3bv O2v  B^\n"
       "B^   O3c> O3c< O3b> O2<  B^\n"
       "B^   O2^  O2<  3>   2av  B^\n"
       "B^   B^   B^   *^   2bv  B^\n"
       "B^   B^   B^   *v   2b^  B^\n"
       "B^   B^   *>   4^   2a<  B^\n"
       "B^   B^   B^   2bv  B^   B^\n"
       "B^   B^   B^   2b^  B^   B^\n"
       "B^   B^   B^   2b^  B^   B^\n"
       "B^   B^   B^   2bv  B^   B^\n"
       "B^   B^   B^   S^   B^   B^\n"},
  };
  for (const Golden& g : goldens) {
    const DungeonData* data = db.Get<DungeonData>(g.floor);
    ASSERT_NE(data, nullptr);
    PieceCreator creator;
    creator.current = g.seed;
    DungeonGenerator generator;
    ASSERT_TRUE(generator.Generate(*data, creator));
    EXPECT_EQ(FloorText(generator, *data), g.text) << g.floor << " seed " << g.seed << "\n"
                                                   << MazeText(generator.dungeon());
    EXPECT_TRUE(FloorProblems(generator, *data).empty());
  }
}
