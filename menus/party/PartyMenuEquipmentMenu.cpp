/*
 * Changes a hero's worn pieces through two stacked screens. The equipment screen's SetupHero gives
 * each button a command holding that place's slot and type: highlighting a button rebuilds the
 * preview of fitting pieces, and confirming it hands hero, slot and type to the picker. The picker
 * lists the party bag's pieces of that type, and Change puts the chosen one into the slot it was
 * given, then steps back. Each CallMenu stores its arguments before pushing, because ShowMenu
 * reads them from the fields.
 */
#include "menus/party/PartyMenuEquipmentMenu.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/services/AudioManager.h"
#include "framework/text/LocStrings.h"
#include "menus/common/HeroStatsUI.h"
#include "menus/common/InfoUI.h"
#include "menus/common/ItemInfoUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/common/Widgets.h"
#include "menus/party/PartyEquipPointsInfo.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitInfo.h"

namespace Orv::Rpg {

using Common::LocStrings;
using Engine::GameObject;

namespace {

void PushMenu(Common::IMultiMenu& menu, const std::string& who) {
  if (auto* menus = Common::MultiMenuController::Instance()) menus->NextMenu(menu, false);
  else Engine::Log::Error(who + ": no menu stack in the loaded scenes");
}

// Null both without a party and for a party without an inventory; callers then list no pieces.
Inventory* PartyBag() {
  PlayerParty* party = RpgController::PlayerParty();
  return party ? party->partyInventory.Get() : nullptr;
}

void ShowStrip(const std::string& title) {
  if (InfoUI* strip = InfoUI::Instance()) strip->Show(title, true, true, true, true);
}

void SetStripText(const std::string& text) {
  if (InfoUI* strip = InfoUI::Instance()) strip->SetText(text);
}

}  // namespace

// ---- The picker ----

void PartyMenuEquipmentInventoryMenu::CallMenu(GameObject& h, UnitEquipment& worn, InventorySlotPtr slot,
                                               EquipmentType type) {
  hero = h;
  unitEquipment = worn;
  equipmentSlot = std::move(slot);
  equipmentType = type;
  // Null for a hero without this component; SetupHero then leaves the portrait and name untouched.
  unitInfo = h.GetComponent<HeroUnitInfo>();
  PushMenu(*this, name());
}

void PartyMenuEquipmentInventoryMenu::ShowMenu() {
  ShowStrip(LocStrings::MenuEquipment().Value());
  SetStripText("Choose an equipment to replace.");
  if (auto* panel = uiController.Get()) panel->Show();
  if (Engine::Image* back = selectionMenuPanel.Get()) back->sprite = panelEnabled;
  if (GameObject* h = hero.Get(); h && heroStats) heroStats->SetUnit(*h);
  if (SelectionMenuItem* list = selectionMenuItem.Get()) {
    // The connections are kept in m_rowEvents, so emptying it in HideMenu or OnDisable ends both
    // listeners. They capture this and must not outlive the menu.
    m_rowEvents[0] = list->OnInventorySlotRun.Add([this](const InventorySlotPtr& slot) { Change(slot.get()); });
    m_rowEvents[1] = list->OnInventorySlotSelect.Add([this](const InventorySlotPtr& slot) {
      if (EquipWindow* window = next.Get()) window->SetupEquip(slot.get(), LocStrings::Replace().Value());
    });
  }
  SetupHero();
  if (EquipWindow* window = current.Get()) window->SetupEquip(equipmentSlot.get(), LocStrings::Current().Value());
  // No candidate is highlighted yet, so this window starts empty. It is cleared before CreateMenu,
  // whose SelectFirstButton may already highlight a piece that a later clear would wipe out.
  if (EquipWindow* window = next.Get()) window->SetupEquip(nullptr, LocStrings::Replace().Value());
  CreateMenu();
}

void PartyMenuEquipmentInventoryMenu::HideMenu() {
  m_rowEvents = {};
  if (SelectionMenuItem* list = selectionMenuItem.Get()) list->DestroyButtons();
  if (auto* panel = uiController.Get()) panel->Hide();
}

void PartyMenuEquipmentInventoryMenu::SelectIndex(int index) {
  if (SelectionMenuItem* list = selectionMenuItem.Get()) list->SelectIndex(index);
}

int PartyMenuEquipmentInventoryMenu::GetSelectedIndex() {
  const SelectionMenuItem* list = selectionMenuItem.Get();
  return list ? list->GetSelectedButtonIndex() : -1;
}

void PartyMenuEquipmentInventoryMenu::SetupHero() {
  const HeroUnitInfo* info = unitInfo.Get();
  if (!info) return;
  if (Engine::Image* portrait = heroPortrait.Get()) portrait->sprite = info->battlePortrait;
  Widgets::SetText(heroName, info->GetName());
}

void PartyMenuEquipmentInventoryMenu::CreateMenu() {
  SelectionMenuItem* list = selectionMenuItem.Get();
  if (!list) return;
  // Old rows go first, or each opening would append to the last list. An accessory place still
  // gets its "Unequip" row when there is no bag.
  list->DestroyButtons();
  // Only accessories may be taken off: a hero always holds a weapon once given one.
  if (equipmentType == EquipmentType::Accessory)
    list->AddButton("Unequip", "Unequip the current equipment slot.", [this] { DoUnequip(); }, nullptr);
  if (const Inventory* bag = PartyBag())
    list->AddInventorySlots(SelectionMenuItem::FilterInventorySlots(bag->equipments, equipmentType), MenuItemType::equip,
                            true, true);
  // For an accessory place this is "Unequip"; for a weapon place it is the first fitting piece, if
  // the bag has one.
  list->SelectFirstButton();
}

// A null piece stands for taking off what is worn, so unequipping shares the refusal, sound and
// step back of a replacement.
void PartyMenuEquipmentInventoryMenu::DoUnequip() { Change(nullptr); }

void PartyMenuEquipmentInventoryMenu::Change(const InventorySlot* piece) {
  UnitEquipment* worn = unitEquipment.Get();
  // An empty place still needs a slot object, since Equip takes it by reference. With a null slot
  // nothing happens, not even a sound.
  if (!worn || !equipmentSlot) return;
  if (!worn->Equip(piece, *equipmentSlot)) {
    // The bag has no room for the piece taken off: nothing changed, so the picker stays.
    if (auto* audio = Common::AudioManager::Instance()) audio->PlayWrong();
    SetStripText(LocStrings::InventoryFull().Value());
    return;
  }
  if (auto* audio = Common::AudioManager::Instance()) audio->PlayOneShot(RpgValues::Current().defaultAssets.equip.Get());
  // The piece belongs to a listed row, so it is not used after the rows are destroyed. Nothing
  // here refreshes the equipment screen's buttons and badges; its own ShowMenu does that through
  // SetupHero.
  if (SelectionMenuItem* list = selectionMenuItem.Get()) list->DestroyButtons();
  if (auto* menus = Common::MultiMenuController::Instance()) menus->PreviousMenu();
}

// ---- The equipment screen ----

std::array<PartyMenuEquipmentMenu::Place, 5> PartyMenuEquipmentMenu::Places() {
  // Index 0 must stay the main weapon: SetupHero and DoHero choose the type by i == 0. The entries
  // point at the handle members, so a handle may still be empty and is checked at each use.
  return {{{&buttonMainWeapon, &equipPointsMainWeapon},
           {&buttonAccessory1, &equipPointsbuttonAccessory1},
           {&buttonAccessory2, &equipPointsbuttonAccessory2},
           {&buttonAccessory3, &equipPointsbuttonAccessory3},
           {&buttonAccessory4, &equipPointsbuttonAccessory4}}};
}

void PartyMenuEquipmentMenu::CallMenu(GameObject& h) {
  hero = h;
  Push();
}

void PartyMenuEquipmentMenu::CallMenu() {
  PlayerParty* party = RpgController::PlayerParty();
  GameObject* leader = party ? party->GetLeader() : nullptr;
  if (!leader) {
    Engine::Log::Error(name() + ": the party has no leader to equip");
    return;
  }
  CallMenu(*leader);
}

void PartyMenuEquipmentMenu::Push() { PushMenu(*this, name()); }

void PartyMenuEquipmentMenu::ShowMenu() {
  for (const Place& place : Places())
    if (Common::OrvButton* button = place.button->Get())
      if (Engine::Button* b = button->button()) b->interactable = true;
  if (auto* panel = uiController.Get()) panel->Show();
  if (auto* panel = mainUIController.Get()) panel->Show();
  if (Engine::Image* back = selectionMenuPanel.Get()) back->sprite = panelDisabled;
  // CreateMenu skips a type that is already remembered. If a weapon preview was last shown and the
  // picker then changed the bag, highlighting the main weapon again would keep the old rows;
  // remembering Accessory here makes the weapon type count as new.
  prevCreatedEquipmentType = EquipmentType::Accessory;
  SetupHero();
  ShowStrip(LocStrings::MenuEquipment().Value());
  if (GameObject* h = hero.Get(); h && heroStats) heroStats->SetUnit(*h);
  // Comes after SetupHero so that the highlight runs the command of the current hero, not one left
  // from the hero shown before.
  if (Common::OrvButton* main = buttonMainWeapon.Get()) Common::MultiMenuController::SelectButton(&main->gameObject());
}

void PartyMenuEquipmentMenu::SetupHero() {
  GameObject* h = hero.Get();
  // Looked up again for every hero. If the hero has no equipment component this becomes null, and
  // DoClickEquipment then ignores clicks on the buttons.
  equip = h ? h->GetComponent<UnitEquipment>() : nullptr;
  UnitEquipment* worn = equip.Get();
  if (!worn) return;
  auto click = [this](const InventorySlotPtr& slot, EquipmentType type) { DoClickEquipment(slot, type); };
  auto select = [this](const InventorySlotPtr& slot, EquipmentType type) { DoSelectEquipment(slot, type); };
  // Same order as Places(), because i pairs a slot with its button and badge. Swapping two
  // accessories here would make confirming one place change the other.
  const std::array<InventorySlotPtr, 5> slots{worn->data.mainWeapon, worn->data.accessory1, worn->data.accessory2,
                                              worn->data.accessory3, worn->data.accessory4};
  const std::array<Place, 5> places = Places();
  for (size_t i = 0; i < places.size(); ++i) {
    const EquipmentType type = i == 0 ? worn->mainWeaponType : EquipmentType::Accessory;
    if (Common::OrvButton* button = places[i].button->Get())
      button->SetupButton(std::make_shared<EquipmentChangeCommand>(slots[i], type, click, select));
    if (PartyEquipPointsInfo* badge = places[i].badge->Get()) badge->SetEquipType(slots[i], type);
  }
}

void PartyMenuEquipmentMenu::DoHero(GameObject& h) {
  hero = h;
  SetupHero();
  if (heroStats) heroStats->SetUnit(h);
  // The preview follows the highlighted place of the new hero: its weapon may be of another type.
  const Engine::EventSystem* events = Engine::EventSystem::current();
  const GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  const UnitEquipment* worn = equip.Get();
  // With the highlight on something other than the five place buttons, the loop below matches
  // nothing and the preview stays as it is.
  if (!selected || !worn) return;
  const std::array<Place, 5> places = Places();
  for (size_t i = 0; i < places.size(); ++i)
    if (const Common::OrvButton* button = places[i].button->Get(); button && &button->gameObject() == selected)
      BuildPreview(i == 0 ? worn->mainWeaponType : EquipmentType::Accessory);
}

void PartyMenuEquipmentMenu::DoClickEquipment(const InventorySlotPtr& slot, EquipmentType type) {
  GameObject* h = hero.Get();
  UnitEquipment* worn = equip.Get();
  if (PartyMenuEquipmentInventoryMenu* picker = partyMenuEquipmentInventoryMenu.Get(); picker && h && worn)
    picker->CallMenu(*h, *worn, slot, type);
}

void PartyMenuEquipmentMenu::DoSelectEquipment(const InventorySlotPtr&, EquipmentType type) { CreateMenu(type); }

void PartyMenuEquipmentMenu::CreateMenu(EquipmentType type) {
  // The four accessory places share one type, so moving from accessory 1 to accessory 2 keeps the
  // rows, while moving on to the main weapon rebuilds them.
  if (type == prevCreatedEquipmentType) return;
  BuildPreview(type);
}

void PartyMenuEquipmentMenu::BuildPreview(EquipmentType type) {
  // Remembered before the checks below, so a build that stops for want of a list or a bag also
  // counts as shown and is not retried for the same type by CreateMenu.
  prevCreatedEquipmentType = type;
  SelectionMenuItem* list = selectionMenuItem.Get();
  if (!list) return;
  list->DestroyButtons();
  const Inventory* bag = PartyBag();
  if (!bag) return;
  InventoryBag fitting = SelectionMenuItem::FilterInventorySlots(bag->equipments, type);
  // Trims only the local filtered list, not the bag: 11 fitting pieces give 8 rows, 5 give 5.
  if (fitting.size() > kPreviewRows) fitting.resize(kPreviewRows);
  list->AddInventorySlots(fitting, MenuItemType::equip, false, false);
}

void PartyMenuEquipmentMenu::HideMenu() {
  if (auto* panel = uiController.Get()) panel->Hide();
  if (auto* panel = mainUIController.Get()) panel->Hide();
}

// Used by DisableMenu when another menu covers this one: mainUIController's panel stays up,
// whereas HideMenu takes down both.
void PartyMenuEquipmentMenu::Hide() {
  if (auto* panel = uiController.Get()) panel->Hide();
}

int PartyMenuEquipmentMenu::GetSelectedIndex() {
  const Engine::EventSystem* events = Engine::EventSystem::current();
  // This getter has a side effect that SelectIndex depends on: the highlight is remembered as an
  // object, and the -1 returned carries no position.
  lastSelected = events ? events->currentSelectedGameObject() : nullptr;
  return -1;
}

void PartyMenuEquipmentMenu::SelectIndex(int) {
  if (GameObject* button = lastSelected.Get()) Common::MultiMenuController::SelectButton(button);
}

}  // namespace Orv::Rpg
