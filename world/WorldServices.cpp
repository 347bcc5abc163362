#include "world/WorldServices.h"

#include "engine/core/World.h"

namespace Orv::Rpg {

void INotificationPopup::Show(const std::string& message, float duration) {
  if (!Engine::World::HasCurrent()) return;
  if (auto* popup = Engine::FindObjectOfType<INotificationPopup>()) popup->SetNotification(message, duration);
}

}  // namespace Orv::Rpg
