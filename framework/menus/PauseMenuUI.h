#pragma once
#include "framework/core/SingletonUI.h"

namespace Orv::Common {

// Marks the pause panel so that it can be found as a single instance.
class PauseMenuUI : public SingletonUI<PauseMenuUI> {
 public:
  PauseMenuUI() { DoesNotStep(); }
};

}  // namespace Orv::Common
