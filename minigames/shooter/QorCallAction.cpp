/*
 * Lets a state graph call named messages on an object's components, or wait for one of its bools.
 */
#include "minigames/shooter/QorCallAction.h"

#include "engine/core/GameObject.h"
#include "engine/script/StateGraph.h"

namespace Orv::Qor {

void QorCallAction::OnEnter() {
  Call();
  if (!everyFrame) Finish();
}

void QorCallAction::OnUpdate() {
  if (everyFrame) Call();
}

void QorCallAction::Call() {
  Engine::GameObject* go = Resolve(target);
  if (!go) return;
  bool heard = false;
  // Every component is offered the message, even after one has answered; the error is logged only
  // if none did.
  for (const auto& c : go->Components())
    if (!c->IsDestroying() && c->CallMessage(call)) heard = true;
  if (!heard) LogError("no component of '" + go->name() + "' answers '" + call + "'");
}

void QorWaitFlagAction::Check() {
  if (Get(flag) != value) return;
  if (event.empty()) Finish();
  else SendEvent(event);
}

}  // namespace Orv::Qor
