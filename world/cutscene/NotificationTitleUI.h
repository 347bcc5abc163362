#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "framework/core/SingletonUI.h"

namespace Orv::Cutscene {

// The banner for quest names and title cards: a notification line or a title with a subtitle,
// played by the banner's animator and switched off a few seconds after each call.
class NotificationTitleUI : public Common::SingletonUI<NotificationTitleUI> {
 public:
  static constexpr float kShowSeconds = 4.0f;
  static constexpr const char* kDeactivate = "Deactivate";
  static constexpr const char* kNotificationPlay = "NotificationPlay";
  static constexpr const char* kTitlePlay = "TitlePlay";

  Engine::Handle<Engine::Animator> animator;  // its object is the banner
  Engine::Handle<Engine::Label> titleText;
  Engine::Handle<Engine::Label> subtitleText;
  Engine::Handle<Engine::Label> notificationText;

  NotificationTitleUI() { DoesNotStep(); }
  void Awake() override;

  // Each call schedules its own switch-off, so a second call within the time is cut short by
  // the first one's.
  void SetNotification(const std::string& msg);
  void SetTitle(const std::string& title, const std::string& subtitle);
  void Deactivate();

 private:
  void Play(const char* trigger);
};

}  // namespace Orv::Cutscene
