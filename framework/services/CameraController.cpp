/*
 * Selects a camera by activating and deactivating the cameras' game objects, and hands the follow
 * target to them. Switch reports an unset camera by its field name and carries on, so one missing
 * camera does not keep the others from being set.
 */
#include "framework/services/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Orv::Common {

using Engine::VirtualCamera;

void CameraController::Switch(Engine::VirtualCameraBase* camera, bool on, const char* field) {
  if (!camera) {
    Engine::Log::Error("CameraController on '" + gameObject().name() + "': '" + field + "' is not set");
    return;
  }
  camera->gameObject().SetActive(on);
}

void CameraController::SetCameraType(TopDownCameraType cameraType, bool zoomer) {
  m_CurrentCameraType = cameraType;
  if (cameraType == TopDownCameraType::outdoor) {
    Switch(outdoorCam.Get(), true, "outdoorCam");
    if (zoomer) Switch(zoomerOutdoorCam.Get(), true, "zoomerOutdoorCam");
  } else {
    Switch(outdoorCam.Get(), false, "outdoorCam");
    Switch(zoomerOutdoorCam.Get(), false, "zoomerOutdoorCam");
  }
  // Both lines run for every type, so each choice also switches the other cameras off: `room`
  // turns the outdoor, zoom and indoor cameras off and the room camera on.
  Switch(indoorCam.Get(), cameraType == TopDownCameraType::indoor, "indoorCam");
  Switch(roomCam.Get(), cameraType == TopDownCameraType::room, "roomCam");
}

void CameraController::SetTarget(Engine::Transform* target) {
  auto aim = [target](VirtualCamera* cam) {
    // An unset camera is skipped without an error. The zoom loop relies on this too, as its cast
    // gives null for a step that is not a VirtualCamera.
    if (!cam) return;
    cam->follow = target;
    cam->lookAt = target;
  };
  aim(outdoorCam.Get());
  aim(indoorCam.Get());
  aim(roomCam.Get());
  // The zoom blend has no view of its own: its cameras follow the target.
  if (auto* zoom = zoomerOutdoorCam.Get())
    for (auto& step : zoom->instructions) aim(dynamic_cast<VirtualCamera*>(step.camera.Get()));
}

void CameraController::SetGroupTargets(const std::vector<Engine::Transform*>& targets) {
  auto* group = groupTarget.Get();
  if (!group) {
    Engine::Log::Error("CameraController on '" + gameObject().name() + "': 'groupTarget' is not set");
    return;
  }
  // The new list replaces the old one, so an empty list, or one of nulls only, leaves the group
  // without members.
  group->members.clear();
  for (Engine::Transform* t : targets)
    if (t) group->AddMember(*t, 1.0f, 1.0f);
}

VirtualCamera* CameraController::CurrentActiveCamera() const {
  switch (m_CurrentCameraType) {
    case TopDownCameraType::outdoor: return outdoorCam.Get();
    case TopDownCameraType::indoor: return indoorCam.Get();
    case TopDownCameraType::room: return roomCam.Get();
    default: return nullptr;
  }
}

}  // namespace Orv::Common
