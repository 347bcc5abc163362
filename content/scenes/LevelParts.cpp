/*
 * Supplies the building blocks for levels: a root with its wait area and battle arena, spawn
 * points, ground, boundary walls and interaction volumes. BuildLevelRoot hands back an inactive
 * root, and the caller hangs the other pieces below it before waking it. Places are given in world
 * units whatever the parent, while sizes of ground and walls become local scales and so expect an
 * unscaled parent.
 */
#include "content/scenes/LevelParts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/arena/EnemyParty.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/behaviours/SpawnPoint.h"
#include "framework/core/Tags.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/Inventory.h"

namespace Orv::Content {

using namespace Engine;

namespace {

constexpr int kSpots = 4;
constexpr float kSpotGap = 3.0f;
constexpr float kSidesApart = 8.0f;

Rpg::BattleArena& Arena(Transform& parent, Vector3 at) {
  auto& go = GameObject::Create("BattleArena", &parent);
  go.transform().SetPosition(at);
  go.AddComponent<Rpg::Inventory>();
  go.AddComponent<Rpg::EnemyParty>();
  auto& arena = go.AddComponent<Rpg::BattleArena>();
  AddGround(go.transform(), at, {40.0f, 40.0f}, {0.3f, 0.3f, 0.32f, 1.0f});
  for (int i = 0; i < kSpots; ++i) {
    // Centres the row on the arena: the four spots get x = -4.5, -1.5, 1.5 and 4.5. The 1.5 is
    // half of kSpots - 1, so it has to change along with kSpots.
    const float x = (static_cast<float>(i) - 1.5f) * kSpotGap;
    auto& hero = GameObject::Create("HeroSpot", &go.transform());
    hero.transform().SetPosition(at + Vector3{x, 0.0f, -kSidesApart / 2.0f});
    arena.playerSpots.emplace_back(&hero.transform());
    auto& enemy = GameObject::Create("EnemySpot", &go.transform());
    enemy.transform().SetPosition(at + Vector3{x, 0.0f, kSidesApart / 2.0f});
    // Unturned spots look north, towards +z. The heroes stand at z = -4 and the enemies at z = 4,
    // so the enemies are turned round to face them.
    enemy.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    arena.enemySpots.emplace_back(&enemy.transform());
  }
  auto& cam = GameObject::Create("ArenaCam", &go.transform());
  cam.transform().SetPosition(at + Vector3{0.0f, 7.0f, -13.0f});
  cam.transform().LookAt(at + Vector3{0.0f, 1.0f, 0.0f});
  cam.AddComponent<VirtualCamera>().priority = 20;
  // Kept off so that its priority of 20 doesn't compete for the view before the arena is in use;
  // the arena gets it as `cam`.
  cam.SetActive(false);
  arena.cam = &cam;
  return arena;
}

}  // namespace

Rpg::SceneRoot& BuildLevelRoot(const LevelOptions& options) {
  auto& root = GameObject::Create("Root");
  // Switched off before the first component is added, so nothing on the root or below it wakes
  // with half of its fields set.
  root.SetActive(false);
  root.SetTag(Common::Tags::rootLevel);
  auto& level = root.AddComponent<Rpg::SceneRoot>();
  level.floorLevel = options.floorLevel;
  level.fieldMusic = Rpg::RefTo(options.fieldMusic);
  level.battleArenaMusic = options.battleMusic;
  level.cameraType = options.cameraType;
  auto& wait = GameObject::Create("WaitArea", &root.transform());
  wait.transform().SetPosition(options.waitAreaAt);
  level.waitAreaMarker = &wait.AddComponent<Rpg::WaitArea>();
  level.battleArenas.emplace_back(&Arena(root.transform(), options.arenaAt));
  return level;
}

GameObject& AddSpawn(Transform& parent, const std::string& name, Vector3 at, float yaw) {
  auto& point = GameObject::Create("Spawn " + name, &parent);
  point.SetTag(Common::Tags::spawnPoint);
  point.transform().SetPosition(at);
  point.transform().SetEulerAngles({0.0f, yaw, 0.0f});
  // The object's name has "Spawn " in front, but spawnName is the bare name, so a search by spawn
  // name must leave the prefix out.
  point.AddComponent<Common::SpawnPoint>().spawnName = name;
  return point;
}

GameObject& AddGround(Transform& parent, Vector3 centre, Vector2 size, Vector4 color) {
  auto& ground = GameObject::Create("Ground", &parent);
  // The box is 1 thick and lowered by half of that, which puts its top at the height of `centre`.
  // The y of `size` is the depth along z.
  ground.transform().SetPosition(centre - Vector3{0.0f, 0.5f, 0.0f});
  ground.transform().SetLocalScale({size.x, 1.0f, size.y});
  ground.AddComponent<BoxCollider>();
  ground.AddComponent<ShapeRenderer>().color = color;
  return ground;
}

void AddBounds(Transform& parent, Vector3 centre, Vector2 size) {
  constexpr float kThick = 1.0f, kHigh = 4.0f;
  // The walls stand just outside the ground, with their inner faces on its edges. For 30 by 14
  // their middles are at 15.5 and 7.5, and the inner faces at 15 and 7. The northern and southern
  // walls are 32 long, which closes the corners.
  const float halfX = size.x * 0.5f + kThick * 0.5f, halfZ = size.y * 0.5f + kThick * 0.5f;
  const std::pair<Vector3, Vector3> walls[] = {{{0.0f, 0.0f, halfZ}, {size.x + 2.0f * kThick, kHigh, kThick}},
                                               {{0.0f, 0.0f, -halfZ}, {size.x + 2.0f * kThick, kHigh, kThick}},
                                               {{halfX, 0.0f, 0.0f}, {kThick, kHigh, size.y}},
                                               {{-halfX, 0.0f, 0.0f}, {kThick, kHigh, size.y}}};
  for (const auto& [offset, extent] : walls) {
    auto& wall = GameObject::Create("Bound", &parent);
    wall.SetLayer(LayerMask::kLevel);
    // Raised by half its height, so that a wall stands on the level of `centre` and reaches 4
    // above it.
    wall.transform().SetPosition(centre + offset + Vector3{0.0f, kHigh * 0.5f, 0.0f});
    wall.transform().SetLocalScale(extent);
    wall.AddComponent<BoxCollider>();
  }
}

// Reads the scale once, so the object has to have its final scale and parent before the call.
void AddReach(GameObject& interaction, float radius) {
  auto& volume = interaction.AddComponent<SphereCollider>();
  volume.isTrigger = true;
  // The object's scale shapes its volume: the radius is kept in world units along its widest side.
  const Vector3 scale = interaction.transform().lossyScale();
  // For a scale of (2, 1, 1) and a radius of 3 the widest side is 2 and the collider gets 1.5.
  // Absolute values allow for mirrored objects, and the floor of 0.001 prevents a division by
  // zero.
  const float widest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z), 1e-3f});
  volume.radius = radius / widest;
}

}  // namespace Orv::Content
