#pragma once
#include "engine/core/Component.h"

namespace Orv::Engine {

// A decal cast onto the ground from above (shadows, target circles): its switch is the
// component's enabled flag.
class GroundProjector : public Component {
 public:
  GroundProjector() { DoesNotStep(); }
  bool orthographic = true;
  float orthographicSize = 1.0f;  // half the projected square's side, world units
};

}  // namespace Orv::Engine
