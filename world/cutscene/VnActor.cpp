/*
 * Turns an actor's move type into an animator trigger and fires it on each enable, so switching
 * the object off and on replays the move.
 */
#include "world/cutscene/VnActor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/HashIDs.h"

namespace Orv::Cutscene {

const char* TriggerOf(VnActorMoveType moveType) {
  using H = Common::HashIDs;
  switch (moveType) {
    case VnActorMoveType::In: return H::In;
    case VnActorMoveType::Out: return H::Out;
    case VnActorMoveType::SendBack: return H::BG;
    case VnActorMoveType::StartActing: return H::FG;
    case VnActorMoveType::KeepBack: return H::fBG;
    case VnActorMoveType::KeepActing: return H::fIn;
    case VnActorMoveType::OutBack: return H::OutBack;
  }
  // Reached only by a number outside the enum, such as 7 from data; OnEnable reads the empty
  // string as unknown.
  return "";
}

void VnActor::OnEnable() {
  const char* trigger = TriggerOf(moveType);
  // An animator assigned beforehand wins; the object is searched only when the handle is empty.
  if (!animator) animator = GetComponent<Engine::Animator>();
  if (!animator || !*trigger) {
    Engine::Log::Warning("VnActor on '" + gameObject().name() + "': " +
                         (!animator ? "no animator" : "move type " + std::to_string(static_cast<int>(moveType)) + " is unknown"));
    return;
  }
  animator->SetTrigger(trigger);
}

}  // namespace Orv::Cutscene
