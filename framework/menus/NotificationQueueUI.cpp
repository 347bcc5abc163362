/*
 * Fills a line from the pool, or a new one added to it when the pool gives none, then parents it
 * here; if none can be made, the message is dropped.
 */
#include "framework/menus/NotificationQueueUI.h"

#include "engine/ui/Graphic.h"

namespace Orv::Common {

void NotificationQueueUI::AddNotification(const std::string& message) {
  Engine::GameObject* line = notificationPool.GetPooledObject();
  if (!line) {
    line = Engine::GameObject::Instantiate(notificationTemplate);
    if (!line) return;
    notificationPool.Add(*line);
  }
  if (auto* label = line->GetComponentInChildren<Engine::Label>()) label->text = message;
  line->transform().SetParent(&transform(), false);
}

}  // namespace Orv::Common
