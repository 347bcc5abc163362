#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Orv::Rpg {

class InventorySlot;
class UnitStats;

// What field interactions ask of parts built elsewhere. Each is a small interface its
// implementer inherits; the static helpers below find it and treat a missing one as "nothing
// there", so an interaction never waits for a popup that does not exist.

// The interface's notification popup (NotificationUI), found in the loaded scenes. Its closes,
// by confirm or by timer, are announced through the listener added with AddClosedListener.
class IFieldNotification {
 public:
  virtual ~IFieldNotification() = default;
  // A received item: "Received", the slot's name and its short info; closed by confirm.
  virtual void SetNotification(const InventorySlot& slot) = 0;
  // A message closed by confirm.
  virtual void SetNotification(const std::string& message) = 0;
  // Heard at every close of the popup while the connection is held.
  [[nodiscard]] virtual Engine::Connection AddClosedListener(std::function<void()> onClosed) = 0;

  static IFieldNotification* Find();
  // Shows the slot (or message) and calls `then` once, at the popup's next close; the returned
  // connection holds that listener. Without a popup `then` runs at once and nothing is held.
  [[nodiscard]] static Engine::Connection ShowThen(const InventorySlot& slot, std::function<void()> then);
  [[nodiscard]] static Engine::Connection ShowThen(const std::string& message, std::function<void()> then);
  // Shows a message and waits for nothing.
  static void Show(const std::string& message);
};

// The party's kill record (Bestiary), a sibling component of the party.
class IBestiaryRecord {
 public:
  virtual ~IBestiaryRecord() = default;
  // Kills of the enemy recorded so far; 0 when it has no entry.
  virtual int32_t GetMonsterKills(const std::string& enemyId) const = 0;

  // The running party's record; nullptr without a party or a record.
  static IBestiaryRecord* OfParty();
};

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
