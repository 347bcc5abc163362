#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/UIController.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/InventorySlot.h"

namespace Orv::Rpg {

class InventoryMenuUI;
class ItemInfoUI;

// What every shop screen does the same way: the party's bag, the menu stack, the wrong sound and
// the info strip at the top.
namespace ShopScreen {

Inventory* PartyInventory();
void Push(Common::IMultiMenu& screen);
void Back();
void PlayWrong();
// The strip titled `title`, with back, navigation, OK, background and the gold panel.
void ShowStrip(const std::string& title);
void ShowStrip(const std::string& title, const std::string& help);
void StripText(const std::string& text);
void ClearStrip();

}  // namespace ShopScreen

// A shop screen over the inventory screen's tabs and rows, with the item panel beside them and
// its own panel around both.
class ShopListScreen : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<InventoryMenuUI> inventoryMenuUI;
  Engine::Handle<ItemInfoUI> itemInfoUI;
  Engine::Handle<Common::UIController> uiController;

  ShopListScreen() { DoesNotStep(); }
  void DisableMenu() override { HideMenu(); }
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

 protected:
  using SlotAction = std::function<void(const InventorySlotPtr&)>;
  // Shows the panel and the rows.
  void ShowList();
  // Listens to a row's confirmation and highlight until HideList.
  void Listen(SlotAction onRun, SlotAction onSelect);
  // Hides both, stops listening and clears the strip.
  void HideList();

 private:
  Engine::Connection m_run;
  Engine::Connection m_select;
};

}  // namespace Orv::Rpg
