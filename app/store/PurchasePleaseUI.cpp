/*
 * Offers the two support products and a way back to play, and turns button presses into requests
 * to the run's SupportStore. The store is looked up anew at each use, so a press on a buy button
 * does nothing when none is registered. CallMenu is the way in and pushes the screen on the menu
 * stack, and each ShowMenu rebuilds the buttons with the prices of the moment. A purchase is not
 * answered by the press itself: Update polls the store, which calls ShowPurchased once the goods
 * are given.
 */
#include "app/store/PurchasePleaseUI.h"

#include <memory>
#include <string>

#include "app/store/SupportStore.h"
#include "framework/input/Command.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/LocStrings.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"

namespace Orv::Vellora {

namespace {

using Common::LocStrings;

// A null button is skipped, so the screen also works without one of them. Leaving the shortcut out
// passes nullopt, which is how ShowPurchased binds the continue button without a key.
void Bind(Common::OrvButton* button, const std::string& name, std::function<void()> action,
          Common::OptionalText shortcut = std::nullopt) {
  if (!button) return;
  button->SetupButton(std::make_shared<Common::GenericButtonCommand>(name, std::string(), std::move(action), nullptr,
                                                                     std::move(shortcut)));
}

// Empty when the service does not know the product; the label then carries no price.
std::string PriceOf(SupportStore& store, const char* id) {
  const PurchaseProduct* product = store.service().WithID(id);
  return product ? product->localizedPriceString : std::string();
}

}  // namespace

SupportStore* PurchasePleaseUI::Store() const { return Common::Services::Find<SupportStore>(); }

void PurchasePleaseUI::OnEnable() { m_provided = Common::Services::Of(world()).Provide<Rpg::ISupportStoreMenu>(*this); }

// Attach comes first, so that the store knows this screen before an answer can arrive. In a later
// scene the store may be running already, and InitializePurchasing then returns at once.
void PurchasePleaseUI::Start() {
  if (SupportStore* store = Store()) {
    store->Attach(*this);
    store->InitializePurchasing();
  }
}

void PurchasePleaseUI::Update() {
  if (SupportStore* store = Store()) store->Poll();
}

void PurchasePleaseUI::CallMenu() {
  SupportStore* store = Store();
  auto* menus = Common::MultiMenuController::Instance();
  // With the offline service IsInitialized stays false, so the player gets the box below.
  if (store && store->IsInitialized() && menus) {
    menus->NextMenu(*this, false);
    return;
  }
  // The platform store is named by no text of this game: the desktop game has none.
  Common::ModalPanelUI::Ok("Something went wrong with the store connection. Continuing...",
                           [] { Common::ModalPanelUI::Close(); });
}

void PurchasePleaseUI::BuildMenu() {
  SupportStore* store = Store();
  // The buy buttons need the product list and are left as they are without it; the continue button
  // is bound in either case, so there is a way out.
  if (store && store->IsInitialized()) {
    const std::string buy = LocStrings::MobileBuy().Value();
    Bind(coffeeButton.Get(), buy + " Coffee " + PriceOf(*store, P_COFFEE), [this] { DoBuyCoffee(); });
    Bind(dinnerButton.Get(), buy + " Dinner " + PriceOf(*store, P_DINNER), [this] { DoBuyDinner(); });
    if (auto* button = coffeeButton.Get()) button->SelectButton();
  }
  const Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  // One earlier purchase of either product is enough for the plain continue text. With no party
  // running the player counts as not having bought.
  const bool supported = party && (party->partyStats.coffee > 0 || party->partyStats.dinner > 0);
  Bind(noThanksButton.Get(),
       supported ? LocStrings::MobileContinue().Value() : LocStrings::MobileNoThanksContinue().Value(),
       [this] { DoContinue(); }, std::string("UICancel"));
}

void PurchasePleaseUI::ShowPurchased() {
  Bind(noThanksButton.Get(), LocStrings::MobileContinue().Value(), [this] { DoContinue(); });
}

void PurchasePleaseUI::DoBuyCoffee() {
  if (SupportStore* store = Store()) store->BuyProductID(P_COFFEE);
}

void PurchasePleaseUI::DoBuyDinner() {
  if (SupportStore* store = Store()) store->BuyProductID(P_DINNER);
}

void PurchasePleaseUI::DoContinue() {
  if (auto* menus = Common::MultiMenuController::Instance()) menus->PreviousMenu();
}

void PurchasePleaseUI::ShowMenu() {
  if (auto* panel = uiController.Get()) panel->Show();
  BuildMenu();
}

void PurchasePleaseUI::Hide() {
  if (auto* panel = uiController.Get()) panel->Hide();
}

}  // namespace Orv::Vellora
