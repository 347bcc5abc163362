/*
 * Lists the active heroes as buttons and hands the chosen one to a callback supplied by the
 * caller. CallMenu stores the party, callback and badge flags before pushing, and ShowMenu then
 * has BuildMenu make everything anew from them. Buttons come first, then the badges parented to
 * them, then the first selection. Highlighting a hero only changes the help text on the strip.
 */
#include "menus/party/PartyMenuHeroSelectMenu.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/LocStrings.h"
#include "framework/text/FormatText.h"
#include "menus/common/InfoUI.h"
#include "menus/common/PartyCommands.h"
#include "menus/party/PartyEquipPointsInfo.h"
#include "menus/party/PartyTechPointsInfo.h"
#include "rpg/PlayerParty.h"

namespace Orv::Rpg {

using Common::LocStrings;

void PartyMenuHeroSelectMenu::CallMenu(PlayerParty& party, HeroSelect select, bool techInfo, bool equipInfo) {
  playerParty = party;
  heroSelect = std::move(select);
  showTechInfo = techInfo;
  showEquipInfo = equipInfo;
  if (auto* menus = Common::MultiMenuController::Instance()) menus->NextMenu(*this, false);
  else Engine::Log::Error(name() + ": no menu stack in the loaded scenes");
}

void PartyMenuHeroSelectMenu::ShowMenu() {
  Show();
  if (InfoUI* strip = InfoUI::Instance())
    strip->Show(LocStrings::MenuPartySelect().Value(), true, true, true, true);
  BuildMenu();
}

void PartyMenuHeroSelectMenu::BuildMenu() {
  // The badges are children of the list's buttons, so they are destroyed before the buttons are.
  // Clearing the vector keeps handles from piling up over repeated openings.
  for (const auto& badge : techButtons)
    if (Engine::GameObject* go = badge.Get()) Engine::Destroy(go);
  techButtons.clear();
  Common::SelectionMenu* list = menu.Get();
  PlayerParty* party = playerParty.Get();
  if (!list) return;
  list->DestroyButtons();
  // Checked after the old buttons are gone, so without a party the list ends up empty instead of
  // showing former heroes.
  if (!party) return;
  for (const auto& handle : party->activeParty)
    if (Engine::GameObject* hero = handle.Get())
      list->AddButton(std::make_shared<HeroSelectCommand>(
                          *hero, [this](Engine::GameObject& h) { DoCharacter(h); },
                          [this](const std::string& heroName) { DoSelect(heroName); }),
                      false, true, false);
  // Badges go by place: button i is active hero i.
  auto addBadges = [&](const std::string& prefab, auto setPlace) {
    for (int i = 0; i < list->ButtonCount(); ++i) {
      Engine::GameObject* button = list->GetButton(i);
      Engine::GameObject* badge = button ? Engine::GameObject::Instantiate(prefab, &button->transform()) : nullptr;
      if (!badge) continue;
      setPlace(*badge, i);
      // Both kinds share this vector: with three heroes and both flags set it holds six badges,
      // all removed by the next build.
      techButtons.emplace_back(badge);
    }
  };
  if (showTechInfo)
    addBadges(techPointsTemplate, [](Engine::GameObject& badge, int i) {
      if (auto* info = badge.GetComponent<PartyTechPointsInfo>()) info->SetIndex(i);
    });
  if (showEquipInfo)
    addBadges(equipPointsTemplate, [](Engine::GameObject& badge, int i) {
      if (auto* info = badge.GetComponent<PartyEquipPointsInfo>()) info->SetIndex(i);
    });
  list->SelectFirstButton();
}

void PartyMenuHeroSelectMenu::DoCharacter(Engine::GameObject& hero) {
  // An empty std::function throws when called, so a picker opened without a callback ignores the
  // choice.
  if (heroSelect) heroSelect(hero);
}

void PartyMenuHeroSelectMenu::DoSelect(const std::string& heroName) {
  if (InfoUI* strip = InfoUI::Instance())
    strip->SetText(Common::FormatText(LocStrings::MenuPartySelectHelp().Value(), heroName));
}

void PartyMenuHeroSelectMenu::SelectIndex(int index) {
  if (Common::SelectionMenu* list = menu.Get()) list->SelectIndex(index);
}

int PartyMenuHeroSelectMenu::GetSelectedIndex() {
  const Common::SelectionMenu* list = menu.Get();
  return list ? list->GetSelectedButtonIndex() : -1;
}

void PartyMenuHeroSelectMenu::Show() {
  if (auto* panel = uIController.Get()) panel->Show();
}

void PartyMenuHeroSelectMenu::Hide() {
  if (auto* panel = uIController.Get()) panel->Hide();
}

}  // namespace Orv::Rpg
