/*
 * Checks how a dungeon room tracks whether the party has been there, and how it treats what enters
 * it. Each test builds rooms on named floor scenes, with the party's unlock record as shared
 * state: a room reads it during its first frame, and the leader's entry writes back to it. Most
 * entries call the trigger handler directly, while one test goes through real physics. Listeners
 * append to one list, so tests clear it after the first frame when only later events matter. The
 * last tests cover enemy map markers and enemy spawning.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/PartyFixture.h"
#include "world/MapUnlocks.h"
#include "world/dungeon/DungeonCell.h"
#include "world/dungeon/RoomSection.h"
#include "world/map/Minimap.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;
using Orv::Testing::ScriptedRandom;

namespace {

// The running game's party with its map unlocks, and floor scenes to put rooms in.
class RoomSectionTest : public Orv::Testing::PartyFixture {
 public:
  RoomSectionTest() { unlocks = &party->gameObject().AddComponent<MapUnlocks>(); }

  // A room of the floor `scene` at world (10, 2, -5), on maze cell (x, y) unless x is negative;
  // every OnVisitedChanged it raises goes to `heard`.
  RoomSection& Room(const std::string& scene, int32_t x, int32_t y) {
    // Registered and loaded on first use only, so several rooms can share a floor. The scene must
    // be active before the room is created, because new objects go into the active scene and its
    // name selects the floor's record.
    if (!world.GetSceneByName(scene)) {
      world.RegisterScene(scene, [](Scene&) {});
      world.LoadSceneNow(scene, LoadSceneMode::Additive);
    }
    world.SetActiveScene(world.GetSceneByName(scene));
    auto& go = GameObject::Create("Room");
    go.transform().SetPosition({10.0f, 2.0f, -5.0f});
    go.AddComponent<BoxCollider>().isTrigger = true;
    auto& room = go.AddComponent<RoomSection>();
    // The cell has no maze behind it; its coordinates are enough here. It must be set before the
    // first frame, when the room looks itself up.
    if (x >= 0) room.cell = std::make_shared<DungeonCell>(nullptr, x, y);
    // The name is read when the event fires, so a test may rename a room after this call and still
    // find the new name in the list.
    connections.push_back(room.OnVisitedChanged.Add([this, &room](bool v) {
      heard.push_back(room.name() + (v ? " visited" : " unvisited"));
    }));
    return room;
  }

  GameObject& Visitor(const std::string& tag) {
    auto& go = GameObject::Create(tag + "Visitor");
    go.SetTag(tag);
    go.AddComponent<SphereCollider>();
    return go;
  }
  void Enter(RoomSection& room, GameObject& who) { room.OnTriggerEnter(*who.GetComponent<SphereCollider>()); }

  MapUnlocks* unlocks = nullptr;
  std::vector<std::string> heard;
  std::vector<Connection> connections;
};

TEST_F(RoomSectionTest, ARoomStartsFromThePartysRecordOfItsFloorAndTellsItsListeners) {
  // Recorded before the frame runs, since rooms look only then. The other rooms are near misses:
  // (1, 2) swaps the coordinates, and EvilCave_4 has the same cell on another floor.
  unlocks->UnlockDungeonRoom("EvilCave_3", 2, 1);
  RoomSection& seen = Room("EvilCave_3", 2, 1);
  RoomSection& unseen = Room("EvilCave_3", 1, 2);
  RoomSection& otherFloor = Room("EvilCave_4", 2, 1);
  RoomSection& byHand = Room("EvilCave_3", -1, -1);
  seen.gameObject().SetName("Seen");
  unseen.gameObject().SetName("Unseen");
  otherFloor.gameObject().SetName("OtherFloor");
  byHand.gameObject().SetName("ByHand");
  Runner::RunFrames(world, 1);

  EXPECT_EQ(heard, (std::vector<std::string>{"Seen visited", "Unseen unvisited", "OtherFloor unvisited",
                                             "ByHand unvisited"}));
  EXPECT_TRUE(seen.visited);
  EXPECT_FALSE(unseen.visited || otherFloor.visited || byHand.visited);
  EXPECT_EQ(seen.col(), seen.GetComponent<BoxCollider>());
  // Chests in rooms built from one template are told apart by the room's key.
  EXPECT_EQ(unseen.RoomKey(), "1_2");
  EXPECT_EQ(byHand.RoomKey(), "ByHand");

  // Cleared (a floor that takes a fresh seed each visit): a rebuilt room starts unvisited.
  unlocks->ClearDunUnlock("EvilCave_3");
  // The four earlier rooms still exist, so the single entry expected below also shows that a
  // starting state is announced once, not every frame.
  heard.clear();
  Room("EvilCave_3", 2, 1);
  Runner::RunFrames(world, 1);
  EXPECT_EQ(heard, std::vector<std::string>{"Room unvisited"});
}

TEST_F(RoomSectionTest, TheLeaderWalkingInRecordsTheRoomOnceAndIsToldEveryTime) {
  RoomSection& room = Room("EvilCave_3", 2, 1);
  RoomSection& byHand = Room("EvilCave_3", -1, -1);
  byHand.gameObject().SetName("ByHand");
  Runner::RunFrames(world, 1);
  heard.clear();

  Enter(room, Visitor("Ally"));
  Enter(room, Visitor("Untagged"));
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(room.visited);

  GameObject& leader = Visitor("Player");
  // The second entry raises the event again but adds no second point to the record, which is why
  // the size below stays 1.
  Enter(room, leader);
  Enter(room, leader);
  Enter(byHand, leader);
  EXPECT_EQ(heard, (std::vector<std::string>{"Room visited", "Room visited", "ByHand visited"}));
  EXPECT_TRUE(room.visited && byHand.visited);
  ASSERT_EQ(unlocks->miniMapUnlocks.size(), 1u);  // the room placed by hand records nothing
  EXPECT_EQ(unlocks->miniMapUnlocks.at("EvilCave_3").mapUnlockPoints.size(), 1u);
  EXPECT_TRUE(unlocks->GetDunUnlock("EvilCave_3", 2, 1));
}

TEST_F(RoomSectionTest, WalkingThroughTheRoomsTriggerVolumeVisitsIt) {
  RoomSection& room = Room("EvilCave_3", 4, 2);
  // Centred on x = 10 and 24 wide, the box spans x from -2 to 22: the leader is outside at 60 and
  // inside at 18.
  room.col()->size = Vector3(24.0f, 4.0f, 24.0f);
  GameObject& leader = Visitor("Player");
  leader.AddComponent<Rigidbody>().isKinematic = true;
  leader.transform().SetPosition({60.0f, 2.0f, -5.0f});
  Runner::RunFrames(world, 3);
  EXPECT_FALSE(room.visited);
  leader.transform().SetPosition({18.0f, 2.0f, -5.0f});  // inside the box's east half
  Runner::RunFrames(world, 3);
  EXPECT_TRUE(room.visited);
  EXPECT_TRUE(unlocks->GetDunUnlock("EvilCave_3", 4, 2));
}

TEST_F(RoomSectionTest, OnlyAnEnemysDirectMarkerChildrenAreHandedTheRoom) {
  RoomSection& room = Room("EvilCave_3", 0, 0);
  GameObject& enemy = Visitor("Enemy");
  auto marker = [](GameObject& parent, const std::string& tag) -> MinimapItem& {
    auto& go = GameObject::Create("Marker");
    go.SetTag(tag);
    go.transform().SetParent(&parent.transform());
    return go.AddComponent<MinimapItem>();
  };
  MinimapItem& direct = marker(enemy, "MinimapItem");
  MinimapItem& untagged = marker(enemy, "Untagged");
  // Tagged correctly but a grandchild of the enemy, so it shows that the search stops at direct
  // children.
  MinimapItem& deeper = marker(direct.gameObject(), "MinimapItem");
  GameObject& hero = Visitor("Player");
  MinimapItem& heroMarker = marker(hero, "MinimapItem");

  Enter(room, enemy);
  EXPECT_EQ(direct.roomSection.Get(), &room);
  EXPECT_FALSE(untagged.roomSection || deeper.roomSection);
  EXPECT_FALSE(room.visited);  // an enemy visits nothing

  // This marker is tagged and a direct child, so only the visitor's own tag keeps the room from
  // it.
  Enter(room, hero);
  EXPECT_FALSE(heroMarker.roomSection);
}

TEST_F(RoomSectionTest, EnemiesSpawnUnturnedWithinFourByFourAroundTheCentre) {
  world.RegisterPrefab("Bat", [](GameObject& go) { go.transform().SetRotation(Math::Euler(0.0f, 45.0f, 0.0f)); });
  RoomSection& room = Room("EvilCave_3", 0, 0);
  room.transform().SetRotation(Math::Euler(0.0f, 90.0f, 0.0f));
  {
    // Each spawn draws x, then z, and maps 0..1 to -2..2 around the room. The first gets 10 - 2 =
    // 8 and -5 + 2 = -3; the second gets 10 - 1 = 9 and -5 + 0 = -5. The room's quarter turn does
    // not rotate these offsets.
    ScriptedRandom draws{0.0, 1.0, 0.25, 0.5};
    GameObject* a = room.SpawnEnemy("Bat");
    GameObject* b = room.SpawnEnemy("Bat");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform().position(), Vector3(8.0f, 2.0f, -3.0f));
    EXPECT_EQ(b->transform().position(), Vector3(9.0f, 2.0f, -5.0f));
    // Neither the room's 90 degrees nor the prefab's own 45 survives the spawn.
    EXPECT_FLOAT_EQ(Math::Angle(a->transform().rotation(), Math::Identity()), 0.0f);
    EXPECT_EQ(&a->scene(), &room.gameObject().scene());  // the level's, the active scene
  }
  ScriptedRandom draws{0.5, 0.5};
  Log::Capture log;
  EXPECT_EQ(room.SpawnEnemy("Nobody"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Nobody"));
}

}  // namespace
