#pragma once
#include <functional>
#include <initializer_list>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/UIController.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/MultiMenuController.h"
#include "menus/common/InfoUI.h"
#include "rpg/RpgController.h"

namespace Orv::Vellora::ScreenRows {

// Clears the information strip, when there is one.
inline void ClearStrip() {
  if (Rpg::InfoUI* strip = Rpg::InfoUI::Instance()) strip->Clear();
}

// Replaces the list's rows with plain rows (interactable, no shortcut, no hold) and highlights
// the first.
inline void Set(Common::SelectionMenu* list, std::initializer_list<Rpg::GenericButtonInfoCommand> rows) {
  if (!list) return;
  list->DestroyButtons();
  for (const auto& row : rows)
    list->AddButton(std::make_shared<Rpg::GenericButtonInfoCommand>(row), false, true, false);
  list->SelectFirstButton();
}

inline void SelectIndex(const Engine::Handle<Common::SelectionMenu>& menu, int index) {
  if (Common::SelectionMenu* list = menu.Get()) list->SelectIndex(index);
}

inline int SelectedIndex(const Engine::Handle<Common::SelectionMenu>& menu) {
  const Common::SelectionMenu* list = menu.Get();
  return list ? list->GetSelectedButtonIndex() : -1;
}

// One frame of a scene's root menu keeper (the town's, the world map's): as a scripted event
// begins every menu is closed once; on the first frame without one `callMenu` opens the root
// menu again. `hidden` is the keeper's own: true while the root menu is closed.
inline void KeepRootMenu(bool& hidden, const std::function<void()>& callMenu) {
  const Rpg::RpgController* game = Rpg::RpgController::Instance();
  if (!game) return;
  if (game->inGlobalEvent) {
    if (hidden) return;
    if (Common::MultiMenuController* menus = Common::MultiMenuController::Instance()) menus->CloseAllMenus();
    hidden = true;
  } else if (hidden) {
    hidden = false;
    if (callMenu) callMenu();
  }
}

}  // namespace Orv::Vellora::ScreenRows

namespace Orv::Vellora {

// A menu screen of one panel and one list: hiding or disabling it hides the panel and clears the
// strip, and the stack's row index is the list's. A screen of a level that goes with its level
// while shown (left by a doorway or a teleport, not by its own exit) takes its strip along, whose
// buttons would call it.
class PanelListMenu : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Common::UIController> uiController;

  void DisableMenu() override { Hide(); }
  void HideMenu() override { Hide(); }
  void SelectIndex(int index) override { ScreenRows::SelectIndex(List(), index); }
  int GetSelectedIndex() override { return ScreenRows::SelectedIndex(List()); }
  void OnDisable() override {
    if (m_shown) Hide();
  }

 protected:
  virtual const Engine::Handle<Common::SelectionMenu>& List() const = 0;
  void ShowPanel() {
    if (auto* panel = uiController.Get()) panel->Show();
    m_shown = true;
  }
  void Hide() {
    if (auto* panel = uiController.Get()) panel->Hide();
    ScreenRows::ClearStrip();
    m_shown = false;
  }

 private:
  bool m_shown = false;
};

}  // namespace Orv::Vellora
