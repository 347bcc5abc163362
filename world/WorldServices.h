#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Orv::Rpg {

class Inventory;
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

// The shop's main menu (ShopUI). The menu stack's OnDialogClosed tells when the player leaves it.
class IShopMenu {
 public:
  virtual ~IShopMenu() = default;
  // Opens the shop on this stock.
  virtual void CallMenu(Inventory& stock) = 0;
};

// The world's calls to the libraries above it.
class WorldServices {
 public:
  static INotificationPopup* Popup();
  static IShopMenu* Shop();
  // Shows the slot (or message) and calls `then` once, at the popup's next close; the returned
  // connection holds that listener. Without a popup `then` runs at once and nothing is held.
  [[nodiscard]] static Engine::Connection ShowThen(const InventorySlot& slot, std::function<void()> then);
  [[nodiscard]] static Engine::Connection ShowThen(const std::string& message, std::function<void()> then);
  // Shows a message closed by confirm, and waits for nothing.
  static void Show(const std::string& message);
  // Shows a message for `duration` seconds, and waits for nothing.
  static void Show(const std::string& message, float duration);
};

}  // namespace Orv::Rpg
