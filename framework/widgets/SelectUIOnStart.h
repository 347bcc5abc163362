#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/GameObject.h"

namespace Orv::Common {

// Highlights a chosen element whenever this panel is shown.
class SelectUIOnStart : public Engine::Component {
 public:
  SelectUIOnStart() { DoesNotStep(); }
  Engine::Handle<Engine::GameObject> selectFirst;

  void OnEnable() override {
    if (auto* events = Engine::EventSystem::current()) events->SetSelectedGameObject(selectFirst.Get());
  }
};

}  // namespace Orv::Common
