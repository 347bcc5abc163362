#pragma once
#include "engine/core/GameObject.h"

namespace Orv::Content {

// The shell's screens on the main scene's canvas: the field HUD, the save and load screens, the
// main menu and the settings screens. Build them before the question dialog, which goes over them.
void BuildShellInterface(Engine::GameObject& canvas);
// The title scene's own canvas with the title menu, its side buttons and the credits.
void BuildTitleInterface();

}  // namespace Orv::Content
