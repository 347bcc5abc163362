/*
 * Gives the shop screens null-checked access to the party's inventory, the menu stack, the wrong
 * sound and the info strip, and implements what the list screens share. A list screen calls
 * ShowList and Listen when shown and HideList when hidden. Listen stores two connections that
 * HideList drops, so the callbacks run only while the screen is up.
 */
#include "menus/shop/ShopScreen.h"

#include <utility>

#include "framework/menus/MultiMenuController.h"
#include "framework/services/AudioManager.h"
#include "menus/common/InfoUI.h"
#include "menus/common/InventoryMenuUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"

namespace Orv::Rpg {

namespace ShopScreen {

// Null when there is no party or the party has no inventory, so callers must check the result.
Inventory* PartyInventory() {
  PlayerParty* party = RpgController::PlayerParty();
  return party ? party->partyInventory.Get() : nullptr;
}

void Push(Common::IMultiMenu& screen) {
  if (auto* menus = Common::MultiMenuController::Instance()) menus->NextMenu(screen, false);
}

void Back() {
  if (auto* menus = Common::MultiMenuController::Instance()) menus->PreviousMenu();
}

void PlayWrong() {
  if (auto* audio = Common::AudioManager::Instance()) audio->PlayWrong();
}

// Sets no text of its own; the overload with help sets it after Show.
void ShowStrip(const std::string& title) {
  InfoUI* strip = InfoUI::Instance();
  if (!strip) return;
  strip->Show(title, true, true, true, true);
  strip->ShowGoldPanel();
}

void ShowStrip(const std::string& title, const std::string& help) {
  InfoUI* strip = InfoUI::Instance();
  if (!strip) return;
  strip->Show(title, true, true, true, true);
  strip->SetText(help);
  strip->ShowGoldPanel();
}

void StripText(const std::string& text) {
  if (InfoUI* strip = InfoUI::Instance()) strip->SetText(text);
}

void ClearStrip() {
  if (InfoUI* strip = InfoUI::Instance()) strip->Clear();
}

}  // namespace ShopScreen

void ShopListScreen::ShowList() {
  if (auto* panel = uiController.Get()) panel->Show();
  InventoryMenuUI* rows = inventoryMenuUI.Get();
  if (rows && rows->uiController) rows->uiController->Show();
}

// Connects nothing when the rows or their selection list are missing.
void ShopListScreen::Listen(SlotAction onRun, SlotAction onSelect) {
  InventoryMenuUI* rows = inventoryMenuUI.Get();
  if (SelectionMenuItem* list = rows ? rows->selectionMenuItem.Get() : nullptr) {
    m_run = list->OnInventorySlotRun.Add(std::move(onRun));
    m_select = list->OnInventorySlotSelect.Add(std::move(onSelect));
  }
}

void ShopListScreen::HideList() {
  if (auto* panel = uiController.Get()) panel->Hide();
  InventoryMenuUI* rows = inventoryMenuUI.Get();
  if (rows && rows->uiController) rows->uiController->Hide();
  // The rows are a separate component, so without this their events would still reach a hidden
  // screen.
  m_run.Disconnect();
  m_select.Disconnect();
  ShopScreen::ClearStrip();
}

void ShopListScreen::SelectIndex(int index) {
  if (InventoryMenuUI* rows = inventoryMenuUI.Get()) rows->SelectIndex(index);
}

int ShopListScreen::GetSelectedIndex() {
  InventoryMenuUI* rows = inventoryMenuUI.Get();
  return rows ? rows->GetSelectedIndex() : -1;
}

}  // namespace Orv::Rpg
