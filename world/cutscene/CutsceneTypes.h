#pragma once

namespace Orv::Cutscene {

// Makes the dialogue and cutscene data loadable by their type names ("Dialog", "DialogVoice")
// and the cutscene actions usable from graph files.
// Call once at start-up, before data loads.
void RegisterCutsceneTypes();

}  // namespace Orv::Cutscene
