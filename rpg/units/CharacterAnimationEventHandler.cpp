/*
 * Binds each Canim method to a message of the same name, so that an animation event sent by name
 * ends in the matching Event's listeners.
 */
#include "rpg/units/CharacterAnimationEventHandler.h"

namespace Orv::Rpg {

void CharacterAnimationEventHandler::Awake() {
  RegisterMessage("CanimCast", [this] { CanimCast(); });
  RegisterMessage("CanimFinish", [this] { CanimFinish(); });
  RegisterMessage("CanimTrailStart", [this] { CanimTrailStart(); });
  RegisterMessage("CanimTrailEnd", [this] { CanimTrailEnd(); });
  RegisterMessage("CanimMSpinStart", [this] { CanimMSpinStart(); });
  RegisterMessage("CanimMSpinEnd", [this] { CanimMSpinEnd(); });
}

}  // namespace Orv::Rpg
