#pragma once
#include "engine/core/World.h"

namespace Orv::Content {

// The arcade shooter's own scene (the title menu, the play field with the ship, the HUD and the
// pause screen) and its level scenes "QorLevel1".."QorLevel3", built from the data of
// content/data/shooter/; the templates of its shots, effects, pick-ups and enemy kinds come with
// them.
inline constexpr const char* kShooterScene = "QorGame";
void RegisterShooterScenes(Engine::World& world);

}  // namespace Orv::Content
