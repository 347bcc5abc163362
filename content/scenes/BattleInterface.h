#pragma once
#include "engine/core/GameObject.h"

namespace Orv::Content {

// The screens of the interface canvas that the menus and battles share, and the battle's own: the
// menu stack, the information strip, the notification popup, the hero and enemy HUDs, the
// stamina gauge, the command screens and the victory and defeat screens, linked where the battle
// finds them. The list rows are registered with the content (MenuParts::RegisterRows).
void BuildBattleInterface(Engine::GameObject& canvas);

}  // namespace Orv::Content
