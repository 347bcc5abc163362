#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Orv::Common {

// The screen-space interface root: one per run, kept across scene loads.
class ScreenSpaceUI : public Engine::Component {
 public:
  Engine::Handle<Engine::GameObject> loadingSpinner;

  ScreenSpaceUI() { DoesNotStep(); }
  static ScreenSpaceUI* Instance();
  void Awake() override;
};

}  // namespace Orv::Common
