#pragma once
#include "engine/core/World.h"

namespace Orv::Content {

// Registers the game's scenes and object templates with the world, and the data types.
void RegisterContent(Engine::World& world);
// Gives the world's input system the shipped configuration (content/data/input/InputConfiguration.json:
// actions, key, mouse and pad bindings, the six layout rule sets). False, with errors in the log,
// when it is missing or partly broken.
bool ConfigureInput(Engine::World& world);

}  // namespace Orv::Content
