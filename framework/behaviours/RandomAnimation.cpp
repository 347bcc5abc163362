/*
 * Draws a new random index at every state entry, so repeated entries can differ.
 */
#include "framework/behaviours/RandomAnimation.h"

#include "framework/core/Tools.h"

namespace Orv::Common {

void RandomAnimation::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  animator.SetInteger("RandomIndex", Tools::Random(0, NumAnimation));
}

}  // namespace Orv::Common
