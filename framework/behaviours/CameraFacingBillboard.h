#pragma once
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Orv::Common {

// Shows the camera the same face as the screen (name plates, markers).
class CameraFacingBillboard : public Engine::Component {
 public:
  Engine::Handle<Engine::Camera> m_Camera;

  void OnEnable() override {
    if (!m_Camera) m_Camera = Engine::Camera::main();
  }
  void LateUpdate() override {
    auto* cam = m_Camera.Get();
    if (!cam) return;
    transform().LookAt(transform().position() + cam->forward(), cam->up());
  }
};

}  // namespace Orv::Common
