#pragma once

namespace Orv::Rpg {

// Makes the world's data assets loadable by their type names ("DungeonData", ...). Call once at
// start-up, before data loads.
void RegisterWorldTypes();

}  // namespace Orv::Rpg
