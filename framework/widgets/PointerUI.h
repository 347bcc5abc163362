#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Orv::Common {

// Moves a cursor graphic onto the highlighted interface element, and hides it when there is none.
class PointerUI : public Engine::Component {
 public:
  Engine::Handle<Engine::GameObject> pointer;

  void Update() override;
  void Hide() {
    if (pointer) pointer->SetActive(false);
  }
};

}  // namespace Orv::Common
