#pragma once
#include "engine/core/Component.h"

namespace Orv::Rpg {

// Base of the conditions placed on scene objects: each kind answers one question about the
// world state. Most kinds are valid when their test gives `value`.
class Condition : public Engine::Component {
 public:
  bool value = false;

  Condition() { DoesNotStep(); }
  virtual bool IsValid() { return false; }
};

}  // namespace Orv::Rpg
