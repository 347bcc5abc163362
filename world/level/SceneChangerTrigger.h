#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/services/CameraController.h"

namespace Orv::Rpg {

// An exit volume: the party leader walking in changes the scene, to `sceneName` at `spawnName`
// (recorded as the current dungeon), or with `generic` to `sceneName` keeping the party's spawn
// name and current dungeon. Followers and everything else are ignored, so one exit changes the
// scene once.
class SceneChangerTrigger : public Engine::Component {
 public:
  std::string sceneName;
  std::string spawnName;
  bool generic = false;

  SceneChangerTrigger() { DoesNotStep(); }
  void OnTriggerEnter(Engine::Collider& other) override;
};

// Sets up the exit it names before the first frame, so a room piece can carry its own target.
class SceneChangeRoom : public Engine::Component {
 public:
  std::string nextSceneName;
  std::string nextSpawnName;
  bool generic = false;
  Engine::Handle<SceneChangerTrigger> sceneChanger;

  void Start() override;
};

// An exit volume to the world map: the leader walking in changes to "Map", keeping its spawn.
class SceneMapChangerTrigger : public Engine::Component {
 public:
  static constexpr const char* MapScene = "Map";

  SceneMapChangerTrigger() { DoesNotStep(); }
  void OnTriggerEnter(Engine::Collider& other) override;
};

// The arcade cabinet's scene: its own camera mode and camera while it runs; Quit goes back to
// the arcade at the "Qor" spawn point.
class SceneArcade : public Engine::Component {
 public:
  Common::TopDownCameraType cameraType = Common::TopDownCameraType::custom;
  std::string sceneName = "Arcade";
  std::string spawnName = "Qor";
  Engine::Handle<Engine::GameObject> mainCam;   // found before the first frame
  Engine::Handle<Engine::GameObject> sceneCam;  // the cabinet's camera

  void Start() override;
  void Quit();
};

}  // namespace Orv::Rpg
