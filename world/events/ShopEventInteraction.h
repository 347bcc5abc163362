#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/script/StateAction.h"
#include "rpg/items/Inventory.h"
#include "world/events/EventInteraction.h"

namespace Orv::Rpg {

// A shopkeeper: the interact button opens the shop on the sibling stock, the hero held in the
// event until the player leaves the shop. Without a shop to open the run ends at once.
class ShopEventInteraction : public EventInteraction {
 public:
  Engine::Handle<Inventory> inventory;
  Engine::Handle<Engine::AudioSource> audioSource;  // kept for the shopkeeper's voice

  ShopEventInteraction() { eventType = EventInteractionType::ButtonPress; }
  void InitOnCreate() override;
  void RunInteraction() override;
  void FinishInteraction() override;
  std::string EventInteractionPrompt() const override;

 private:
  Engine::Connection m_closed;
};

// Opens the shop on `shopInventory` (the graph owner's inventory when unset) and finishes once
// the player leaves it, or at once when there is no shop or stock.
class ShowShopAction : public Engine::StateAction {
 public:
  Engine::Handle<Inventory> shopInventory;
  ORV_ACTION_FIELDS()
  void OnInit() override;
  void OnEnter() override;

 private:
  // Made at each entry: actions are copied for every graph that runs them.
  std::shared_ptr<Engine::Connection> m_closed;
};

// Opens the shop on `stock` and calls `finish` once when the player leaves it (the menu stack
// closes), through `listener`; at once when there is no stock, shop or menu stack.
void OpenShopThen(Inventory* stock, std::function<void()> finish, Engine::Connection& listener);

}  // namespace Orv::Rpg
