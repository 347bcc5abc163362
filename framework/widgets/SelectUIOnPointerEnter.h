#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace Orv::Common {

// Scene data puts this on rows that the pointer must not highlight by hovering: it takes its
// selectable and leaves the selection alone on pointer enter.
class SelectUIOnPointerEnter : public Engine::Component, public Engine::IPointerEnterHandler {
 public:
  SelectUIOnPointerEnter() { DoesNotStep(); }
  Engine::Handle<Engine::Selectable> selectable;

  void Awake() override { selectable = GetComponent<Engine::Selectable>(); }
  void OnPointerEnter(Engine::PointerEventData&) override {}
};

}  // namespace Orv::Common
