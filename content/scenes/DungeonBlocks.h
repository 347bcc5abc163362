#pragma once
#include "engine/core/World.h"

namespace Orv::Content {

// Registers the room pieces of the dungeon floors ("Cave_Room1", "Tower_CoverDoor", ...) as
// templates. Every piece is one 24 x 24 cell, centred on its root and facing north: a floor, a
// wall along each side that is closed at yaw 0, a trigger over the room and the room section on
// its root. Covers hold the wall, door or opening of a cell's south side; blanks are solid rock.
void RegisterDungeonBlocks(Engine::World& world);

}  // namespace Orv::Content
