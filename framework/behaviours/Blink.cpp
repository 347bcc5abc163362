/*
 * Fires the "Blink" trigger from a countdown that starts at random on state entry and loses each
 * frame's time.
 */
#include "framework/behaviours/Blink.h"

#include "engine/core/World.h"
#include "framework/core/Tools.h"

namespace Orv::Common {

void Blink::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
  wait = Tools::Random(minWait, maxWait);
}

void Blink::OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  wait -= Engine::Time::deltaTime();
  if (wait <= 0.0f) {
    animator.SetTrigger("Blink");
    // Overshoot is dropped, so later gaps last maxWait rounded up to a frame.
    wait = maxWait;
  }
}

}  // namespace Orv::Common
