#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Orv::Common {

// Keeps its object at a fixed offset from a target; the rotation is left alone.
class FollowTransform : public Engine::Component {
 public:
  Engine::Handle<Engine::Transform> target;
  Engine::Vector3 offset{0.0f};

  void Update() override {
    if (auto* t = target.Get()) transform().SetPosition(t->position() + offset);
  }
};

}  // namespace Orv::Common
