#pragma once
#include "engine/core/Scene.h"

namespace Orv::Content {

// "BattleTest": a developer's arena to fight battles in the window (`vellora --scene BattleTest`):
// the running game with the party the data starts with, an arena under a fixed camera, the
// interface with the battle screens, and one gang of the first floor's enemies after another.
// The heroes' turns are the player's. A lost battle starts the scene over.
void BuildBattleTestScene(Engine::Scene& scene);

}  // namespace Orv::Content
