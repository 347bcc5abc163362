#pragma once
#include "engine/animation/Animator.h"

namespace Orv::Common {

// On a state with variants: sets the integer "RandomIndex" to one of 0 .. NumAnimation - 1.
class RandomAnimation : public Engine::AnimatorStateHook {
 public:
  int NumAnimation = 0;
  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) override;
};

}  // namespace Orv::Common
