#pragma once
#include "engine/core/Component.h"

namespace Orv::Rpg {

// A marker component with no members and no behaviour.
class Equipment : public Engine::Component {
 public:
  Equipment() { DoesNotStep(); }
};

}  // namespace Orv::Rpg
