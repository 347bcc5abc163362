/*
 * Runs one popup that is reused for each notification. A setter goes through Open, which cancels
 * the pending timer, counts the notification and shows the panel, and then writes the texts and
 * picks how the popup closes. Closing, by press or by timer, ends in Deactivate, which tells the
 * listeners before it hides the panel.
 */
#include "menus/common/NotificationUI.h"

#include "engine/core/World.h"
#include "framework/input/OrvInput.h"
#include "framework/text/LocStrings.h"
#include "menus/common/Widgets.h"
#include "rpg/items/InventorySlot.h"

namespace Orv::Rpg {

using Common::OrvInput;
using Common::OrvInputAction;

void NotificationUI::Awake() { Widgets::SetText(mainText, std::string()); }

// The registration is held in a member because resetting it in OnDisable is what withdraws the
// popup again.
void NotificationUI::OnEnable() { m_provided = Common::Services::Of(world()).Provide<INotificationPopup>(*this); }

void NotificationUI::OnDisable() { m_provided.Reset(); }

void NotificationUI::Update() {
  if (!isEnabled || isDuration || world().FrameCount() == m_openedFrame) return;
  if (OrvInput::GetButtonDown(OrvInputAction::UISUBMIT) || OrvInput::GetButtonDown(OrvInputAction::MUISUBMIT))
    Deactivate();
}

void NotificationUI::Open() {
  CancelInvoke(kDeactivate);
  isEnabled = true;
  ++m_shown;
  m_openedFrame = world().FrameCount();
  if (auto* panel = uIController.Get()) panel->Show();
}

void NotificationUI::SetNotification(const InventorySlot& slot) {
  Open();
  Widgets::SetText(mainText, slot.GetDisplayString());
  Widgets::SetShown(statusText, true);
  Widgets::SetText(statusText, Common::LocStrings::Received().Value());
  const std::string info = slot.GetInfo1(MenuItemType::field);
  Widgets::SetShown(infoText, !info.empty());
  Widgets::SetText(infoText, info);
  isDuration = false;
}

void NotificationUI::SetNotification(const std::string& msg) {
  SetMessage(msg);
  isDuration = false;
}

void NotificationUI::SetNotification(const std::string& msg, float duration) {
  SetMessage(msg);
  // SetMessage leaves this flag alone, so each caller must set it, or the closing mode of the
  // previous notification would carry over.
  isDuration = true;
  Invoke(kDeactivate, duration, [this] { Deactivate(); });
}

void NotificationUI::SetMessage(const std::string& msg) {
  Open();
  Widgets::SetShown(statusText, false);
  Widgets::SetText(mainText, msg);
  Widgets::SetShown(infoText, false);
}

void NotificationUI::Deactivate() {
  if (!isEnabled) return;
  CancelInvoke(kDeactivate);
  // The count is taken before the listeners run. If it is 4 and a listener sets a new
  // notification, Open makes it 5, the values differ, and the panel is not hidden.
  const uint64_t closing = m_shown;
  OnDialogClosed.Invoke();
  // A listener that opened the next notification keeps the popup up for it.
  if (m_shown != closing) return;
  isEnabled = false;
  if (auto* panel = uIController.Get()) panel->Hide();
}

Engine::Connection NotificationUI::AddClosedListener(std::function<void()> onClosed) {
  return OnDialogClosed.Add(std::move(onClosed));
}

}  // namespace Orv::Rpg
