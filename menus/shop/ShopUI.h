#pragma once
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Services.h"
#include "framework/core/Singleton.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/NumericInput.h"
#include "framework/widgets/OrvButton.h"
#include "menus/shop/ShopScreen.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/ItemEnums.h"
#include "world/WorldServices.h"

namespace Orv::Rpg {

class ItemWindow;
class ShopAlchemyUI;
class ShopQuantity;
class ShopReforgeUI;

// The shop's main menu: buy, sell, alchemy, reforge and the support store.
class ShopUI : public Common::Singleton<ShopUI>, public Common::IMultiMenu, public IShopMenu {
 public:
  Engine::Handle<Common::SelectionMenu> menu;
  Engine::Handle<class ShopInventoryUI> shopInventoryUI;
  Engine::Handle<ShopAlchemyUI> shopAlchemyUI;
  Engine::Handle<ShopReforgeUI> shopReforgeUI;
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<Inventory> inventory;  // the stock given to the last CallMenu

  ShopUI() { DoesNotStep(); }
  // Serves the world's shopkeepers while enabled.
  void OnEnable() override;
  void OnDisable() override { m_provided.Reset(); }
  // Opens the shop on this stock.
  void CallMenu(Inventory& stock) override;
  void BuildMenu();
  void DoClickBuy();
  void DoClickSell();
  void DoClickAlchemy();
  void DoClickReforge();
  void DoMicroTransaction();

  void ShowMenu() override;
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

 private:
  Common::Services::Registration m_provided;
};

// The buy or the sell list: the inventory screen's tabs and rows over the stock or the party's
// bag, the item panel for the highlighted row, and the quantity dialog for a confirmed one. It
// remembers its tab while the dialog covers it.
class ShopInventoryUI : public ShopListScreen {
 public:
  Engine::Handle<ShopQuantity> shopQuantity;
  MenuItemType menuItemType = MenuItemType::buy;
  Engine::Handle<Inventory> inventory;
  int inventoryCat = 0;

  void CallMenu(Inventory& listed, MenuItemType type);
  void BuildMenu();
  void Buy(const InventorySlotPtr& slot);
  void Sell(const InventorySlotPtr& slot);

  void ShowMenu() override;
  void HideMenu() override { HideList(); }
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

 private:
  void OnSelect(const InventorySlotPtr& slot);
  void OnRun(const InventorySlotPtr& slot);
};

// How many to buy or sell: the number field runs within the trade's bounds, the amount line
// shows the total and the gold after it, and OK makes the trade.
class ShopQuantity : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Engine::Image> itemIcon;
  Engine::Handle<Engine::Label> itemName;
  Engine::Handle<Engine::Label> infoText;
  Engine::Handle<Engine::Label> amountText;
  Engine::Handle<Common::NumericInput> numericInput;
  Engine::Handle<Common::OrvButton> okButton;
  Engine::Handle<Common::UIController> uiController;
  bool isBuy = true;
  InventorySlotPtr inventorySlot;
  Engine::Handle<Inventory> partyInventory;
  Engine::Handle<Inventory> shopInventory;
  int32_t quantity = 1;

  ShopQuantity() { DoesNotStep(); }
  void CallMenu(Inventory& fromInventory, const InventorySlotPtr& slot, bool buying);
  int32_t GetPrice() const;
  void RefreshQuantity(int32_t value);
  void DoClickButton();

  void ShowMenu() override;
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override { return -1; }

 private:
  void SetNumeric();
  void SetText();
  void RefreshAmount();
  void RefreshButtons();
  Engine::Connection m_changed;
};

// An item popup: the piece in its box and a message over a glow, with the common or the rare
// item sound. The collect button lets the player go on once `duration` seconds have passed.
class ShopFlairUI : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<ItemWindow> popupItem;
  Engine::Handle<Engine::Label> popupText;
  Engine::Handle<Engine::GameObject> popupEffect;
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<Common::OrvButton> collectButton;
  // Unset, the interface's own item sounds play.
  Engine::AssetRef<Engine::AudioClip> sndCommonItem;
  Engine::AssetRef<Engine::AudioClip> sndRareItem;
  float duration = 2.0f;
  float ctrDuration = 0.0f;
  bool running = false;
  bool canExit = false;
  std::string msg;
  InventorySlotPtr item;

  void CallMenu(const InventorySlotPtr& slot, const std::string& message);
  void Update() override;
  void DoCollect();
  void RefreshValues(const InventorySlotPtr&) {}

  void ShowMenu() override;
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override;
  void SelectIndex(int) override {}
  int GetSelectedIndex() override { return -1; }
};

}  // namespace Orv::Rpg
