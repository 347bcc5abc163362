#pragma once
#include <string>

namespace Orv::Rpg {

// What the world asks of parts built elsewhere or later. Each is a small interface its
// implementer inherits; callers find it themselves and treat a missing one as "nothing there".

// The party's record of unlocked world-map nodes and dungeon floors, a sibling component of the
// party (found with GetComponent on the party's object).
class IMapUnlocks {
 public:
  virtual ~IMapUnlocks() = default;
  // Unlocks a world-map node, marked as new; an empty name or a node already unlocked is ignored.
  virtual void UnlockMap(const std::string& mapName) = 0;
  // Whether the dungeon floor (a scene name such as "EvilCave_3") is unlocked.
  virtual bool IsDunUnlocked(const std::string& floorName) const = 0;
};

// The timed notification popup of the interface (found in the loaded scenes).
class INotificationPopup {
 public:
  virtual ~INotificationPopup() = default;
  // Shows `message` and closes it `duration` seconds later; confirm does not close it.
  virtual void SetNotification(const std::string& message, float duration) = 0;

  // Shows `message` on the popup of the loaded scenes, when there is one.
  static void Show(const std::string& message, float duration);
};

// A dungeon floor's generator, on the level root's object (found with GetComponent). The level
// root builds the floor with it when the level activates.
class IFloorGenerator {
 public:
  virtual ~IFloorGenerator() = default;
  // Builds the floor: maze, rooms and pieces. False when no floor could be built (the generator
  // logs why): the level then has no spawn point, so the level root sends the party to the world
  // map instead of placing it. An exception counts as false.
  virtual bool Generate() = 0;
};

// A floor's enemy troops, on the same object. They are placed only on a generated floor, over
// that floor's rooms (which they read from the generator).
class IEnemyTroops {
 public:
  virtual ~IEnemyTroops() = default;
  virtual void Generate(IFloorGenerator& floor) = 0;
};

}  // namespace Orv::Rpg
