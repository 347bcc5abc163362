#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/camera/VirtualCamera.h"

namespace Orv::Common {

enum class TopDownCameraType { outdoor = 0, indoor = 1, room = 2, group = 3, custom = 4 };

// Switches the field camera rig between its outdoor (with an optional zoom blend), indoor and
// room cameras and points them at one target. Sits on the object tagged "MainVirtualCam".
class CameraController : public Engine::Component {
 public:

  Engine::Handle<Engine::VirtualCamera> outdoorCam;
  Engine::Handle<Engine::VirtualCamera> indoorCam;
  Engine::Handle<Engine::VirtualCamera> roomCam;
  Engine::Handle<Engine::VirtualCamera> groupCam;
  Engine::Handle<Engine::TargetGroup> groupTarget;
  Engine::Handle<Engine::BlendListCamera> zoomerOutdoorCam;

  CameraController() { DoesNotStep(); }

  TopDownCameraType currentCameraType() const { return m_CurrentCameraType; }
  // `group` and `custom` leave every level camera off, so another live camera is the one seen.
  void SetCameraType(TopDownCameraType cameraType, bool zoomer);
  void SetTarget(Engine::Transform* target);
  void SetGroupTargets(const std::vector<Engine::Transform*>& targets);
  // The outdoor, indoor or room camera for those modes; nullptr for the others.
  Engine::VirtualCamera* CurrentActiveCamera() const;

 private:
  void Switch(Engine::VirtualCameraBase* camera, bool on, const char* field);
  TopDownCameraType m_CurrentCameraType = TopDownCameraType::outdoor;
};

}  // namespace Orv::Common
