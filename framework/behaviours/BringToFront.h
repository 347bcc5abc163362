#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Orv::Common {

// Moves an interface element last among its siblings, so it is drawn above them.
class BringToFront : public Engine::Component {
 public:
  BringToFront() { DoesNotStep(); }
  void OnEnable() override { transform().SetAsLastSibling(); }
};

}  // namespace Orv::Common
