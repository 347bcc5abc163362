#pragma once
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"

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
