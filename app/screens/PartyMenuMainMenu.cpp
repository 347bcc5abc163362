/*
 * Fills and runs the party hub, and lets a scene-side holder open it. CallMenu stores the party
 * and pushes the hub on the menu stack; ShowMenu then raises the party-menu flag, fills the hero
 * panels, titles the strip and rebuilds the rows with their badges. A chosen row resolves the
 * party again from its handle and passes it to the next screen, with the hero picker in between
 * for techniques and equipment. Screens and singletons are tested before use, so an absent one
 * leaves its step undone.
 */
#include "app/screens/PartyMenuMainMenu.h"

#include <memory>

#include "app/screens/SaveUI.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/LocStrings.h"
#include "menus/common/HeroStatsUI.h"
#include "menus/common/InfoUI.h"
#include "menus/common/PlayerHUD.h"
#include "menus/party/PartyEquipPointsInfo.h"
#include "menus/party/PartyMenuEquipmentMenu.h"
#include "menus/party/PartyMenuHeroSelectMenu.h"
#include "menus/party/PartyMenuInventoryMenu.h"
#include "menus/party/PartyMenuTechMenu.h"
#include "menus/party/PartyTechPointsInfo.h"
#include "menus/party/QuestMenuUI.h"
#include "menus/party/StatusMenuUI.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"

