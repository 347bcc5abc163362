/*
 * Removes the animator's object when the hooked state is left, by deactivating or destroying it as
 * `deactivate` selects.
 */
#include "framework/DestroyAfterAnimation.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Orv::Common {

void DestroyAfterAnimation::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  if (deactivate) animator.gameObject().SetActive(false);
  else Engine::Destroy(&animator.gameObject());
}

}  // namespace Orv::Common
