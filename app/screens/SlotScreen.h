#pragma once
#include <string>

#include "app/screens/SaveSlotButton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/menus/IMultiMenu.h"

namespace Orv::Vellora {

// What the save and load screens share: the slot panel, the strip, the remembered button and
// the slot clicks taken only while the screen is shown.
class SlotScreen : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<SaveSlotsHolder> m_SaveSlots;
  bool m_InMenu = false;
  Engine::Handle<Engine::GameObject> lastSelected;
  std::string currentSaveSlot;

  SlotScreen() { DoesNotStep(); }

  void HideMenu() override;
  void DisableMenu() override { HideMenu(); }
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

 protected:
  // Shows the panel and the strip, then refreshes and highlights the slots.
  void Open(const std::string& title, const std::string& help);
  virtual void RefreshSlots() = 0;
  virtual void SelectLatestSave() = 0;
  // The button of `slot`, or nullptr.
  SaveSlotButton* ButtonOf(const std::string& slot) const;
  static void Select(SaveSlotButton& button);
};

}  // namespace Orv::Vellora
