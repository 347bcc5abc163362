#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

namespace Orv::Common {

// A panel animated by the triggers "On" and "Off".
class AnimatedUI : public Engine::Component {
 public:
  AnimatedUI() { DoesNotStep(); }
  void Awake() override { m_Animator = GetComponent<Engine::Animator>(); }
  void AnimateIn() {
    if (m_Animator) m_Animator->SetTrigger("On");
  }
  void AnimateOut() {
    if (m_Animator) m_Animator->SetTrigger("Off");
  }

 private:
  Engine::Handle<Engine::Animator> m_Animator;
};

}  // namespace Orv::Common
