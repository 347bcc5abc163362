#pragma once
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/OrvButton.h"

namespace Orv::Rpg {
class GenericButtonInfoCommand;
}

namespace Orv::Vellora {

// The credits panel over the title: its back button (shortcut "UICancel") goes back to the title.
class CreditsUI : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Common::OrvButton> backButton;
  Engine::Handle<Common::UIController> uiController;

  CreditsUI() { DoesNotStep(); }

  void CallMenu();
  void DoBack();

  void ShowMenu() override;
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override;
  void SelectIndex(int) override {}
  int GetSelectedIndex() override { return -1; }
};

// The first menu of the game, a second after the title scene starts: Continue (while a save
// exists), New Game, Load Game and Settings as rows, and Credits ("UIAlt") and Quit ("UICancel")
// beside them. It sits at the root of the menu stack, so the back action does nothing here.
// New Game and Continue wait a second for their sound and take one choice only.
class TitleMenuUI : public Engine::Component, public Common::IMultiMenu {
 public:
  static constexpr float kStartDelay = 1.0f;  // from the scene's start to the menu
  static constexpr float kChoiceDelay = 1.0f;  // from New Game or Continue to the start

  Engine::Handle<Common::SelectionMenu> menu;
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<Common::OrvButton> creditsButton;
  Engine::Handle<Common::OrvButton> quitButton;
  Engine::Handle<CreditsUI> creditsUI;
  Engine::AssetRef<Engine::AudioClip> newGameClip;
  std::shared_ptr<Rpg::GenericButtonInfoCommand> continuegame, newgame, loadgame, settings;
  bool transitioning = false;

  void Start() override;

  void CallMenu();
  void DoContinue();
  void DoNewGame();
  void DoLoad() { Load(); }
  void DoOptions() { Options(); }
  void DoCredits();
  void DoQuit();
  void QuitYes();
  void QuitNo();
  void Load();
  void Options();
  void Credits() { DoCredits(); }

  void ShowMenu() override;
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

 private:
  void NewGame();
  void Continue();
  // Closes the menus and plays the clip; false when a choice is already pending.
  bool BeginTransition();

  Engine::Connection m_refusalClosed;
};

// The phone build's start: the support store first, then the title once the player leaves it.
// A store that cannot even be asked for (nothing provides it) leads to the title at once.
class MobileTitleStart : public Engine::Component {
 public:
  void Start() override;
  void OnDisable() override { m_closed.Disconnect(); }
  void Instance_OnDialogClosed();

 private:
  Engine::Connection m_closed;
};

}  // namespace Orv::Vellora
