#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Orv::Common {

// Shows an object (an effect, a pick-up) when its own object is hit.
class SpawnOnCollision : public Engine::Component {
 public:
  Engine::Handle<Engine::GameObject> toActivate;

  SpawnOnCollision() { DoesNotStep(); }
  void OnCollisionEnter(const Engine::Collision&) override {
    if (auto* go = toActivate.Get()) go->SetActive(true);
  }
};

}  // namespace Orv::Common
