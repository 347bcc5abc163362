#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "engine/core/Transform.h"

namespace Orv::Common {

// Drops its object onto the ground below it before its first frame.
class SpawnOnGround : public Engine::Component {
 public:
  void Start() override {
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(transform().position(), -Engine::Math::Up(), hit)) transform().SetPosition(hit.point);
  }
};

}  // namespace Orv::Common
