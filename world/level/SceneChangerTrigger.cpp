/*
 * Changes the scene when the leader enters an exit volume or when the arcade is quit. The exits
 * first ask FieldLeader who touched them, then hand their target to RpgController, and do nothing
 * without one. A room piece can write its own target into an exit at its start.
 */
#include "world/level/SceneChangerTrigger.h"

#include "engine/physics/Collider.h"
#include "framework/core/Tags.h"
#include "framework/game/GameToolbox.h"
#include "rpg/RpgController.h"
#include "world/level/FieldLeader.h"

namespace Orv::Rpg {

void SceneChangerTrigger::OnTriggerEnter(Engine::Collider& other) {
  if (!FieldLeader::IsCollider(other)) return;
  RpgController* game = RpgController::Instance();
  if (!game) return;
  if (generic) game->ChangeGenericScene(sceneName, true);
  else game->ChangeScene(sceneName, spawnName);
}

// Overwrites all three fields, so values set on the exit itself are lost, even where the room's
// are empty.
void SceneChangeRoom::Start() {
  if (SceneChangerTrigger* changer = sceneChanger.Get()) {
    changer->sceneName = nextSceneName;
    changer->spawnName = nextSpawnName;
    changer->generic = generic;
  }
}

void SceneMapChangerTrigger::OnTriggerEnter(Engine::Collider& other) {
  if (!FieldLeader::IsCollider(other)) return;
  if (RpgController* game = RpgController::Instance()) game->ChangeGenericScene(MapScene, true);
}

void SceneArcade::Start() {
  if (Common::GameToolbox::Instance())
    if (Common::CameraController* rig = FieldLeader::CameraController()) rig->SetCameraType(cameraType, false);
  // The handle is kept so that Quit can switch the same camera on again.
  mainCam = Engine::GameObject::FindWithTag(Common::Tags::mainCamera);
  if (Engine::GameObject* cam = mainCam.Get()) cam->SetActive(false);
}

void SceneArcade::Quit() {
  if (RpgController* game = RpgController::Instance()) game->ChangeScene(sceneName, spawnName);
  if (Engine::GameObject* cam = mainCam.Get()) cam->SetActive(true);
  if (Engine::GameObject* cam = sceneCam.Get()) cam->SetActive(false);
}

}  // namespace Orv::Rpg
