#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace Orv::Common {

// A row that kept the selection while its panel was hidden shows as highlighted again when shown.
class SelectFocusedButton : public Engine::Component {
 public:
  SelectFocusedButton() { DoesNotStep(); }

  void OnEnable() override {
    auto* events = Engine::EventSystem::current();
    if (!events || events->currentSelectedGameObject() != &gameObject()) return;
    if (auto* button = GetComponent<Engine::Button>()) {
      button->Select();
      button->ShowSelectedState();
    }
  }
};

}  // namespace Orv::Common
