#pragma once
#include "engine/core/Component.h"

namespace Orv::Common {

// Marks the objects that level data gathers for its walkable area; it has no behaviour.
class NavAreaBuilder : public Engine::Component {
 public:
  NavAreaBuilder() { DoesNotStep(); }
};

}  // namespace Orv::Common
