/*
 * Switches cameras as the party leader enters and leaves a volume, and separately keeps a fallback
 * audio listener in step with the leader's active state. The two components share no data.
 */
#include "world/field/ActivateCamOnEnter.h"

#include "engine/physics/Collider.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "world/level/FieldLeader.h"

namespace Orv::Rpg {

void ActivateCamOnEnter::OnTriggerEnter(Engine::Collider& other) {
  if (!FieldLeader::IsCollider(other)) return;
  Common::CameraController* rig = FieldLeader::CameraController();
  // Read before SetCameraType below, or custom would be saved as the mode to restore.
  if (rig) camType = rig->currentCameraType();
  if (Engine::VirtualCameraBase* own = cam.Get()) own->gameObject().SetActive(true);
  if (rig) rig->SetCameraType(Common::TopDownCameraType::custom, false);
}

void ActivateCamOnEnter::OnTriggerExit(Engine::Collider& other) {
  if (!FieldLeader::IsCollider(other)) return;
  if (Common::CameraController* rig = FieldLeader::CameraController()) rig->SetCameraType(camType, false);
  if (Engine::VirtualCameraBase* own = cam.Get()) own->gameObject().SetActive(false);
}

void AudioListenerManager::Start() {
  PlayerParty* party = RpgController::PlayerParty();
  leader = party ? party->GetLeader() : nullptr;
}

void AudioListenerManager::Update() {
  const Engine::GameObject* remembered = leader.Get();
  // An empty handle, from a missing party or a leader since destroyed, also turns the listener on.
  if (Engine::AudioListener* listener = audioListener.Get())
    listener->SetEnabled(!remembered || !remembered->activeInHierarchy());
}

}  // namespace Orv::Rpg
