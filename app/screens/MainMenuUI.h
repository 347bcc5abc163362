#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/core/SingletonUI.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"

namespace Orv::Vellora {

class OptionsMenuUI;

// The menu of the field's main-menu button: Save Game, Load Game, Settings and Quit (to the
// title or out of the program). The game is paused from when it opens until it is closed; a
// screen opened from it keeps the pause.
class MainMenuUI : public Common::SingletonUI<MainMenuUI>, public Common::IMultiMenu {
 public:
  Engine::Handle<OptionsMenuUI> optionsMenuUI;
  Engine::Handle<Common::SelectionMenu> menu;
  Engine::Handle<Common::UIController> uiController;

  MainMenuUI() { DoesNotStep(); }

  // Does nothing while any menu of the game is open.
  void CallMenu();
  void DoSave();
  void DoLoad();
  void DoOptions();
  void DoQuit() { ShowQuitMenu(); }
  void ShowQuitMenu();
  void QuitNo();
  void QuitTitle();
  void QuitYes();
  void DoMicroTransaction() {}

  void ShowMenu() override;
  void DisableMenu() override;
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

 private:
  void Hide();
};

// A second pause menu of the same shape that nothing opens; its rows do nothing.
class DunUIMenu : public Common::SingletonUI<DunUIMenu>, public Common::IMultiMenu {
 public:
  Engine::Handle<Common::SelectionMenu> menu;
  Engine::Handle<Common::UIController> uiController;
  bool m_InMenu = false;

  DunUIMenu() { DoesNotStep(); }

  void CallMenu();
  void DoTest() {}

  void ShowMenu() override;
  void DisableMenu() override;
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
};

}  // namespace Orv::Vellora
