#pragma once
#include "engine/animation/Animator.h"

namespace Orv::Common {

// On an idle state: sets the trigger "Blink" after a random wait, then every `maxWait` seconds.
class Blink : public Engine::AnimatorStateHook {
 public:
  float minWait = 2.0f;
  float maxWait = 6.0f;
  float wait = 0.0f;
  void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override;
  void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) override;
};

}  // namespace Orv::Common
