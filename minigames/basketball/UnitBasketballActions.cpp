/*
 * Drives the thrower's poses as two graph states, one with a ball and one idle. Both look up their
 * components in OnInit and set an animator trigger on entry; the idle state also watches for a
 * grab and reports it as an event.
 */
#include "minigames/basketball/UnitBasketballActions.h"

#include "engine/core/GameObject.h"

namespace Orv::Basketball {

void UnitBasketballBallAction::OnInit() {
  animator = owner().GetComponent<Engine::Animator>();
  handler = owner().GetComponent<UnitBasketballHandler>();
}

void UnitBasketballBallAction::OnEnter() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger("IdleBall");
  exiting = false;
}

void UnitBasketballIdleAction::OnInit() {
  animator = owner().GetComponent<Engine::Animator>();
  handler = owner().GetComponent<UnitBasketballHandler>();
}

void UnitBasketballIdleAction::OnEnter() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger("Idle");
}

void UnitBasketballIdleAction::OnUpdate() {
  // A delay of 3 skips two updates and acts on the third. A grab made meanwhile stays in the flag
  // until then.
  if (tempFrameDelay > 0) {
    --tempFrameDelay;
    if (tempFrameDelay > 0) return;
  }
  if (grabbed) {
    // Cleared before the event goes out, so one grab is reported once.
    grabbed = false;
    SendEvent(grabbedBall);
  } else if (Engine::Animator* a = animator.Get()) {
    a->SetTrigger("Idle");
  }
}

void RegisterBasketballTypes() {
  Engine::StateAction::RegisterType<UnitBasketballBallAction>("UnitBasketballBallAction");
  Engine::StateAction::RegisterType<UnitBasketballIdleAction>("UnitBasketballIdleAction");
}

}  // namespace Orv::Basketball
