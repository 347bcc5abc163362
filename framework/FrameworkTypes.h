#pragma once

namespace Orv::Common {

// Makes the framework's graph actions and animator state hooks available to data files by
// their class names ("TimerAction", "Blink", ...). Call once at start-up, before data loads.
void RegisterFrameworkTypes();

}  // namespace Orv::Common
