#pragma once
#include "engine/core/Scene.h"

namespace Orv::Content {

// "Map": the world map, travelled by menu. A level root without spawn points (the heroes are put
// away while the map is up) that grants the chapters' destinations, a marker for every
// destination of the registry's map-node list, west to east in list order, the map menu and its
// floor menu on the map's canvas, and the map's own camera riding on the target the menu glides
// to the highlighted destination.
void BuildMapScene(Engine::Scene& scene);

}  // namespace Orv::Content
