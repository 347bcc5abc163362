#pragma once
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/services/CameraController.h"
#include "rpg/units/UnitStats.h"
#include "world/level/SceneRoot.h"

namespace Orv::Content {

// What a level's root is set up with.
struct LevelOptions {
  int32_t floorLevel = 1;
  const Engine::AudioClip* fieldMusic = nullptr;
  Rpg::BattleArenaMusic battleMusic;
  Common::TopDownCameraType cameraType = Common::TopDownCameraType::outdoor;
  Engine::Vector3 waitAreaAt{0.0f, 0.0f, -60.0f};
  Engine::Vector3 arenaAt{-200.0f, 0.0f, 200.0f};  // away from everything the field holds
};

// The root of a level, tagged "RootLevel": its scene root with the wait area and one battle
// arena on ground of its own (four hero and four enemy spots facing each other, and the arena's
// camera). Built inactive; the caller adds what else the root carries and wakes it.
Rpg::SceneRoot& BuildLevelRoot(const LevelOptions& options);

// A spawn point named `name` under `parent`, at `at`, facing `yaw` degrees from north.
Engine::GameObject& AddSpawn(Engine::Transform& parent, const std::string& name, Engine::Vector3 at, float yaw = 0.0f);

// The volume around a field interaction that a hero walking into it finds it by (the hero's
// interaction finder then offers it to the interact button), `radius` in world units.
void AddReach(Engine::GameObject& interaction, float radius);

// A flat, walkable box of ground under `parent`, its top at y = 0.
Engine::GameObject& AddGround(Engine::Transform& parent, Engine::Vector3 centre, Engine::Vector2 size, Engine::Vector4 color);

// Unseen walls along the edges of a ground of `size` around `centre`, so that no walk leaves it
// and falls.
void AddBounds(Engine::Transform& parent, Engine::Vector3 centre, Engine::Vector2 size);

}  // namespace Orv::Content
