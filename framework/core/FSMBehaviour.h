#pragma once
#include "engine/animation/Animator.h"

namespace Orv::Common {

// Base of animator state hooks that only need three steps: Enter when the animator enters the
// hooked state, Step on each of its updates there, Exit when it leaves, and Exit too when the
// animator is disabled while the state is active. Register a subclass with
// Engine::AnimatorStateHook::Register<T>(name) and name it in the controller's state.
class FSMBehaviour : public Engine::AnimatorStateHook {
 public:
  // The animator last passed in by an enter or exit.
  Engine::Animator* animator() const { return m_Animator.Get(); }

  void OnStateEnter(Engine::Animator& a, const Engine::AnimatorStateInfo&, int) final {
    m_Animator = &a;
    Enter();
    _active = true;
  }
  void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&, int) final { Step(); }
  void OnStateExit(Engine::Animator& a, const Engine::AnimatorStateInfo&, int) final {
    m_Animator = &a;
    _active = false;
    Exit();
  }
  // Leaves `_active` set: the state was interrupted, not left.
  void OnDisable(Engine::Animator&) final {
    if (_active) Exit();
  }

 protected:
  virtual void Enter() {}
  virtual void Exit() {}
  virtual void Step() {}

  bool _active = false;

 private:
  Engine::Handle<Engine::Animator> m_Animator;
};

}  // namespace Orv::Common
