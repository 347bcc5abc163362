#pragma once
#include <string>

#include "app/screens/SlotScreen.h"
#include "framework/core/SingletonUI.h"
#include "framework/input/Command.h"

namespace Orv::Vellora {

// The load screen: loads any slot with a save, at once from the title and after a question while
// a game is running. A load the game refuses leaves the screen up under the message.
class LoadUI : public SlotScreen {
 public:
  bool isExistingGameRunning = false;

  static LoadUI* Instance() { return Common::SingletonLookup::Find<LoadUI>(); }

  void CallMenu(bool isExistingGameRunning);
  void ShowMenu() override;
  void ClickSaveSlot(const std::string& slot);
  void LoadGame();
  void RefreshSlots() override;
  void SelectLatestSave() override;
  // Closes the menus and begins a new game.
  void NewGame();
};

// A save slot's row command on the load screen: "Yes", never disabled.
class LoadCommand : public Common::Command {
 public:
  Engine::Handle<LoadUI> loadUI;
  std::string saveslot;

  LoadCommand(LoadUI& loadUI, const std::string& saveslot);
  void Execute() override;
};

}  // namespace Orv::Vellora
