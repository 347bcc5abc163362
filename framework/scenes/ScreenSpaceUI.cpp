#include "framework/scenes/ScreenSpaceUI.h"

#include "engine/core/World.h"

namespace Orv::Common {

void ScreenSpaceUI::Awake() {
  if (m_Instance && m_Instance.Get() != this) {
    Engine::Destroy(&gameObject());
    return;
  }
  m_Instance = this;
  Engine::World::Current().DontDestroyOnLoad(gameObject());
}

}  // namespace Orv::Common
