#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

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
