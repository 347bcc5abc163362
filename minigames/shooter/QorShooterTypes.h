#pragma once

namespace Orv::Qor {

// Makes the shooter's state-graph actions ("QorCallAction", "QorWaitFlagAction") known to data files.
void RegisterShooterTypes();

}  // namespace Orv::Qor
