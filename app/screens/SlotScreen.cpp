/*
 * Gives the slot screens their common opening, closing and highlighting. Open names the buttons
 * before the derived screen refreshes and selects them, since both steps go by slot name. The
 * shown flag is raised on opening and dropped on hiding or covering.
 */
#include "app/screens/SlotScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/menus/MultiMenuController.h"
#include "menus/common/InfoUI.h"

namespace Orv::Vellora {

void SlotScreen::Open(const std::string& title, const std::string& help) {
  m_InMenu = true;
  if (SaveSlotsHolder* holder = m_SaveSlots.Get()) {
    holder->NameSlots();
    holder->Show();
  }
  if (Rpg::InfoUI* strip = Rpg::InfoUI::Instance()) {
    strip->Show(title, true, true, true, true);
    strip->SetText(help);
  }
  RefreshSlots();
  SelectLatestSave();
}

void SlotScreen::HideMenu() {
  m_InMenu = false;
  if (Rpg::InfoUI* strip = Rpg::InfoUI::Instance()) strip->Clear();
  if (SaveSlotsHolder* holder = m_SaveSlots.Get()) holder->Hide();
}

int SlotScreen::GetSelectedIndex() {
  Engine::EventSystem* events = Engine::EventSystem::current();
  // Remembers the highlighted object itself for SelectIndex. The answer is a fixed -1, because the
  // place is kept by this handle and not by a row number.
  lastSelected = events ? events->currentSelectedGameObject() : nullptr;
  return -1;
}

void SlotScreen::SelectIndex(int) {
  Engine::GameObject* last = lastSelected.Get();
  // Anything other than a button may have held the highlight, so the component is checked before
  // it is restored.
  if (last && last->GetComponent<Common::OrvButton>()) Common::MultiMenuController::SelectButton(last);
}

SaveSlotButton* SlotScreen::ButtonOf(const std::string& slot) const {
  const SaveSlotsHolder* holder = m_SaveSlots.Get();
  if (!holder) return nullptr;
  for (const auto& button : holder->saveSlots)
    if (button && button->saveslot == slot) return button.Get();
  return nullptr;
}

void SlotScreen::Select(SaveSlotButton& button) { Common::MultiMenuController::SelectButton(&button.gameObject()); }

}  // namespace Orv::Vellora
