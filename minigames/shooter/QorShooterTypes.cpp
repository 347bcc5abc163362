/*
 * Ties each action class to a string name in the StateAction registry; both names repeat the class
 * names.
 */
#include "minigames/shooter/QorShooterTypes.h"

#include "engine/script/StateAction.h"
#include "minigames/shooter/QorCallAction.h"

namespace Orv::Qor {

void RegisterShooterTypes() {
  Engine::StateAction::RegisterType<QorCallAction>("QorCallAction");
  Engine::StateAction::RegisterType<QorWaitFlagAction>("QorWaitFlagAction");
}

}  // namespace Orv::Qor
