#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Orv::Common {

// Switches other components with its object: to `enable` while active, the opposite while not.
class ToggleComponentOnEnable : public Engine::Component {
 public:
  std::vector<Engine::Handle<Engine::Component>> components;
  bool enable = false;

  ToggleComponentOnEnable() { DoesNotStep(); }
  void OnEnable() override { Set(enable); }
  void OnDisable() override { Set(!enable); }

 private:
  void Set(bool value) {
    for (auto& c : components)
      if (auto* comp = c.Get()) comp->SetEnabled(value);
  }
};

}  // namespace Orv::Common
