#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Orv::Common {

// Removes its object after a timer, or as soon as it is disabled.
class AutoDestroy : public Engine::Component {
 public:
  bool deactivateOnly = false;
  bool isTimer = false;
  float timer = 0.0f;
  bool ignoreTime = false;  // count real seconds instead of game seconds

  AutoDestroy() { DoesNotStep(); }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void DestroySelf();
  Engine::Routine DestroySelfDelayed();
};

}  // namespace Orv::Common
