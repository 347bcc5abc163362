#pragma once
#include "engine/core/Log.h"
#include "engine/script/StateAction.h"
#include "framework/scenes/ScreenFader.h"

namespace Orv::Common {

// Fades the screen in or out from a graph and finishes at once, without waiting for the fade.
class ScreenFadeAction : public Engine::StateAction {
 public:
  bool fadeIn = false;

  template <class V>
  void Fields(V& v) {
    v("fadeIn", fadeIn);
  }
  ORV_ACTION_FIELDS()

  void OnEnter() override {
    if (auto* fader = ScreenFader::Instance()) fadeIn ? fader->FadeIn() : fader->FadeOut();
    else Engine::Log::Error("ScreenFadeAction: there is no screen fader");
    Finish();
  }
};

}  // namespace Orv::Common
