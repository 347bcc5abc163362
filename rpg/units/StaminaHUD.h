#pragma once
#include "engine/core/Component.h"

namespace Orv::Rpg {

// A battler's stamina display hook; it has no fields and no behaviour.
class StaminaHUD : public Engine::Component {
 public:
  StaminaHUD() { DoesNotStep(); }
};

}  // namespace Orv::Rpg
