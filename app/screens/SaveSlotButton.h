#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/OrvButton.h"

namespace Orv::Vellora {

struct SaveSummary;

// One slot of the save and load screens: its label, the party's portraits and levels, the date
// and time played, and where the party was.
class SaveSlotButton : public Engine::Component {
 public:
  std::string saveslot;
  std::string displayName;
  Engine::Handle<Common::OrvButton> escButton;
  Engine::Handle<Engine::Label> fileNameText;
  Engine::Handle<Engine::Label> infoText1;
  Engine::Handle<Engine::Label> infoText2;
  std::vector<Engine::Handle<Engine::Image>> portraits;
  std::vector<Engine::Handle<Engine::Label>> levelTexts;
  bool isAutoSave = false;

  SaveSlotButton() { DoesNotStep(); }
  void Awake() override { escButton = GetComponent<Common::OrvButton>(); }

  // Shows the slot's file as it is now. A file that cannot be read shows as unreadable (and is
  // logged), so one broken slot leaves the others as they are.
  void InitButton();
  // The text of a slot whose file cannot be read.
  static std::string UnreadableText();

 private:
  void ShowSummary(const SaveSummary& summary);
};

// The slot buttons of a slot screen in display order: the autosaves first, then the manual slots
// from 1.
class SaveSlotsHolder : public Engine::Component {
 public:
  std::vector<Engine::Handle<SaveSlotButton>> saveSlots;
  Engine::Handle<Common::UIController> uIController;

  SaveSlotsHolder() { DoesNotStep(); }
  // Names the buttons by their places (the screens do so each time they are shown).
  void NameSlots();
  void Show();
  void Hide();
};

}  // namespace Orv::Vellora
