#include "content/scenes/DungeonBlocks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "content/scenes/CaveFloors.h"
#include "framework/behaviours/SpawnPoint.h"
#include "world/dungeon/RoomSection.h"
#include "world/level/SceneChangerTrigger.h"

namespace Orv::Content {

namespace {
using namespace Engine;

constexpr float kCell = 24.0f;       // the floors' roomWidth and roomHeight
constexpr float kWallHeight = 4.0f;
constexpr float kDoorGap = 4.0f;      // the opening of a door, centred on its side
constexpr float kPieceWallInset = 1.0f;  // a piece's own walls stand inside the cover's

enum Side : unsigned { N = 1, E = 2, S = 4, W = 8, All = N | E | S | W };

struct Family {
  const char* prefix;
  Vector4 floor;
  Vector4 wall;
};
constexpr Family kFamilies[] = {
    {"Cave", {0.36f, 0.31f, 0.26f, 1.0f}, {0.24f, 0.2f, 0.17f, 1.0f}},
    {"Tower", {0.45f, 0.45f, 0.5f, 1.0f}, {0.3f, 0.3f, 0.36f, 1.0f}},
};

// A solid, drawn box: one unit scaled by its transform, so the collider follows the scale.
GameObject& Block(const char* name, Transform& parent, Vector3 at, Vector3 scale, Vector4 color) {
  auto& go = GameObject::Create(name, &parent);
  go.SetLayer(LayerMask::kLevel);
  go.transform().SetLocalPosition(at);
  go.transform().SetLocalScale(scale);
  go.AddComponent<BoxCollider>();
  auto& shape = go.AddComponent<ShapeRenderer>();
  shape.shape = PrimitiveType::Box;
  shape.color = color;
  return go;
}

// The root every cell piece shares: the room section and its trigger over the whole cell.
void RoomRoot(GameObject& go) {
  go.AddComponent<Rpg::RoomSection>();
  auto& trigger = go.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {kCell, kWallHeight, kCell};
  trigger.center = {0.0f, kWallHeight * 0.5f, 0.0f};
}

void Room(GameObject& go, const Family& f, unsigned open) {
  RoomRoot(go);
  auto& t = go.transform();
  Block("Floor", t, {0.0f, -0.5f, 0.0f}, {kCell, 1.0f, kCell}, f.floor);
  const float edge = kCell * 0.5f - kPieceWallInset;
  const Vector3 alongX{kCell, kWallHeight, 1.0f};
  const Vector3 alongZ{1.0f, kWallHeight, kCell};
  if (!(open & N)) Block("Wall_N", t, {0.0f, kWallHeight * 0.5f, edge}, alongX, f.wall);
  if (!(open & S)) Block("Wall_S", t, {0.0f, kWallHeight * 0.5f, -edge}, alongX, f.wall);
  if (!(open & E)) Block("Wall_E", t, {edge, kWallHeight * 0.5f, 0.0f}, alongZ, f.wall);
  if (!(open & W)) Block("Wall_W", t, {-edge, kWallHeight * 0.5f, 0.0f}, alongZ, f.wall);
}

void Spawn(GameObject& room, const char* name) {
  auto& marker = GameObject::Create(std::string("Spawn ") + name, &room.transform());
  marker.transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
  marker.AddComponent<Common::SpawnPoint>().spawnName = name;
}

// The way on from a floor's end room: a glowing pad at the back of the room (away from its gate)
// whose volume changes the scene, set up by the floor's end once the room stands.
void Exit(GameObject& room) {
  auto& exit = GameObject::Create("Exit", &room.transform());
  exit.transform().SetLocalPosition({0.0f, 0.0f, -kCell * 0.3f});
  auto& volume = exit.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = {kDoorGap * 1.5f, kWallHeight, kDoorGap};
  volume.center = {0.0f, kWallHeight * 0.5f, 0.0f};
  exit.AddComponent<Rpg::SceneChangerTrigger>();
  auto& pad = GameObject::Create("Pad", &exit.transform());
  pad.transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
  pad.transform().SetLocalScale({kDoorGap * 1.5f, 0.1f, kDoorGap});
  auto& shape = pad.AddComponent<ShapeRenderer>();
  shape.shape = PrimitiveType::Box;
  shape.color = {0.45f, 0.85f, 1.0f, 1.0f};
  room.AddComponent<FloorEnd>().exit = &exit;
}

void Register(World& world, const Family& f) {
  const std::string p = f.prefix;
  auto room = [&](const char* name, unsigned open) {
    world.RegisterPrefab(p + "_" + name, [f, open](GameObject& go) { Room(go, f, open); });
  };
  room("Room1", N);
  room("Room2a", N | E);
  room("Room2b", N | S);
  room("Room3", W | N | E);
  room("Room4", All);
  room("RoomOpen2", N | E);
  room("RoomOpen3a", W | N | E);
  room("RoomOpen3b", W | N | E);
  room("RoomOpen3c", W | N | E);
  room("RoomOpen4a", All);
  room("RoomOpen4b", All);
  room("RoomOpen4c", All);
  world.RegisterPrefab(p + "_Shrine", [f](GameObject& go) {
    Room(go, f, N);
    go.AddComponent<FloorShrine>();
  });
  world.RegisterPrefab(p + "_Start", [f](GameObject& go) {
    Room(go, f, N);
    Spawn(go, Common::SpawnPoint::STR_Default);
  });
  world.RegisterPrefab(p + "_End", [f](GameObject& go) {
    Room(go, f, N);
    Spawn(go, Common::SpawnPoint::STR_End);
    Exit(go);
  });
  world.RegisterPrefab(p + "_Blank", [f](GameObject& go) {
    RoomRoot(go);
    Block("Rock", go.transform(), {0.0f, kWallHeight * 0.5f, 0.0f}, {kCell, kWallHeight, kCell}, f.wall);
  });

  // Covers: the south side of a cell, on the line between it and its southern neighbour.
  const float line = -kCell * 0.5f;
  world.RegisterPrefab(p + "_CoverClosed", [f, line](GameObject& go) {
    Block("Wall", go.transform(), {0.0f, kWallHeight * 0.5f, line}, {kCell, kWallHeight, 1.0f}, f.wall);
  });
  world.RegisterPrefab(p + "_CoverDoor", [f, line](GameObject& go) {
    const float part = (kCell - kDoorGap) * 0.5f;
    const float mid = kDoorGap * 0.5f + part * 0.5f;
    Block("Wall_L", go.transform(), {-mid, kWallHeight * 0.5f, line}, {part, kWallHeight, 1.0f}, f.wall);
    Block("Wall_R", go.transform(), {mid, kWallHeight * 0.5f, line}, {part, kWallHeight, 1.0f}, f.wall);
  });
  world.RegisterPrefab(p + "_CoverOpen", [](GameObject&) {});
}
}  // namespace

void RegisterDungeonBlocks(World& world) {
  for (const Family& f : kFamilies) Register(world, f);
}

}  // namespace Orv::Content
