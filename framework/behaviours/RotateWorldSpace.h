#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Orv::Common {

// Faces a fixed compass direction in the world from its first frame.
class RotateWorldSpace : public Engine::Component {
 public:
  float angle = 0.0f;  // degrees of yaw
  void Start() override { transform().SetRotation(Engine::Math::Euler(0.0f, angle, 0.0f)); }
};

}  // namespace Orv::Common
