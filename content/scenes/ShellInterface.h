#pragma once
#include "engine/core/GameObject.h"

namespace Orv::Vellora {
class MapMenuUI;
class TownMenuUI;
}  // namespace Orv::Vellora

namespace Orv::Content {

// The minimap's render textures: the field HUD shows them, the main scene's overhead camera
// draws into them.
constexpr const char* kMinimapSmall = "MinimapSmall";
constexpr const char* kMinimapLarge = "MinimapLarge";

// The shell's screens on the main scene's canvas: the field HUD, the party hub and its screens,
// the save and load screens, the main menu and the settings screens. Build them after the battle
// interface (its strip goes under the party screens) and before the question dialog, which goes
// over them.
void BuildShellInterface(Engine::GameObject& canvas);
// The title scene's own canvas with the title menu, its side buttons and the credits.
void BuildTitleInterface();
// The town scene's canvas, under the main one: the town menu, the inn and the two stub screens,
// kept up by the town's controller. The caller hands it the town's shops.
Vellora::TownMenuUI& BuildTownInterface();
// The world map's canvas, under the main one: the map menu, the floor menu and the map's
// controller. The caller hands it the node markers and the camera's target.
Vellora::MapMenuUI& BuildMapInterface();

}  // namespace Orv::Content
