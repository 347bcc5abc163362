#pragma once
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Object.h"
#include "framework/core/SingletonUI.h"

namespace Orv::Common {

// The full-screen fade that hides scene changes. Its animator has the states "Normal" (screen
// visible) and "Dark" (covered) and the triggers "FadeIn" and "FadeOut" between them.
class ScreenFader : public SingletonUI<ScreenFader> {
 public:
  Engine::Handle<Engine::Image> image;
  Engine::Handle<Engine::Animator> animator;

  ScreenFader() { DoesNotStep(); }
  void Awake() override;

  // Both return at once; callers that must act behind a covered screen wait themselves.
  void FadeIn();
  void FadeOut();

 private:
  void Fade(const char* restingState, const char* trigger);
};

}  // namespace Orv::Common
