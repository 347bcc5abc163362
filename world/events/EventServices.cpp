#include "world/events/EventServices.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/Tags.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"

namespace Orv::Rpg {

IFieldNotification* IFieldNotification::Find() {
  if (!Engine::World::HasCurrent()) return nullptr;
  return Engine::FindObjectOfType<IFieldNotification>();
}

namespace {

template <class Message>
Engine::Connection ShowAndWait(const Message& message, std::function<void()> then) {
  IFieldNotification* popup = IFieldNotification::Find();
  if (!popup) {
    if (then) then();
    return {};
  }
  popup->SetNotification(message);
  // Heard once: a popup that `then` opens again is not taken for this one's close.
  auto heard = std::make_shared<bool>(false);
  return popup->AddClosedListener([heard, then = std::move(then)] {
    if (std::exchange(*heard, true)) return;
    if (then) then();
  });
}

}  // namespace

Engine::Connection IFieldNotification::ShowThen(const InventorySlot& slot, std::function<void()> then) {
  return ShowAndWait(slot, std::move(then));
}

Engine::Connection IFieldNotification::ShowThen(const std::string& message, std::function<void()> then) {
  return ShowAndWait(message, std::move(then));
}

void IFieldNotification::Show(const std::string& message) {
  if (IFieldNotification* popup = Find()) popup->SetNotification(message);
}

IBestiaryRecord* IBestiaryRecord::OfParty() {
  PlayerParty* party = RpgController::PlayerParty();
  return party ? party->gameObject().GetComponent<IBestiaryRecord>() : nullptr;
}

IFloorTroops* IFloorTroops::OfLevel() {
  if (!Engine::World::HasCurrent()) return nullptr;
  Engine::GameObject* root = Engine::World::Current().FindWithTag(Common::Tags::rootLevel);
  return root ? root->GetComponent<IFloorTroops>() : nullptr;
}

}  // namespace Orv::Rpg
