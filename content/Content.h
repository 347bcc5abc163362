#pragma once
#include "engine/core/World.h"

namespace Orv::Content {

// Registers the game's scenes and object templates with the world, and the data types.
void RegisterContent(Engine::World& world);

}  // namespace Orv::Content
