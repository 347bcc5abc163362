#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"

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
