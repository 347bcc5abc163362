#pragma once
#include "engine/core/World.h"

namespace Orv::Content {

// The "Title" level: a level root and no place for the party, so the heroes stay out of sight.
void RegisterRoadScenes(Engine::World& world);

}  // namespace Orv::Content
