#pragma once
#include <memory>
#include <vector>

#include "battle/BattleServices.h"
#include "battle/unit/ItemTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Rpg {

class BattleATBUI;
class BattleCommandAbility;
class BattleCommandItem;
class BattleCommandTarget;
class GenericButtonInfoCommand;
class SelectionMenuItem;
class UnitBattleController;

// What the battle command screens share: the panel, the acting hero and the stack calls that
// go to the row list.
class BattleCommandScreen : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Common::UIController> m_UIController;
  Engine::Handle<UnitBattleController> player;

  BattleCommandScreen() { DoesNotStep(); }
  void HideMenu() override { Hide(); }
  void DisableMenu() override { Hide(); }
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void OnDisable() override { m_rowEvents.clear(); }

 protected:
  virtual Common::SelectionMenu* List() const = 0;
  // The screen's hide step: the panel goes, and the rows stop answering.
  virtual void Hide();
  void ShowPanel();
  // Pushes the screen for the hero.
  void Push(UnitBattleController& owner, bool disableBack);
  // Listeners of the rows, held while the screen is shown.
  std::vector<Engine::Connection> m_rowEvents;
};

// The root screen: attack, skills, burst (with a licence), item and defend (with a defend
// ability). The hero must choose: the root has no way back.
class BattleCommandMenu : public BattleCommandScreen {
 public:
  Engine::Handle<BattleCommandAbility> m_BattleCommandAbility;
  Engine::Handle<BattleCommandItem> m_BattleCommandItem;
  Engine::Handle<BattleCommandTarget> m_BattleCommandTarget;
  Engine::Handle<Common::SelectionMenu> menu;
  Engine::Handle<BattleATBUI> battleATBUI;
  std::shared_ptr<GenericButtonInfoCommand> attack, ability, burst, item, defend;

  void CallMenu(UnitBattleController& owner);
  void ShowMenu() override;
  void BuildMenu();

 protected:
  Common::SelectionMenu* List() const override { return menu.Get(); }
  void Hide() override;
};

// The hero's skills; a row is disabled while the hero cannot use that skill now.
class BattleCommandAbility : public BattleCommandScreen {
 public:
  Engine::Handle<BattleCommandTarget> m_BattleCommandTarget;
  Engine::Handle<BattleATBUI> battleATBUI;
  Engine::Handle<SelectionMenuItem> itemMenu;

  void CallMenu(UnitBattleController& owner);
  void ShowMenu() override;

 protected:
  Common::SelectionMenu* List() const override;
  void Hide() override;
};

// The party's items of the screen's types. A row counts what the hero's allies have already
// chosen to use and not used yet, so the last potion cannot be picked twice.
class BattleCommandItem : public BattleCommandScreen {
 public:
  Engine::Handle<BattleCommandTarget> m_BattleCommandTarget;
  Engine::Handle<BattleATBUI> battleATBUI;
  Engine::Handle<SelectionMenuItem> itemMenu;
  std::vector<ItemType> itemTypes;

  void CallMenu(UnitBattleController& owner, std::vector<ItemType> itemTypes);
  void ShowMenu() override;

 protected:
  Common::SelectionMenu* List() const override;
  void Hide() override;
};

// The target of the chosen ability: a list for abilities aimed at one ally, one fallen ally or
// one enemy; every other kind is aimed at once and the screen closes in the step it opened.
class BattleCommandTarget : public BattleCommandScreen {
 public:
  Engine::Handle<SelectionMenuItem> itemMenu;
  AbilitySlot currentItemSlot;

  void CallMenu(UnitBattleController& owner, const AbilitySlot& current);
  void ShowMenu() override;
  // Hands the choice to the hero and closes every screen of the chain.
  void RunTarget(const BattlerList& targets);
  void SelectTarget(UnitBattleController& target);

 protected:
  Common::SelectionMenu* List() const override;
};

// Where the battle opens the command screens.
class BattleCommandUI : public Engine::Component, public IBattleCommandUI {
 public:
  Engine::Handle<BattleCommandMenu> m_BattleCommandMenu;

  BattleCommandUI() { DoesNotStep(); }
  void CallMenu(UnitBattleController& owner) override;
};

}  // namespace Orv::Rpg
