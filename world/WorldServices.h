#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Orv::Rpg {

class InventorySlot;

// What the world asks of the libraries above it. The implementer provides itself in the registry
// (Common::Services) while it is enabled; every call through WorldServices is skipped while
// nobody provides it, so an interaction never waits for a popup that does not exist.

// The interface's notification popup (NotificationUI). Its closes, by confirm or by timer, are
// announced through the listener added with AddClosedListener.
class INotificationPopup {
 public:
  virtual ~INotificationPopup() = default;
  // A received item: "Received", the slot's name and its short info; closed by confirm.
  virtual void SetNotification(const InventorySlot& slot) = 0;
  // A message closed by confirm.
  virtual void SetNotification(const std::string& message) = 0;
  // Shows `message` and closes it `duration` seconds later; confirm does not close it.
  virtual void SetNotification(const std::string& message, float duration) = 0;
  // Heard at every close of the popup while the connection is held.
  [[nodiscard]] virtual Engine::Connection AddClosedListener(std::function<void()> onClosed) = 0;
};

// The world's calls to the libraries above it.
class WorldServices {
 public:
  static INotificationPopup* Popup();
  // Shows the slot (or message) and calls `then` once, at the popup's next close; the returned
  // connection holds that listener. Without a popup `then` runs at once and nothing is held.
  [[nodiscard]] static Engine::Connection ShowThen(const InventorySlot& slot, std::function<void()> then);
  [[nodiscard]] static Engine::Connection ShowThen(const std::string& message, std::function<void()> then);
  // Shows a message closed by confirm, and waits for nothing.
  static void Show(const std::string& message);
  // Shows a message for `duration` seconds, and waits for nothing.
  static void Show(const std::string& message, float duration);
};

// ---- Between parts of the world library ----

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
