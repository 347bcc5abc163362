#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Orv::Common {

// For objects that must exist in the scene but start hidden.
class DeactivateOnAwake : public Engine::Component {
 public:
  DeactivateOnAwake() { DoesNotStep(); }
  void Awake() override { gameObject().SetActive(false); }
};

}  // namespace Orv::Common
