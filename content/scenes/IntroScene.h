#pragma once
#include "engine/core/World.h"

namespace Orv::Content {

// The picture-story scenes, each a story told over full-screen frames, one per line, while the
// level root holds the party at "DefaultSpawn":
// - "Intro", the start of a new game ("Intro_Story"), after which the party goes to the town;
// - "End" and "SecretEnd", the two endings ("End_Story", "SecretEnd_Story"), after which the
//   game goes back to its title.
void RegisterStoryScenes(Engine::World& world);

}  // namespace Orv::Content
