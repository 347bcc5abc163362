#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/input/Command.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/OrvButton.h"
#include "rpg/items/Alchemy.h"

namespace Orv::Rpg {

class EquipWindow;
class ItemWindow;
class SelectionMenuItem;
class ShopAlchemyReqUI;

// A recipe row: the result's name, description and icon; highlighting shows the recipe,
// confirming asks to make it.
class AlchemyRecipieCommand : public Common::Command {
 public:
  using SelectAlchemy = std::function<void(const Alchemy& recipie, bool discovered)>;
  using RunAlchemy = std::function<void(const Alchemy& recipie)>;
  const Alchemy* recipie = nullptr;
  bool discovered = true;
  SelectAlchemy selectAlchemy;
  RunAlchemy runAlchemy;

  AlchemyRecipieCommand(const Alchemy& recipie, SelectAlchemy selectAlchemy, RunAlchemy runAlchemy);
  void Select() override;
  void Execute() override;
};

// A recipe's result and its requirement boxes, the last one used for the gold cost.
class AlchemyWindow : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> resultLabel;
  Engine::Handle<Engine::Label> requirementsLabel;
  Engine::Handle<ItemWindow> resultItem;
  std::vector<Engine::Handle<ItemWindow>> reqHuds;

  AlchemyWindow() { DoesNotStep(); }
  void Clear();
  void SetupRecipie(const Alchemy& recipie, bool discovered);
  // The boxes of the recipe list: each requirement, dimmed while the bag holds too few, then the
  // cost ("???" while it waits on the pieces to be chosen).
  void SetupReqs(const Alchemy& recipie);
  // The boxes of the ingredient screen: the chosen pieces at full alpha, the others dimmed, then
  // the cost of what is chosen.
  void SetupReqs(const Alchemy& recipie, const IngredientList& chosenSlots);
  void SetupGoldReqHUD(int index, int32_t goldVal);

 private:
  void SetupCost(std::size_t index, const Alchemy& recipie, const IngredientList* chosen);
};

// The recipe list: every recipe the chapter reached allows.
class ShopAlchemyUI : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Common::UIController> menuUIController;
  Engine::Handle<Common::UIController> infoUIController;
  Engine::Handle<SelectionMenuItem> menu;
  Engine::Handle<AlchemyWindow> alchemyWindow;
  Engine::Handle<ShopAlchemyReqUI> shopAlchemyReqUI;

  ShopAlchemyUI() { DoesNotStep(); }
  void CallMenu();
  void BuildMenu();
  static bool AllowedRank(int32_t rank);
  static bool RequirementsMet(const Alchemy& recipie);
  void SelectAlchemy(const Alchemy& recipie, bool discovered);
  void RunAlchemy(const Alchemy& recipie);

  void ShowMenu() override;
  void DisableMenu() override { Hide(); }
  void HideMenu() override { Hide(); }
  void Hide();
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
};

// The ingredient screen: stackables are taken at once, the player picks each piece of
// equipment, and Fuse makes the result.
class ShopAlchemyReqUI : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Common::UIController> alchWindowController;
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<AlchemyWindow> alchemyWindow;
  Engine::Handle<Engine::GameObject> alchFuzeWindow;
  Engine::Handle<Common::OrvButton> fuzeButton;
  Engine::Handle<Engine::GameObject> alchChooseWindow;
  Engine::Handle<SelectionMenuItem> chooseMenu;
  Engine::Handle<EquipWindow> equipWindow;
  const Alchemy* recipie = nullptr;
  IngredientList ingredients;

  ShopAlchemyReqUI() { DoesNotStep(); }
  void CallMenu(const Alchemy& recipe);
  void SetupChooseWindow();
  void DoFuze();

  void ShowMenu() override;
  void DisableMenu() override { Hide(); }
  void HideMenu() override { Hide(); }
  void Hide();
  void SelectIndex(int) override {}
  int GetSelectedIndex() override { return -1; }

 private:
  void PopulateChoose();
  void OnChooseSelect(const InventorySlotPtr& slot);
  void OnChooseRun(const InventorySlotPtr& slot);
  Engine::Connection m_run;
  Engine::Connection m_select;
};

}  // namespace Orv::Rpg
