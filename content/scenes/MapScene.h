#pragma once
#include "engine/core/Scene.h"

namespace Orv::Content {

// "Map": the world map. A level root without spawn points (the heroes are put away while the
// map is up), a node for every destination of the registry's map-node list, in a chain west to
// east in list order, the walker standing on the party's destination, and the map's own camera
// riding on the walker's camera target.
void BuildMapScene(Engine::Scene& scene);

}  // namespace Orv::Content
