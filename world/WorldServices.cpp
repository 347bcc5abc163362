/*
 * Gives world code access to the popup and shop services and shows notifications through the
 * popup. Services are looked up on each call and may be absent: Show then does nothing, while
 * ShowThen runs its follow-up at once so that the caller's sequence still goes on.
 */
#include "world/WorldServices.h"

#include <memory>
#include <utility>

#include "framework/core/Services.h"

namespace Orv::Rpg {

INotificationPopup* WorldServices::Popup() { return Common::Services::Find<INotificationPopup>(); }
IShopMenu* WorldServices::Shop() { return Common::Services::Find<IShopMenu>(); }

namespace {

// A template so that item slots and text share one path, with SetNotification's overload picked by
// the message type. Without a popup the returned connection is empty.
template <class Message>
Engine::Connection ShowAndWait(const Message& message, std::function<void()> then) {
  INotificationPopup* popup = WorldServices::Popup();
  if (!popup) {
    if (then) then();
    return {};
  }
  popup->SetNotification(message);
  // Heard once: a popup that `then` opens again is not taken for this one's close.
  auto heard = std::make_shared<bool>(false);
  return popup->AddClosedListener([heard, then = std::move(then)] {
    // The flag is set before `then` runs, so a close that happens inside `then` is already
    // ignored. It is held by shared pointer so that copies of the listener share it.
    if (std::exchange(*heard, true)) return;
    if (then) then();
  });
}

}  // namespace

Engine::Connection WorldServices::ShowThen(const InventorySlot& slot, std::function<void()> then) {
  return ShowAndWait(slot, std::move(then));
}

Engine::Connection WorldServices::ShowThen(const std::string& message, std::function<void()> then) {
  return ShowAndWait(message, std::move(then));
}

void WorldServices::Show(const std::string& message) {
  if (INotificationPopup* popup = Popup()) popup->SetNotification(message);
}

void WorldServices::Show(const std::string& message, float duration) {
  if (INotificationPopup* popup = Popup()) popup->SetNotification(message, duration);
}

}  // namespace Orv::Rpg
