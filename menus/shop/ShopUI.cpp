/*
 * Implements the shop as four menus: the main menu, the buy and sell list, the quantity dialog and
 * the item popup. The main menu keeps the stock it was opened on and passes either that or the
 * party's inventory to the list, whose menuItemType chooses between Buy and Sell. A confirmed row
 * goes on to the quantity dialog, where ShopTrade supplies the price and the bounds and carries
 * out the trade. Each CallMenu stores its arguments before it pushes the menu, so they are in
 * place when ShowMenu runs.
 */
#include "menus/shop/ShopUI.h"

#include <memory>
#include <string>

#include "framework/menus/MultiMenuController.h"
#include "framework/services/AudioManager.h"
#include "framework/text/LocStrings.h"
#include "framework/text/NumberText.h"
#include "menus/common/InfoUI.h"
#include "menus/common/InventoryMenuUI.h"
#include "menus/common/ItemInfoUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/common/Widgets.h"
#include "menus/shop/ShopAlchemyUI.h"
#include "menus/shop/ShopReforgeUI.h"
#include "menus/shop/ShopServices.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/ShopTrade.h"

namespace Orv::Rpg {

namespace {

using Common::LocStrings;
using ShopScreen::Back;
using ShopScreen::ClearStrip;
using ShopScreen::PartyInventory;
using ShopScreen::Push;

void PlayClip(const Engine::AudioClip* clip) {
  if (auto* audio = Common::AudioManager::Instance()) audio->PlayOneShot(clip);
}

// The strip as every shop screen opens it: titled, with back, navigation, OK and background.
void ShowStrip(const std::string& help) { ShopScreen::ShowStrip(LocStrings::MenuShop().Value(), help); }

}  // namespace

// ---- The main menu ----

void ShopUI::OnEnable() {
  // The registration is kept because OnDisable ends the service by resetting it.
  m_provided = Common::Services::Of(world()).Provide<IShopMenu>(*this);
}

void ShopUI::CallMenu(Inventory& stock) {
  inventory = stock;
  Push(*this);
}

void ShopUI::BuildMenu() {
  Common::SelectionMenu* list = menu.Get();
  if (!list) return;
  // ShowMenu rebuilds the list each time, so the old rows go first; otherwise another five would
  // be added at every showing.
  list->DestroyButtons();
  auto row = [&](const std::string& name, const std::string& description, void (ShopUI::*action)()) {
    // The command runs long after this function has returned, so it captures the member pointer by
    // value; a reference to it would dangle.
    list->AddButton(std::make_shared<GenericButtonInfoCommand>(name, description, [this, action] { (this->*action)(); }),
                    false, true, false);
  };
  row("Buy", "Buy items or equipment.", &ShopUI::DoClickBuy);
  row("Sell", "Sell items from your inventory.", &ShopUI::DoClickSell);
  row("Alchemy", "Combine items to form a new one.", &ShopUI::DoClickAlchemy);
  row("Reforge", "Reforge an unidentified item.", &ShopUI::DoClickReforge);
  row(std::string(LocStrings::UIYellow) + "Buy Coffee</color>", "Support the game!", &ShopUI::DoMicroTransaction);
  list->SelectFirstButton();
}

void ShopUI::DoClickBuy() {
  // Needs the stock from CallMenu; without it the row does nothing.
  if (shopInventoryUI && inventory) shopInventoryUI->CallMenu(*inventory, MenuItemType::buy);
}

void ShopUI::DoClickSell() {
  // Selling lists the party's own inventory, not the stock.
  if (Inventory* party = PartyInventory(); party && shopInventoryUI) shopInventoryUI->CallMenu(*party, MenuItemType::sell);
}

void ShopUI::DoClickAlchemy() {
  if (shopAlchemyUI) shopAlchemyUI->CallMenu();
}

void ShopUI::DoClickReforge() {
  if (shopReforgeUI) shopReforgeUI->CallMenu();
}

void ShopUI::DoMicroTransaction() { ShopServices::CallSupportStore(); }

void ShopUI::ShowMenu() {
  if (auto* panel = uiController.Get()) panel->Show();
  ShopScreen::ShowStrip(LocStrings::MenuShop().Value());
  BuildMenu();
}

void ShopUI::HideMenu() {
  if (auto* panel = uiController.Get()) panel->Hide();
  ClearStrip();
}

void ShopUI::SelectIndex(int index) {
  if (Common::SelectionMenu* list = menu.Get()) list->SelectIndex(index);
}

int ShopUI::GetSelectedIndex() {
  Common::SelectionMenu* list = menu.Get();
  return list ? list->GetSelectedButtonIndex() : -1;
}

// ---- The buy and sell lists ----

void ShopInventoryUI::CallMenu(Inventory& listed, MenuItemType type) {
  inventory = listed;
  menuItemType = type;
  if (ItemInfoUI* panel = itemInfoUI.Get()) panel->Clear();
  Push(*this);
}

void ShopInventoryUI::ShowMenu() {
  ShowList();
  ShowStrip(menuItemType == MenuItemType::sell ? LocStrings::SellDesc().Value() : LocStrings::BuyDesc().Value());
  Listen([this](const InventorySlotPtr& slot) { OnRun(slot); }, [this](const InventorySlotPtr& slot) { OnSelect(slot); });
  BuildMenu();
}

void ShopInventoryUI::BuildMenu() {
  if (InventoryMenuUI* rows = inventoryMenuUI.Get(); rows && inventory)
    rows->SetMenu(inventory->GetInventorySlots(), menuItemType);
}

int ShopInventoryUI::GetSelectedIndex() {
  InventoryMenuUI* rows = inventoryMenuUI.Get();
  if (!rows) return -1;
  // Reading the index also saves the current tab, because the index was taken under that tab.
  // SelectIndex restores both.
  inventoryCat = rows->cat;
  return rows->GetSelectedIndex();
}

void ShopInventoryUI::SelectIndex(int index) {
  InventoryMenuUI* rows = inventoryMenuUI.Get();
  if (!rows) return;
  // The tab is put back before the row is selected, so that the index applies to the tab it was
  // read from.
  rows->cat = inventoryCat;
  rows->SelectIndex(index);
}

void ShopInventoryUI::OnSelect(const InventorySlotPtr& slot) {
  if (menuItemType != MenuItemType::buy && menuItemType != MenuItemType::sell) return;
  if (ItemInfoUI* panel = itemInfoUI.Get(); panel && slot) panel->SetupItem(*slot, menuItemType);
}

// Any type other than sell is treated as a purchase.
void ShopInventoryUI::OnRun(const InventorySlotPtr& slot) {
  if (menuItemType == MenuItemType::sell) Sell(slot);
  else Buy(slot);
}

void ShopInventoryUI::Buy(const InventorySlotPtr& slot) {
  Inventory* party = PartyInventory();
  if (!slot || !party || !inventory) return;
  // Asks only whether one unit is affordable: at a unit price of 20, 50 gold opens the dialog and
  // 15 is refused. The dialog limits how many can be bought.
  if (party->gold >= static_cast<float>(ShopTrade::UnitPrice(*slot, true))) {
    if (shopQuantity) shopQuantity->CallMenu(*inventory, slot, true);
    return;
  }
  ShopScreen::StripText(std::string("Not enough Gold!"));
  ShopScreen::PlayWrong();
}

void ShopInventoryUI::Sell(const InventorySlotPtr& slot) {
  // A piece whose sale price is zero or less cannot be sold, and confirming it does nothing.
  if (slot && inventory && ShopTrade::UnitPrice(*slot, false) > 0 && shopQuantity)
    shopQuantity->CallMenu(*inventory, slot, false);
}

// ---- The quantity dialog ----

void ShopQuantity::CallMenu(Inventory& fromInventory, const InventorySlotPtr& slot, bool buying) {
  partyInventory = PartyInventory();
  shopInventory = fromInventory;
  inventorySlot = slot;
  isBuy = buying;
  // The three refresh calls below read the slot, the direction and the quantity, so all of them
  // must be set first.
  quantity = 1;
  SetNumeric();
  SetText();
  RefreshButtons();
  Push(*this);
}

int32_t ShopQuantity::GetPrice() const {
  return inventorySlot ? ShopTrade::GetPrice(*inventorySlot, isBuy, quantity) : 0;
}

void ShopQuantity::SetNumeric() {
  Common::NumericInput* field = numericInput.Get();
  if (!field || !inventorySlot) return;
  // A missing party inventory counts as no gold.
  const float gold = partyInventory ? partyInventory->gold : 0.0f;
  const QuantityBounds bounds = ShopTrade::Bounds(*inventorySlot, isBuy, gold);
  field->SetNum(quantity, bounds.min, bounds.max);
}

void ShopQuantity::SetText() {
  if (!inventorySlot) return;
  const Item* item = inventorySlot->item.Get();
  if (Engine::Image* icon = itemIcon.Get(); icon && item) icon->sprite = item->icon;
  Widgets::SetText(itemName, item ? item->displayName.Value() : std::string());
  Widgets::SetText(infoText, inventorySlot->GetInfo2(isBuy ? MenuItemType::buy : MenuItemType::sell));
  RefreshAmount();
}

void ShopQuantity::RefreshAmount() {
  const std::string currency = LocStrings::Currency().Value();
  const float gold = partyInventory ? partyInventory->gold : 0.0f;
  const float total = static_cast<float>(GetPrice());
  // The gold left after the trade: with 100 gold and a total of 30, buying shows 70 and selling
  // shows 130.
  const float after = isBuy ? gold - total : gold + total;
  Widgets::SetText(amountText, std::to_string(GetPrice()) + currency + " / " + Common::NumberText(after) + currency);
}

void ShopQuantity::RefreshButtons() {
  Common::OrvButton* ok = okButton.Get();
  Engine::Button* button = ok ? ok->button() : nullptr;
  if (!button || !inventorySlot) return;
  const float gold = partyInventory ? partyInventory->gold : 0.0f;
  // Buying needs gold for the whole total, and an exact match is enough. Selling only needs a unit
  // price above zero.
  button->interactable = isBuy ? gold >= static_cast<float>(GetPrice()) : ShopTrade::UnitPrice(*inventorySlot, false) > 0;
}

// Runs when the number field changes. Only the amount line is redrawn, since the item's name, icon
// and info do not depend on the quantity.
void ShopQuantity::RefreshQuantity(int32_t value) {
  quantity = value;
  RefreshAmount();
}

void ShopQuantity::DoClickButton() {
  Inventory* party = partyInventory.Get();
  PlayerParty* owner = RpgController::PlayerParty();
  if (!party || !owner || !inventorySlot) return;
  // The party's inventory receives a purchase and is the source of a sale. A purchase without a
  // shop inventory becomes NotForSale, which ends in the silent return below.
  const TradeResult result =
      isBuy ? (shopInventory ? ShopTrade::DoBuy(*shopInventory, inventorySlot, quantity, *party, owner->partyStats)
                             : TradeResult::NotForSale)
            : ShopTrade::DoSell(*party, inventorySlot, quantity, owner->partyStats);
  // A full inventory is the one refusal that is explained to the player. The dialog stays open
  // after every refusal, with the quantity kept.
  if (result == TradeResult::InventoryFull) {
    ShopScreen::StripText(LocStrings::InventoryFull().Value());
    ShopScreen::PlayWrong();
    return;
  }
  if (result != TradeResult::Ok) return;
  // Reached only after a completed trade. Missing values cost just the sound; the dialog closes
  // either way.
  if (const RpgValues* values = RpgValues::Instance())
    PlayClip(isBuy ? values->defaultAssets.shopBuy.Get() : values->defaultAssets.shopSell.Get());
  Back();
}

void ShopQuantity::ShowMenu() {
  if (auto* panel = uiController.Get()) panel->Show();
  ShowStrip(std::string());
  if (Common::OrvButton* ok = okButton.Get()) {
    // Set up at every showing, because HideMenu clears the button and the label depends on the
    // direction.
    ok->SetupButton(std::make_shared<Common::GenericButtonCommand>(
        isBuy ? LocStrings::Buy().Value() : LocStrings::Sell().Value(), std::string(), [this] { DoClickButton(); }));
    Common::MultiMenuController::SelectButton(&ok->gameObject());
  }
  if (Common::NumericInput* field = numericInput.Get())
    m_changed = field->OnValueChanged.Add([this](int value) { RefreshQuantity(value); });
}

void ShopQuantity::HideMenu() {
  // Disconnected first, so that the number field no longer changes the quantity of a hidden
  // dialog.
  m_changed.Disconnect();
  if (auto* panel = uiController.Get()) panel->Hide();
  if (Common::OrvButton* ok = okButton.Get()) ok->Clear();
}

void ShopQuantity::SelectIndex(int) {
  // OK is the only target here, whatever the index, since GetSelectedIndex reports -1.
  if (Common::OrvButton* ok = okButton.Get()) Common::MultiMenuController::SelectButton(&ok->gameObject());
}

// ---- The item popup ----

void ShopFlairUI::CallMenu(const InventorySlotPtr& slot, const std::string& message) {
  item = slot;
  msg = message;
  Push(*this);
}

void ShopFlairUI::ShowMenu() {
  if (auto* panel = uiController.Get()) panel->Show();
  // No back button: collecting is the way out.
  if (InfoUI* strip = InfoUI::Instance()) {
    strip->Show(LocStrings::MenuShop().Value(), false, true, true, true);
    strip->ShowGoldPanel();
  }
  if (ItemWindow* box = popupItem.Get()) box->SetupItem(item.get());
  Widgets::SetText(popupText, msg);
  Widgets::SetActive(popupEffect, true);
  if (auto* audio = Common::AudioManager::Instance()) {
    // Strictly above rare, so a piece of quality rare itself counts as common. A clip set on this
    // component wins over the audio manager's own sound.
    const bool rare = item && item->quality > InventorySlotQuality::rare;
    const Engine::AudioClip* clip = rare ? sndRareItem.Get() : sndCommonItem.Get();
    if (clip) audio->PlayOneShot(clip);
    else if (rare) audio->PlayRareItem();
    else audio->PlayCommonItem();
  }
  if (Common::OrvButton* button = collectButton.Get()) {
    button->SetupButton(std::make_shared<Common::GenericButtonCommand>(LocStrings::Collect().Value(), std::string(),
                                                                      [this] { DoCollect(); }));
    Common::MultiMenuController::SelectButton(&button->gameObject());
  }
  // The wait starts here and not in CallMenu, so showing the popup again starts it afresh.
  running = true;
  canExit = false;
  ctrDuration = duration;
}

void ShopFlairUI::Update() {
  if (!running) return;
  if (ctrDuration > 0.0f) {
    ctrDuration -= world().deltaTime();
    return;
  }
  // Reached on the first update that finds no time left, one update after the countdown ran out.
  // From then on DoCollect works.
  ctrDuration = 0.0f;
  running = false;
  canExit = true;
}

void ShopFlairUI::DoCollect() {
  // The button is visible from the start, but pressing it before the wait is over does nothing.
  if (canExit) Back();
}

void ShopFlairUI::HideMenu() {
  if (auto* panel = uiController.Get()) panel->Hide();
  // Clears the button set up in ShowMenu, which sets it up again at the next showing.
  if (Common::OrvButton* button = collectButton.Get()) button->Clear();
  Widgets::SetActive(popupEffect, false);
  ClearStrip();
}

}  // namespace Orv::Rpg
