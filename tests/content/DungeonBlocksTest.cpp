#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/CaveFloors.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "framework/behaviours/SpawnPoint.h"
#include "tests/world/dungeon/FloorTestSupport.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"

using namespace Orv;
using Engine::GameObject;
using Engine::Vector3;
using Rpg::DungeonCell;
using Rpg::DungeonData;
using Rpg::DungeonTileset;

namespace {

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

class ShippedFloors : public testing::Test {
 protected:
  Engine::World world;
  Engine::AssetDatabase db;
  void SetUp() override {
    Content::RegisterContent(world);
    db.LoadFolder(std::filesystem::path(ORV_TEST_CONTENT_DIR) / "data" / "dungeons");
    ASSERT_TRUE(db.Errors().empty()) << Join(db.Errors());
  }
  // The spawn names under a fresh copy of the template; "" when it is no template or its root
  // has no room section.
  std::vector<std::string> Spawns(const std::string& piece, bool room = true) {
    Engine::Log::Capture quiet;
    GameObject* go = world.Instantiate(piece);
    EXPECT_NE(go, nullptr) << piece << " is no template";
    if (!go) return {};
    EXPECT_EQ(go->GetComponent<Rpg::RoomSection>() != nullptr, room) << piece;
    std::vector<std::string> names;
    for (auto* point : go->GetComponentsInChildren<Common::SpawnPoint>()) names.push_back(point->spawnName);
    Engine::Destroy(go);
    return names;
  }
};

}  // namespace

// Every piece a shipped floor names is a template, rooms with their room section, covers
// without; the start pieces hold the "Default" spawn point and the end pieces the "End" one.
TEST_F(ShippedFloors, EveryNamedPieceIsATemplateOfItsKind) {
  const auto tilesets = db.All<DungeonTileset>();
  ASSERT_EQ(tilesets.size(), 2u);
  for (const DungeonTileset* t : tilesets) {
    for (const auto* list : {&t->room1, &t->room2a, &t->room2b, &t->room3, &t->room4, &t->roomOpen2, &t->roomOpen3a,
                             &t->roomOpen3b, &t->roomOpen3c, &t->roomOpen4a, &t->roomOpen4b, &t->roomOpen4c})
      for (const auto& piece : *list) EXPECT_TRUE(Spawns(piece).empty()) << piece;
    EXPECT_TRUE(Spawns(t->blank).empty());
    for (const auto* cover : {&t->coverClosed, &t->coverDoor, &t->coverOpen}) Spawns(*cover, false);
  }
  const auto floors = db.All<DungeonData>();
  ASSERT_EQ(floors.size(), Content::FloorScenes().size());
  for (const DungeonData* d : floors) {
    for (const auto& piece : d->start) EXPECT_EQ(Spawns(piece), std::vector<std::string>{"Default"}) << d->name;
    for (const auto& piece : d->end) EXPECT_EQ(Spawns(piece), std::vector<std::string>{"End"}) << d->name;
    for (const auto& special : d->specialRooms)
      for (const auto& piece : special.room) EXPECT_TRUE(Spawns(piece).empty()) << d->name;
  }
}

// A leader's capsule walks the maze's path from the "Default" spawn point to the end room, cell
// centre to cell centre through the doors, on the real pieces of a floor with large rooms; it
// cannot walk out of the start room through a wall.
TEST_F(ShippedFloors, TheLeaderWalksFromTheDefaultSpawnToTheEndRoom) {
  const DungeonData* data = db.Get<DungeonData>("EvilCave_25");
  ASSERT_NE(data, nullptr);
  auto& root = GameObject::Create("RootLevel");
  auto& runtime = root.AddComponent<Rpg::DungeonGeneratorRuntime>();
  runtime.dungeonData.Bind(data);
  runtime.seed = data->validSeeds.at(0);
  ASSERT_TRUE(runtime.Generate());
  const Rpg::DungeonGenerator& gen = *runtime.dungeonGenerator;
  const Rpg::Dungeon& maze = gen.dungeon();
  ASSERT_TRUE(Rpg::Testing::FloorProblems(gen, *data).empty());

  // The path through the maze's gates, by a breadth-first search from the start.
  std::map<const DungeonCell*, const DungeonCell*> cameFrom{{maze.startCell(), nullptr}};
  std::deque<const DungeonCell*> open{maze.startCell()};
  while (!open.empty()) {
    const DungeonCell* c = open.front();
    open.pop_front();
    for (auto dir : Rpg::kCellDirections) {
      const DungeonCell* n = c->IsOpenRoomTo(dir) ? c->GetNeighbor(dir) : nullptr;
      if (n && !cameFrom.count(n)) {
        cameFrom[n] = c;
        open.push_back(n);
      }
    }
  }
  ASSERT_TRUE(cameFrom.count(maze.endCell()));
  std::vector<Vector3> path;
  for (const DungeonCell* c = maze.endCell(); c; c = cameFrom[c])
    path.insert(path.begin(), {static_cast<float>(c->x) * data->roomWidth, 0.0f, -static_cast<float>(c->y) * data->roomHeight});
  ASSERT_GE(path.size(), 3u);

  Common::SpawnPoint* spawn = nullptr;
  for (auto* point : world.FindObjectsOfType<Common::SpawnPoint>())
    if (point->spawnName == "Default") spawn = point;
  ASSERT_NE(spawn, nullptr);
  ASSERT_TRUE(spawn->transform().IsChildOf(gen.GetStartRoom()->transform()));

  auto& leader = GameObject::Create("Leader");
  leader.transform().SetPosition(spawn->transform().position());
  auto& body = leader.AddComponent<Engine::CharacterController>();
  body.center = {0.0f, 1.0f, 0.0f};
  world.Step(Engine::Runner::kFrame);

  const float speed = 6.0f, dt = Engine::Runner::kFrame;
  auto walkTo = [&](Vector3 target, int frames) {
    for (int i = 0; i < frames; ++i) {
      Vector3 offset = target - leader.transform().position();
      offset.y = 0.0f;
      const float distance = std::sqrt(offset.x * offset.x + offset.z * offset.z);
      if (distance < 0.1f) return true;
      const float step = std::min(distance, speed * dt);
      body.Move(offset / distance * step + Vector3(0.0f, -9.81f * dt, 0.0f));
      world.Step(dt);
    }
    return false;
  };

  // Out through a closed side of the start room: the wall holds.
  const DungeonCell& start = *maze.startCell();
  const Vector3 home = path.front();
  const Vector3 outward = !start.southOpen ? Vector3(0, 0, -30) : Vector3(0, 0, 30);
  EXPECT_FALSE(walkTo(home + outward, 300));
  EXPECT_LT(std::abs(leader.transform().position().z - home.z), data->roomHeight * 0.5f);
  ASSERT_TRUE(walkTo(home, 600));

  for (size_t i = 1; i < path.size(); ++i) ASSERT_TRUE(walkTo(path[i], 600)) << "stuck on the way to room " << i;
  EXPECT_GT(leader.transform().position().y, -0.5f) << "the floor carried it all the way";
  const Vector3 end = gen.GetEndRoom()->transform().position();
  EXPECT_LT(std::abs(leader.transform().position().x - end.x) + std::abs(leader.transform().position().z - end.z), 0.2f);
}
