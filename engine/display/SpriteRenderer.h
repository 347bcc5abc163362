#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

// A sprite in the scene, as state: which sprite (by id, empty for none) and its tint.
class SpriteRenderer : public Component {
 public:
  SpriteRenderer() { DoesNotStep(); }
  std::string sprite;
  Vector4 color{1.0f};
};

}  // namespace Orv::Engine
