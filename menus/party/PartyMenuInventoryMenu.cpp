/*
 * Drives the party's item screens: a shared base opens the panels, listens to the rows and sets up
 * the hero HUDs, and each screen supplies its own list through BuildMenu. Highlighting a row
 * describes it on the strip, and confirming one passes the item, or the ability with its owner, to
 * the target screen. Open and Close form a pair around the row listeners. CallMenu must set the
 * party first, as the HUDs and lists are read from it.
 */
#include "menus/party/PartyMenuInventoryMenu.h"

#include "battle/unit/UnitBattleController.h"
#include "engine/core/Log.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/LocStrings.h"
#include "menus/common/InfoUI.h"
#include "menus/common/InventoryMenuUI.h"
#include "menus/common/PlayerHUD.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/party/PartyMenuTargetMenu.h"
#include "rpg/PlayerParty.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/Item.h"
#include "rpg/units/UnitAbilities.h"

namespace Orv::Rpg {

using Common::LocStrings;

// ---- Shared ----

void PartyMenuItemScreen::CallMenu(PlayerParty& party) {
  playerParty = party;
  if (auto* menus = Common::MultiMenuController::Instance()) menus->NextMenu(*this, false);
  else Engine::Log::Error(name() + ": no menu stack in the loaded scenes");
}

void PartyMenuItemScreen::SelectIndex(int index) {
  if (InventoryMenuUI* tabs = inventoryMenuUI.Get())
    if (SelectionMenuItem* list = tabs->selectionMenuItem.Get()) list->SelectIndex(index);
}

int PartyMenuItemScreen::GetSelectedIndex() {
  const InventoryMenuUI* tabs = inventoryMenuUI.Get();
  return tabs ? tabs->GetSelectedIndex() : -1;
}

void PartyMenuItemScreen::SetupHeroes() {
  // All HUDs go off first, so none keeps showing a hero who has left the active party.
  for (const auto& hud : playerHUDs)
    if (hud) hud->gameObject().SetActive(false);
  const PlayerParty* party = playerParty.Get();
  if (!party) return;
  // Stops at the shorter of the two lists: three heroes with four HUDs leave the fourth off, and a
  // hero beyond the last HUD gets none.
  for (size_t i = 0; i < party->activeParty.size() && i < playerHUDs.size(); ++i) {
    Engine::GameObject* hero = party->activeParty[i].Get();
    PlayerHUD* hud = playerHUDs[i].Get();
    if (!hero || !hud) continue;
    hud->gameObject().SetActive(true);
    hud->SetUnit(*hero);
  }
}

void PartyMenuItemScreen::Open() {
  if (auto* panel = uiController.Get()) panel->Show();
  if (InfoUI* strip = InfoUI::Instance()) strip->Show(LocStrings::MenuParty().Value(), true, true, true, true);
  InventoryMenuUI* tabs = inventoryMenuUI.Get();
  SelectionMenuItem* list = tabs ? tabs->selectionMenuItem.Get() : nullptr;
  // Dropping old connections first keeps a second Open without a Close from answering each row
  // twice.
  m_rowEvents.clear();
  if (list) {
    m_rowEvents.push_back(list->OnInventorySlotSelect.Add([](const InventorySlotPtr& slot) {
      if (InfoUI* strip = InfoUI::Instance(); strip && slot) strip->SetText(*slot);
    }));
    m_rowEvents.push_back(list->OnAbilitySlotSelect.Add([](const AbilitySlot& slot) {
      if (InfoUI* strip = InfoUI::Instance()) strip->SetText(slot);
    }));
    m_rowEvents.push_back(list->OnInventorySlotRun.Add([this](const InventorySlotPtr& slot) {
      if (PartyMenuTargetMenu* target = partyMenuTargetMenu.Get(); target && slot) target->CallMenu(slot);
    }));
    // An ability row carries its owner as well, because the slot alone does not tell the target
    // screen which hero is casting.
    m_rowEvents.push_back(list->OnAbilitySlotRun.Add([this](UnitBattleController& owner, const AbilitySlot& slot) {
      if (PartyMenuTargetMenu* target = partyMenuTargetMenu.Get()) target->CallMenu(owner, slot);
    }));
  }
  if (tabs && tabs->uiController) tabs->uiController->Show();
  SetupHeroes();
  // Runs last, with the listeners already in place, so a row highlighted while the list is being
  // built can still reach the strip.
  BuildMenu();
}

void PartyMenuItemScreen::Close() {
  m_rowEvents.clear();
  if (auto* panel = uiController.Get()) panel->Hide();
  if (InventoryMenuUI* tabs = inventoryMenuUI.Get(); tabs && tabs->uiController) tabs->uiController->Hide();
}

Inventory* PartyMenuItemScreen::PartyInventory() const {
  const PlayerParty* party = playerParty.Get();
  return party ? party->partyInventory.Get() : nullptr;
}

// ---- Every item ----

void PartyMenuInventoryMenu::ShowMenu() {
  Open();
  if (InfoUI* strip = InfoUI::Instance()) {
    strip->ShowB1(LocStrings::MenuSort().Value(), [this] { Sort(); }, "UIAlt");
    strip->ShowGoldPanel();
  }
}

void PartyMenuInventoryMenu::BuildMenu() {
  const Inventory* bag = PartyInventory();
  if (InventoryMenuUI* tabs = inventoryMenuUI.Get(); tabs && bag) tabs->SetMenu(bag->GetInventorySlots(), MenuItemType::field);
}

void PartyMenuInventoryMenu::Sort() {
  // Applies the stored order, then advances it for the next press: starting at id, the first press
  // sorts by id and leaves alphabetical waiting. The order is a member, so it carries over to the
  // next opening.
  if (Inventory* bag = PartyInventory()) bag->Sort(sortType);
  sortType = Inventory::ToggleSortType(sortType);
  BuildMenu();
}

// ---- Recovery ----

void PartyMenuRecoverMenu::ShowMenu() { Open(); }

void PartyMenuRecoverMenu::HideMenu() {
  Close();
  // DisableMenu also comes through HideMenu, so the strip is cleared when this screen is covered
  // as well as when it is closed.
  if (InfoUI* strip = InfoUI::Instance()) strip->Clear();
}

void PartyMenuRecoverMenu::BuildMenu() {
  InventoryMenuUI* tabs = inventoryMenuUI.Get();
  const PlayerParty* party = playerParty.Get();
  const Inventory* bag = PartyInventory();
  if (!tabs || !party || !bag) return;
  InventoryBag items;
  for (const auto& slot : bag->GetInventorySlots()) {
    const Item* item = slot ? slot->item.Get() : nullptr;
    const AbilityItemAttribute* ability = item ? item->GetAbility() : nullptr;
    // All conditions must hold: a field-usable item of another type is left out, and so is a
    // consumable without an ability.
    if (item && item->itemType == ItemType::Consumable && ability && ability->fieldUsable) items.push_back(slot);
  }
  std::vector<AbilitySlotOwner> abilities;
  for (const auto& handle : party->activeParty) {
    Engine::GameObject* hero = handle.Get();
    auto* owner = hero ? hero->GetComponent<UnitBattleController>() : nullptr;
    const UnitAbilities* list = owner ? owner->unitAbilities.Get() : nullptr;
    // A hero without a battle controller or an ability list adds no rows, and the remaining heroes
    // are still listed.
    if (!list) continue;
    // Each slot is paired with its caster, so two heroes who know the same field-usable ability
    // give two separate rows.
    for (const AbilitySlot& slot : list->GetAbilitySlots())
      if (const AbilityItemAttribute* ability = slot.ability(); ability && ability->fieldUsable)
        abilities.push_back({slot, Engine::Handle<IBattleUnit>(owner)});
  }
  tabs->SetMenu(items, std::move(abilities), MenuItemType::field);
}

}  // namespace Orv::Rpg
