#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Orv::Rpg {

// What field interactions ask of other parts of the world library.

// A dungeon floor's troops (DungeonTroops), on the object tagged "RootLevel".
class IFloorTroops {
 public:
  virtual ~IFloorTroops() = default;
  // The floor's enemy objects as placed; empty until the troops are generated.
  virtual std::vector<Engine::GameObject*> FloorEnemies() const = 0;

  // The troops on the active "RootLevel" object; nullptr when the level has none.
  static IFloorTroops* OfLevel();
};

// A generated room (RoomSection) among a chest's parents: the room's cell names the room
// uniquely and alike on every build of the same floor.
class IRoomKey {
 public:
  virtual ~IRoomKey() = default;
  // A text naming the room within its floor, such as "3_4" for the cell at x 3, y 4.
  virtual std::string RoomKey() const = 0;
};

}  // namespace Orv::Rpg
