#pragma once
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Orv::Content {

// The template of this build's flavour controller, which the API controller spawns.
inline constexpr const char* kAndroidController = "AndroidController";

// The scene that stays loaded while level scenes come and go: every controller of the game, the
// party with its heroes, the cameras and the interface. The parts kept for the whole run are
// built again on every reload and their copies remove themselves.
void BuildMainScene(Engine::Scene& scene);
// The templates the main scene spawns.
void RegisterMainSceneParts(Engine::World& world);

}  // namespace Orv::Content
