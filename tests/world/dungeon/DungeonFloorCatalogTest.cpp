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
using Orv::Rpg::Testing::PieceCreator;

namespace {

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

}  // namespace

// Every shipped floor, seeds 0 to 499 and its valid seeds: each is built (a valid seed at its
// first attempt), is sound, is built again alike from the seed that worked, and leaves its
// settings as they were.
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
    for (int32_t seed = 0; seed < 500; ++seed) {
      const Outcome o = CheckedFloor(world, *data, seed);
      ASSERT_TRUE(o.built) << "seed " << seed;
      ++floors;
      firstTries += o.attempts == 1;
      mostAttempts = std::max(mostAttempts, o.attempts);
      if (seed % 25 == 0) {
        const Outcome again = CheckedFloor(world, *data, o.workedSeed);
        EXPECT_EQ(again.pieces, o.pieces) << "seed " << seed;
      }
    }
    EXPECT_EQ(data->Write(), before) << "the settings asset is never changed";
  }
  std::printf("[ catalog  ] %d shipped floors, %d at the first attempt, at most %d attempts\n", floors, firstTries,
              mostAttempts);
  EXPECT_GT(firstTries, floors * 9 / 10);
}
