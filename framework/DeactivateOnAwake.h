#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Orv::Common {

// For objects that must exist in the scene but start hidden.
class DeactivateOnAwake : public Engine::Component {
 public:
  DeactivateOnAwake() { DoesNotStep(); }
  void Awake() override { gameObject().SetActive(false); }
};

}  // namespace Orv::Common
