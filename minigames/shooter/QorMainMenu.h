#pragma once
#include "engine/core/Component.h"

namespace Orv::Qor {

// The title menu: the submit action starts a new game at `startLevel` (not while paused).
class QorMainMenu : public Engine::Component {
 public:
  int startLevel = 1;
  void Update() override;
};

}  // namespace Orv::Qor
