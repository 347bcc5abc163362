#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace Orv::Common {

// Stays upright whatever its parent does.
class KeepSameRotation : public Engine::Component {
 public:
  void Update() override { transform().SetRotation(Engine::Math::Identity()); }
};

}  // namespace Orv::Common
