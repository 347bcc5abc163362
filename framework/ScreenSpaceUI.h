#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace Orv::Common {

// The screen-space interface root: one per run, kept across scene loads.
class ScreenSpaceUI : public Engine::Component {
 public:
  Engine::Handle<Engine::GameObject> loadingSpinner;

  ScreenSpaceUI() { DoesNotStep(); }
  static ScreenSpaceUI* Instance() { return m_Instance.Get(); }
  void Awake() override;

 private:
  static inline Engine::Handle<ScreenSpaceUI> m_Instance;
};

}  // namespace Orv::Common
