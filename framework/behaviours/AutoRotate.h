#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Orv::Common {

enum class Space { World, Self };

// Turns its object at a steady rate.
class AutoRotate : public Engine::Component {
 public:
  Engine::Vector3 rotation{0.0f};  // degrees per second
  Space space = Space::Self;

  void Update() override {
    Engine::Vector3 step = rotation * Engine::Time::deltaTime();
    if (space == Space::Self) transform().Rotate(step);
    else transform().SetRotation(Engine::Math::Euler(step) * transform().rotation());
  }
};

}  // namespace Orv::Common
