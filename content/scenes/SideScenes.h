#pragma once
#include "engine/core/World.h"

namespace Orv::Content {

// The pastimes off the main road:
// - "River_1" and "Fishing": a riverbank with a fishing spot, set up from the "FishingWaters" of
//   the scene's name, a chest with the rod by the water and an exit to the world map (the river
//   is reached by the town's path, the pond as an exploring area of the map);
// - "Arcade": the town's arcade room with the basketball throw (the party's interact action at
//   the throw line starts it, cancel leaves it) and the shooter's cabinet, which takes the party
//   into "QorGame" and back to the spawn "Qor"; its door leads back to the town.
void RegisterSideScenes(Engine::World& world);

}  // namespace Orv::Content
