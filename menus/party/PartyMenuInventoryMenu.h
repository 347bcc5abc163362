#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/UIController.h"
#include "rpg/items/Inventory.h"

namespace Orv::Rpg {

class InventoryMenuUI;
class PartyMenuTargetMenu;
class PlayerHUD;
class PlayerParty;

// What the party's item screens share: the panel, one hero HUD per active place, the embedded
// inventory list and the target screen that a confirmed row opens. The row listeners are held
// while the screen is shown; covered or popped, it hides both panels and answers nothing.
class PartyMenuItemScreen : public Engine::Component, public Common::IMultiMenu {
 public:
  std::vector<Engine::Handle<PlayerHUD>> playerHUDs;
  Engine::Handle<PartyMenuTargetMenu> partyMenuTargetMenu;
  Engine::Handle<InventoryMenuUI> inventoryMenuUI;
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<PlayerParty> playerParty;

  PartyMenuItemScreen() { DoesNotStep(); }
  // Keeps the party and pushes the screen (back allowed).
  void CallMenu(PlayerParty& party);
  void DisableMenu() override { HideMenu(); }
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void OnDisable() override { m_rowEvents.clear(); }

  // HUD i shows active hero i; the others are off.
  void SetupHeroes();
  virtual void BuildMenu() = 0;

 protected:
  // The panels shown, the strip titled, the rows listened to, the heroes set up and the list built.
  void Open();
  // The listeners dropped and both panels hidden.
  void Close();
  Inventory* PartyInventory() const;

 private:
  std::vector<Engine::Connection> m_rowEvents;
};

// Every item the party holds, on the all-items tab, field-usable ones confirmable, with a sort
// button that walks id, alphabetical and count order.
class PartyMenuInventoryMenu : public PartyMenuItemScreen {
 public:
  InventorySortType sortType = InventorySortType::id;  // what the next sort press applies

  void ShowMenu() override;
  void HideMenu() override { Close(); }
  void BuildMenu() override;
  void Sort();
};

// The field-usable consumables and the active heroes' field-usable abilities; an ability row is
// dimmed while its caster cannot cast it.
class PartyMenuRecoverMenu : public PartyMenuItemScreen {
 public:
  void ShowMenu() override;
  void HideMenu() override;
  void BuildMenu() override;
};

}  // namespace Orv::Rpg
