#pragma once
#include <string>

#include "framework/services/ObjectPooler.h"
#include "framework/core/SingletonUI.h"

namespace Orv::Common {

// A column of one-line notifications made from a pooled template.
class NotificationQueueUI : public SingletonUI<NotificationQueueUI> {
 public:
  NotificationQueueUI() { DoesNotStep(); }
  // Template name of a notification line; it carries a label.
  std::string notificationTemplate;
  ObjectPooler notificationPool;

  void AddNotification(const std::string& message);
};

}  // namespace Orv::Common
