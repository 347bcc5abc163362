/*
 * Keeps one hero, shows that hero's stat sheet and passes the same hero on to the tech or
 * equipment screen. CallMenu must store the hero before pushing, since ShowMenu and both ways on
 * read it from the field and do nothing with it when it is empty.
 */
#include "menus/party/PartyMenuHeroMenu.h"

#include "engine/ui/EventSystem.h"
#include "framework/menus/MultiMenuController.h"
#include "menus/common/HeroStatsUI.h"
#include "menus/party/PartyMenuEquipmentMenu.h"
#include "menus/party/PartyMenuTechMenu.h"

namespace Orv::Rpg {

void PartyMenuHeroMenu::CallMenu(Engine::GameObject& hero) {
  m_Hero = hero;
  if (auto* menus = Common::MultiMenuController::Instance()) menus->NextMenu(*this, false);
}

void PartyMenuHeroMenu::ShowMenu() {
  if (Engine::GameObject* holder = m_MenuHolder.Get()) holder->SetActive(true);
  Engine::GameObject* hero = m_Hero.Get();
  if (HeroStatsUI* sheet = heroStatsUI.Get(); sheet && hero) sheet->SetUnit(*hero);
  if (auto* panel = m_UIController.Get()) panel->Show();
}

void PartyMenuHeroMenu::DisableMenu() {
  // Only the holder is switched off here, while Hide touches only the panel. ShowMenu therefore
  // turns both back on.
  if (Engine::GameObject* holder = m_MenuHolder.Get()) holder->SetActive(false);
}

void PartyMenuHeroMenu::Hide() {
  if (auto* panel = m_UIController.Get()) panel->Hide();
}

int PartyMenuHeroMenu::GetSelectedIndex() {
  const Engine::EventSystem* events = Engine::EventSystem::current();
  lastSelected = events ? events->currentSelectedGameObject() : nullptr;
  // The highlight is kept in lastSelected instead of as a number, so SelectIndex ignores its
  // argument.
  return -1;
}

void PartyMenuHeroMenu::SelectIndex(int) {
  if (Engine::GameObject* button = lastSelected.Get()) Common::MultiMenuController::SelectButton(button);
}

void PartyMenuHeroMenu::DoTech() {
  Engine::GameObject* hero = m_Hero.Get();
  if (PartyMenuTechMenu* screen = m_PartyMenuTechMenu.Get(); screen && hero) screen->CallMenu(*hero);
}

void PartyMenuHeroMenu::DoEquipment() {
  Engine::GameObject* hero = m_Hero.Get();
  if (PartyMenuEquipmentMenu* screen = m_PartyMenuEquipmentMenu.Get(); screen && hero) screen->CallMenu(*hero);
}

}  // namespace Orv::Rpg
