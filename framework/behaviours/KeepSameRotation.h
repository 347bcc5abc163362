#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Orv::Common {

// Stays upright whatever its parent does.
class KeepSameRotation : public Engine::Component {
 public:
  void Update() override { transform().SetRotation(Engine::Math::Identity()); }
};

}  // namespace Orv::Common
