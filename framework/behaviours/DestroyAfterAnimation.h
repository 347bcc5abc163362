#pragma once
#include "engine/animation/Animator.h"

namespace Orv::Common {

// On a last state: removes the animator's object when the state is left (destroyed, or only
// deactivated so that a pool can reuse it).
class DestroyAfterAnimation : public Engine::AnimatorStateHook {
 public:
  bool deactivate = false;
  void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) override;
};

class DeactivateAfterAnimation : public DestroyAfterAnimation {
 public:
  DeactivateAfterAnimation() { deactivate = true; }
};

}  // namespace Orv::Common
