/*
 * Tells whether an object or a collider belongs to the running party's leader, and finds the field
 * camera rig. It keeps no state and looks up afresh on each call, so a change of leader takes
 * effect at once.
 */
#include "world/level/FieldLeader.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/core/Tags.h"
#include "framework/services/CameraController.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"

namespace Orv::Rpg {

bool FieldLeader::Is(const Engine::GameObject& object) {
  PlayerParty* party = RpgController::PlayerParty();
  return party && party->GetLeader() == &object;
}

bool FieldLeader::IsCollider(const Engine::Collider& collider) {
  // The cheap tag test comes first and spares other colliders the party lookup.
  return collider.CompareTag(Common::Tags::player) && Is(collider.gameObject());
}

Common::CameraController* FieldLeader::CameraController() {
  Engine::GameObject* rig = Engine::GameObject::FindWithTag(Common::Tags::mainVirtualCam);
  return rig ? rig->GetComponent<Common::CameraController>() : nullptr;
}

}  // namespace Orv::Rpg
