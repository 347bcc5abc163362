/*
 * Opens the shop menu on an inventory and tells the caller once when the player leaves it. A
 * shopkeeper interaction and a graph action share one function for this: each passes its own
 * finish callback and a connection it owns, through which the close of the menu stack is heard. If
 * the shop cannot open, the callback runs before the function returns.
 */
#include "world/events/ShopEventInteraction.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/LocStrings.h"
#include "world/WorldServices.h"

namespace Orv::Rpg {

void OpenShopThen(Inventory* stock, std::function<void()> finish, Engine::Connection& listener) {
  auto* menus = Common::MultiMenuController::Instance();
  IShopMenu* shop = WorldServices::Shop();
  if (!stock || !menus || !shop) {
    if (finish) finish();
    return;
  }
  shop->CallMenu(*stock);
  // Heard once: the shop's own run ends when its menu stack closes.
  auto heard = std::make_shared<bool>(false);
  listener = menus->OnDialogClosed.Add([heard, finish = std::move(finish)] {
    // The flag is set before the callback runs, so a second close, even one raised from inside
    // `finish`, does nothing.
    if (std::exchange(*heard, true)) return;
    if (finish) finish();
  });
}

void ShopEventInteraction::InitOnCreate() {
  if (!inventory) inventory = gameObject().GetComponent<Inventory>();
  if (!audioSource) audioSource = gameObject().GetComponent<Engine::AudioSource>();
}

void ShopEventInteraction::RunInteraction() {
  SetActorInEvent(eventStarter.Get(), true);
  FaceActor();
  OpenShopThen(inventory.Get(), [this] { Finish(); }, m_closed);
}

void ShopEventInteraction::FinishInteraction() {
  m_closed.Disconnect();
  SetActorInEvent(eventStarter.Get(), false);
}

std::string ShopEventInteraction::EventInteractionPrompt() const { return Common::LocStrings::BuySell().Value(); }

void ShowShopAction::OnInit() {
  if (!shopInventory) shopInventory = owner().GetComponent<Inventory>();
}

void ShowShopAction::OnEnter() {
  m_closed = std::make_shared<Engine::Connection>();
  OpenShopThen(shopInventory.Get(), [this] { Finish(); }, *m_closed);
}

}  // namespace Orv::Rpg