namespace Orv::Vellora {

using Common::LocStrings;

namespace {

// The screen behind a handle, or a logged problem naming the missing one.
template <class Screen>
Screen* Wired(const Engine::Handle<Screen>& screen, const char* what) {
  // Looked up when a row is chosen, not when the hub opens, so a screen that is not wired is
  // logged at that moment and the row does nothing.
  Screen* s = screen.Get();
  if (!s) Engine::Log::Error(std::string("PartyMenuMainMenu: no ") + what + " screen in the scene");
  return s;
}

// A copy of a badge object as a child of `row`, marked as shown in a menu.
template <class Badge>
Engine::GameObject* PlaceBadge(const std::string& prefab, Engine::GameObject* row) {
  // Without a row or a registered name there is nothing to place, and the caller's handle stays
  // empty. An object that lacks the badge component is still placed, only unmarked.
  if (!row || prefab.empty()) return nullptr;
  Engine::GameObject* badge = Engine::GameObject::Instantiate(prefab, &row->transform());
  if (!badge) return nullptr;
  if (Badge* info = badge->GetComponent<Badge>()) info->inMenu = true;
  return badge;
}

}  // namespace

// Refuses to open over another menu in two steps, first by the game's flag and then by the stack.
// Without a game controller only the stack decides.
void PartyMenuMainMenu::CallMenu(Rpg::PlayerParty& party) {
  const Rpg::RpgController* game = Rpg::RpgController::Instance();
  if (game && game->inAnyMenu) return;
  Common::MultiMenuController* menus = Common::MultiMenuController::Instance();
  // The flag that refuses a second opening is derived a frame later; the stack knows at once.
  if (!menus || menus->Contains(*this)) return;
  // Stored before the push, because showing the hub reads this handle to fill the panels.
  playerParty = party;
  menus->NextMenu(*this, false);
}

void PartyMenuMainMenu::ShowMenu() {
  if (Rpg::RpgController* game = Rpg::RpgController::Instance()) game->inPartyMenu = true;
  Show();
  if (Rpg::InfoUI* strip = Rpg::InfoUI::Instance()) {
    strip->Show(LocStrings::MenuParty().Value(), true, true, true, true);
    strip->ShowGoldPanel();
  }
  BuildMenu();
}

// Lowers the flag that ShowMenu raised. DisableMenu only calls Hide, so the flag stays up while
// another screen covers the hub; moving this line into Hide would end the pause too early.
void PartyMenuMainMenu::HideMenu() {
  if (Rpg::RpgController* game = Rpg::RpgController::Instance()) game->inPartyMenu = false;
  Hide();
}

void PartyMenuMainMenu::SelectIndex(int index) {
  if (Common::SelectionMenu* list = menu.Get()) list->SelectIndex(index);
}

// Answers -1 when the list is gone, as there is no row to remember.
int PartyMenuMainMenu::GetSelectedIndex() {
  const Common::SelectionMenu* list = menu.Get();
  return list ? list->GetSelectedButtonIndex() : -1;
}

void PartyMenuMainMenu::SetupHeroes() {
  // Panels are all switched off first, so a party that has shrunk, or is missing, leaves no panel
  // of an earlier hero on show.
  for (const auto& panel : playerValues)
    if (Engine::GameObject* go = panel.Get()) go->SetActive(false);
  Rpg::PlayerParty* party = playerParty.Get();
  if (!party) return;
  std::size_t place = 0;
  for (const auto& handle : party->activeParty) {
    Engine::GameObject* hero = handle.Get();
    // An empty place in the party uses up no panel: with heroes at places 0 and 2 and nothing at
    // 1, they take panels 0 and 1.
    if (!hero) continue;
    if (place >= playerValues.size()) break;
    // The place advances even when the panel's handle is empty, so that hero goes unshown and the
    // next one tries the following panel.
    Engine::GameObject* panel = playerValues[place++].Get();
    if (!panel) continue;
    panel->SetActive(true);
    if (auto* hud = panel->GetComponentInChildren<Rpg::PlayerHUD>(true)) hud->SetUnit(*hero);
    if (auto* sheet = panel->GetComponentInChildren<Rpg::HeroStatsUI>(true)) sheet->SetUnit(*hero);
  }
}

void PartyMenuMainMenu::Show() {
  SetupHeroes();
  if (auto* panel = uiController.Get()) panel->Show();
}

// Shared by covering and closing, so it touches only what is on screen: the panel and the strip,
// not the game's flag.
void PartyMenuMainMenu::Hide() {
  if (auto* panel = uiController.Get()) panel->Hide();
  if (Rpg::InfoUI* strip = Rpg::InfoUI::Instance()) strip->Clear();
}

void PartyMenuMainMenu::BuildMenu() {
  // The old badges hang under row buttons that are about to be destroyed. They are removed and
  // their handles emptied first, so nothing refers to an old badge if the method returns early
  // below.
  for (auto* badge : {&techPoints, &equipPoints}) {
    if (Engine::GameObject* go = badge->Get()) Engine::Destroy(go);
    badge->Reset();
  }
  Common::SelectionMenu* list = menu.Get();
  if (!list) return;
  // The rows are made anew at each showing; without this they would be added a second time.
  list->DestroyButtons();
  auto add = [list](const Common::LocalizedText& name, const Common::LocalizedText& help,
                    std::function<void()> action) {
    // Name and help are resolved to plain text here, so a row keeps the wording it had when the
    // list was built.
    list->AddButton(std::make_shared<Rpg::GenericButtonInfoCommand>(name.Value(), help.Value(), std::move(action)),
                    false, true, false);
  };
  add(LocStrings::Recover(), LocStrings::RecoverHelp(), [this] { DoRecover(); });
  add(LocStrings::Techniques(), LocStrings::TechniquesHelp(), [this] { DoTech(); });
  add(LocStrings::Equip(), LocStrings::EquipHelp(), [this] { DoEquip(); });
  add(LocStrings::Inventory(), LocStrings::InventoryHelp(), [this] { DoInventory(); });
  add(LocStrings::HelpAndStatus(), LocStrings::HelpAndStatusHelp(), [this] { DoStatus(); });
  add(LocStrings::Quest(), LocStrings::QuestHelp(), [this] { DoQuests(); });
  list->SelectFirstButton();
  // Row numbers follow the order of the add calls above: Recover is 0, Techniques 1, Equip 2. A
  // row inserted before these two must shift both numbers, or the badges land on the wrong
  // buttons.
  techPoints = PlaceBadge<Rpg::PartyTechPointsInfo>(techPointsTemplate, list->GetButton(1));
  equipPoints = PlaceBadge<Rpg::PartyEquipPointsInfo>(equipPointsTemplate, list->GetButton(2));
}

void PartyMenuMainMenu::DoRecover() {
  Rpg::PlayerParty* party = playerParty.Get();
  // The screen is checked before the party, so an unwired screen is logged even when there is no
  // party; a missing party is passed over silently.
  if (auto* screen = Wired(partyMenuRecoverMenu, "recovery"); screen && party) screen->CallMenu(*party);
}

// Opens the picker rather than the tech tree: the chosen hero comes back through the callback,
// which opens the tree. The two closing flags are the reverse of those DoEquip passes to the same
// picker.
void PartyMenuMainMenu::DoTech() {
  Rpg::PlayerParty* party = playerParty.Get();
  if (auto* picker = Wired(partyMenuHeroSelectMenu, "hero picker"); picker && party)
    picker->CallMenu(
        *party, [this](Engine::GameObject& hero) { DoTechHero(hero); }, true, false);
}

void PartyMenuMainMenu::DoTechHero(Engine::GameObject& hero) {
  if (auto* screen = Wired(partyMenuTechMenu, "tech tree")) screen->CallMenu(hero);
}

void PartyMenuMainMenu::DoEquip() {
  Rpg::PlayerParty* party = playerParty.Get();
  if (auto* picker = Wired(partyMenuHeroSelectMenu, "hero picker"); picker && party)
    picker->CallMenu(
        *party, [this](Engine::GameObject& hero) { DoEquipHero(hero); }, false, true);
}

void PartyMenuMainMenu::DoEquipHero(Engine::GameObject& hero) {
  if (auto* screen = Wired(partyMenuEquipmentMenu, "equipment")) screen->CallMenu(hero);
}

void PartyMenuMainMenu::DoInventory() {
  Rpg::PlayerParty* party = playerParty.Get();
  if (auto* screen = Wired(partyMenuInventoryMenu, "inventory"); screen && party) screen->CallMenu(*party);
}

void PartyMenuMainMenu::DoStatus() {
  Rpg::PlayerParty* party = playerParty.Get();
  if (auto* screen = Wired(statusMenu, "status"); screen && party) screen->CallMenu(*party);
}

void PartyMenuMainMenu::DoQuests() {
  Rpg::PlayerParty* party = playerParty.Get();
  if (auto* screen = Wired(questMenu, "quest"); screen && party) screen->CallMenu(*party);
}

void PartyMenuMainMenu::DoSave() {
  if (SaveUI* save = SaveUI::Instance()) save->CallMenu();
}

// A party already set on the holder is kept; the running one is taken only when the handle is
// empty.
void PartyMenuUI::Start() {
  if (!playerParty) playerParty = Rpg::RpgController::PlayerParty();
}

void PartyMenuUI::CallMenu() {
  Rpg::PlayerParty* party = playerParty.Get();
  // The party found here is not stored, so the handle stays empty and the lookup is repeated at
  // the next call.
  if (!party) party = Rpg::RpgController::PlayerParty();  // a load brought a party of its own
  PartyMenuMainMenu* hub = mainMenu.Get();
  if (hub && party) hub->CallMenu(*party);
}

}  // namespace Orv::Vellora
