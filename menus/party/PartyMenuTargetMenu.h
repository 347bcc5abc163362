#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/UIController.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/items/InventorySlot.h"

namespace Orv::Rpg {

class AbilityItemAttribute;
class PlayerParty;
class SelectionMenuItem;
class UnitBattleController;
class UnitStats;

enum class PartyMenuTargetMenuType : int32_t { Item = 0, Ability = 1 };

// The heroes as targets of an item or a field ability used from the party menu. It applies the
// choice, refuses a target the ability would over-heal (and a caster who cannot cast) with the
// wrong sound, and stays open for the next use until the item runs out. A hero that a revive
// brings back from a fall that hid it is shown again where the party stands.
class PartyMenuTargetMenu : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Engine::GameObject> ownerPanel;
  Engine::Handle<Engine::Image> ownerIcon;
  Engine::Handle<Engine::Label> ownerNameText;
  Engine::Handle<Engine::Label> ownerInfoText;
  Engine::Handle<Engine::GameObject> itemPanel;
  Engine::Handle<Engine::Image> itemIcon;
  Engine::Handle<Engine::Label> itemNameText;
  Engine::Handle<Engine::Label> itemInfoText;
  Engine::Handle<Common::UIController> uIController;
  Engine::Handle<SelectionMenuItem> itemMenu;
  Engine::Handle<PlayerParty> playerParty;
  InventorySlotPtr inventorySlot;
  AbilitySlot currentItemSlot;
  Engine::Handle<UnitBattleController> owner;
  PartyMenuTargetMenuType mtype = PartyMenuTargetMenuType::Item;

  PartyMenuTargetMenu() { DoesNotStep(); }
  // Item mode: one of the slot's item is used per target chosen.
  void CallMenu(const InventorySlotPtr& inventorySlot);
  // Ability mode: the caster pays for each use.
  void CallMenu(UnitBattleController& owner, const AbilitySlot& abilitySlot);
  void ShowMenu() override;
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void DoResume();

  void ShowPanel();
  void RefreshItemPanel();
  void RefreshAbilityPanel();
  void ShowTargets();

  // The ability must not be used on a hero whose HP (MP) is full when it is barred from
  // over-healing HP (MP).
  static bool IsOverHeal(const AbilityItemAttribute& ability, UnitStats& hero);

 private:
  void OnTargetRun(Engine::GameObject& hero);
  void RunTargets(Engine::GameObject& hero);
  void RunTarget(Engine::GameObject& hero);
  void RunAbility(UnitBattleController& unit, const std::vector<UnitBattleController*>& targets);
  void Push();
  bool IsOverHeal(Engine::GameObject& hero) const;
  static void PlayWrong();
  Engine::Connection m_targetRun;
};

}  // namespace Orv::Rpg
