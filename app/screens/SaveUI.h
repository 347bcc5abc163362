#pragma once
#include <string>

#include "app/screens/SlotScreen.h"
#include "framework/core/SingletonUI.h"
#include "framework/input/Command.h"

namespace Orv::Vellora {

// The save screen: writes the running game into a manual slot; the autosaves are shown but
// cannot be chosen. A slot that holds a save asks before it is overwritten. A save that fails
// tells the player why and leaves the buttons as they were.
class SaveUI : public SlotScreen {
 public:
  static SaveUI* Instance() { return Common::SingletonLookup::Find<SaveUI>(); }

  void CallMenu();
  void ShowMenu() override;
  void ClickSaveSlot(const std::string& slot);
  void SaveGame();
  void RefreshSlots() override;
  void SelectLatestSave() override;
  // "Could not save: <reason>".
  static std::string SaveFailedText(const std::string& reason);

 private:
  void Save(bool fromDialog);
};

// A save slot's row command: "Yes", disabled for an autosave slot.
class SaveCommand : public Common::Command {
 public:
  Engine::Handle<SaveUI> saveUI;
  std::string saveslot;

  SaveCommand(SaveUI& saveUI, const std::string& saveslot);
  void Execute() override;
};

}  // namespace Orv::Vellora
