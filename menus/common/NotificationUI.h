#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "framework/core/SingletonUI.h"
#include "framework/menus/UIController.h"
#include "framework/core/Services.h"
#include "world/WorldServices.h"

namespace Orv::Rpg {

class InventorySlot;

// The popup that announces a received item or a message: closed by a submit press, or by its
// timer for a timed message. Every close raises OnDialogClosed once. A new notification, or a
// close, cancels the timer of the one before, so an old timer never closes a later popup; a
// listener of the close may set the next notification at once. While enabled it is the world's
// popup (INotificationPopup).
class NotificationUI : public Common::SingletonUI<NotificationUI>, public INotificationPopup {
 public:
  static constexpr const char* kDeactivate = "Deactivate";

  Engine::Handle<Common::UIController> uIController;
  Engine::Handle<Engine::Label> statusText;
  Engine::Handle<Engine::Label> mainText;
  Engine::Handle<Engine::Label> infoText;
  Engine::Event<NotificationUI> OnDialogClosed;
  bool isEnabled = false;   // the popup is up
  bool isDuration = false;  // it closes by its timer, not by confirm

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // "Received", the slot's name and its short info line (shown when not empty).
  void SetNotification(const InventorySlot& slot) override;
  void SetNotification(const std::string& msg) override;
  void SetNotification(const std::string& msg, float duration) override;
  void SetMessage(const std::string& msg);
  // Closes the popup; nothing while it is not up.
  void Deactivate();

  [[nodiscard]] Engine::Connection AddClosedListener(std::function<void()> onClosed) override;

 private:
  void Open();
  int64_t m_openedFrame = -1;  // a submit press of that frame is the one that led here
  uint64_t m_shown = 0;        // notifications set so far
  Common::Services::Registration m_provided;
};

}  // namespace Orv::Rpg
