/*
 * Ends an animator's object on state exit; the deactivate flag chooses between switching it off
 * and destroying it.
 */
#include "framework/behaviours/DestroyAfterAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Orv::Common {

void DestroyAfterAnimation::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  if (deactivate) animator.gameObject().SetActive(false);
  else Engine::Destroy(&animator.gameObject());
}

}  // namespace Orv::Common
