#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Object.h"

namespace Orv::Common {

// Hides its image (the object stays active) when the animation event "AnimationFinished" fires.
class DisableAfterAnimation : public Engine::Component {
 public:
  Engine::Handle<Engine::Image> image;

  DisableAfterAnimation() { DoesNotStep(); }
  void Awake() override {
    image = GetComponent<Engine::Image>();
    RegisterMessage("AnimationFinished", [this] { AnimationFinished(); });
  }
  void AnimationFinished() {
    if (auto* img = image.Get()) img->SetEnabled(false);
  }
};

}  // namespace Orv::Common
