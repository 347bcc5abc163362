#pragma once
#include "engine/core/Scene.h"

namespace Orv::Content {

// "Intro": the start of a new game, a picture story ("Intro_Story") told over full-screen
// frames, one per line, after which the party goes to the town. The level root holds the
// party at "DefaultSpawn" while the story runs.
void BuildIntroScene(Engine::Scene& scene);

}  // namespace Orv::Content
