/*
 * Shows banner texts by filling the labels, then handing a trigger to Play, which switches the
 * banner on and schedules Deactivate after kShowSeconds. Labels and animator are optional: a
 * missing label is skipped, a missing animator ends in a warning.
 */
#include "world/cutscene/NotificationTitleUI.h"

#include "engine/core/Log.h"

namespace Orv::Cutscene {

namespace {
void SetText(const Engine::Handle<Engine::Label>& label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

void NotificationTitleUI::Awake() {
  SetText(titleText, "");
  SetText(subtitleText, "");
  SetText(notificationText, "");
}

// Leaves the title and subtitle labels with their last text, just as SetTitle leaves this one.
void NotificationTitleUI::SetNotification(const std::string& msg) {
  SetText(notificationText, msg);
  Play(kNotificationPlay);
}

void NotificationTitleUI::SetTitle(const std::string& title, const std::string& subtitle) {
  SetText(titleText, title);
  SetText(subtitleText, subtitle);
  Play(kTitlePlay);
}

void NotificationTitleUI::Play(const char* trigger) {
  if (!animator) {
    Engine::Log::Warning("NotificationTitleUI on '" + gameObject().name() + "' has no banner animator");
    return;
  }
  // Has to come before the trigger, since an earlier Deactivate leaves the banner's object off.
  animator->gameObject().SetActive(true);
  animator->SetTrigger(trigger);
  Invoke(kDeactivate, kShowSeconds, [this] { Deactivate(); });
}

void NotificationTitleUI::Deactivate() {
  if (animator) animator->gameObject().SetActive(false);
}

}  // namespace Orv::Cutscene
