/*
 * Drives the fade animator by triggers, each skipped when the screen already rests in the state it
 * leads to.
 */
#include "framework/scenes/ScreenFader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Orv::Common {

void ScreenFader::Awake() {
  // The image may be left inactive in the scene; it is switched on here.
  if (auto* img = image.Get()) img->gameObject().SetActive(true);
  animator = GetComponent<Engine::Animator>();
}

void ScreenFader::FadeIn() { Fade("Normal", "FadeIn"); }
void ScreenFader::FadeOut() { Fade("Dark", "FadeOut"); }

void ScreenFader::Fade(const char* restingState, const char* trigger) {
  auto* anim = animator.Get();
  if (!anim) {
    Engine::Log::Error("ScreenFader on '" + gameObject().name() + "' has no animator; " + trigger + " is not shown");
    return;
  }
  // FadeIn during "Normal" does nothing; in any other state, a running fade included, the trigger
  // is set.
  if (!anim->GetCurrentAnimatorStateInfo(0).IsName(restingState)) anim->SetTrigger(trigger);
}

}  // namespace Orv::Common
