#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "framework/input/Command.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/services/ObjectPooler.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/ItemEnums.h"
#include "world/quests/Quest.h"

namespace Orv::Rpg {

class AbilityItemAttribute;
class QuestSlot;
class UnitBattleController;

using QuestSlotPtr = std::shared_ptr<QuestSlot>;

// A row of an ability of a unit: its name and description, "MP" and the cost for that unit, and
// with `showOwner` the unit's name. Disabled while the unit cannot use it now (a silenced unit
// keeps only its default attack); a slot without an item is a disabled "Empty" row.
class AbilitySlotCommand : public Common::Command {
 public:
  using RunAbilitySlot = std::function<void(UnitBattleController& owner, const AbilitySlot& abilitySlot)>;
  using SelectAbilitySlot = std::function<void(const AbilitySlot& abilitySlot)>;

  Engine::Handle<UnitBattleController> owner;
  AbilitySlot abilitySlot;

  AbilitySlotCommand(const AbilitySlot& abilitySlot, UnitBattleController* owner, RunAbilitySlot run,
                     SelectAbilitySlot select, bool showOwner);
  void Execute() override;
  void Select() override;

 private:
  RunAbilitySlot m_RunAbilitySlot;
  SelectAbilitySlot m_SelectAbilitySlot;
};

// A row naming one battle unit as the target of an action. A hero shows its battle portrait and
// is disabled when its dead state does not match the list's (a living hero in a list of the
// fallen, a fallen one in a list of the living); enemies are never disabled.
class TargetUnitCommand : public Common::Command {
 public:
  using TargetCallback = std::function<void(UnitBattleController& target)>;

  Engine::Handle<UnitBattleController> owner;
  Engine::Handle<UnitBattleController> target;

  TargetUnitCommand(UnitBattleController* owner, UnitBattleController& target, bool isEnemy, bool isDeadTargets,
                    TargetCallback select, TargetCallback run);
  void Execute() override;
  void Select() override;

 private:
  bool m_IsEnemy = false;
  TargetCallback m_RunTarget;
  TargetCallback selectTarget;
};

// A hero row of the party screens: name, portrait and, read anew each time, the HP and MP line.
// Dimmed by the ability it is for: a revive dims the living, an ally ability the fallen.
class PartyMenuTargetCommand : public Common::Command {
 public:
  using HeroCallback = std::function<void(Engine::GameObject& hero)>;

  Engine::Handle<Engine::GameObject> target;

  PartyMenuTargetCommand(const AbilityItemAttribute* ability, Engine::GameObject& hero, HeroCallback run,
                         HeroCallback select);
  Common::OptionalText info2() const override;
  void Execute() override;
  void Select() override;

  // "<size=80%>HP <size=100%>25/<size=80%>60<size=100%>  <size=80%>MP <size=100%>..." of the
  // hero's stats, whole numbers.
  static std::string HpMpLine(Engine::GameObject& hero);

 private:
  HeroCallback m_RunTarget;
  HeroCallback m_SelectTarget;
};

// A quest row: its name (with " [Completed]" once completed) and description. Highlighting it
// is what the screen listens to; confirming it does nothing.
class QuestSlotCommand : public Common::Command {
 public:
  using SelectQuestSlot = std::function<void(const QuestSlotPtr& questSlot)>;

  QuestSlotPtr questSlot;

  QuestSlotCommand(QuestSlotPtr questSlot, SelectQuestSlot select);
  void Select() override;

 private:
  SelectQuestSlot m_RunQuestSlot;
};

// A row that only shows an owned item, always disabled.
class ReadOnlySlotCommand : public Common::Command {
 public:
  InventorySlotPtr inventorySlot;
  MenuItemType menuItemType = MenuItemType::field;

  explicit ReadOnlySlotCommand(InventorySlotPtr inventorySlot);
};

// The list of typed rows that the RPG screens fill: owned items, abilities, battle targets,
// heroes as targets of the party screens, and quests. Each row is a pooled button bound to its
// row command; the widget turns the rows' confirm and highlight into the typed events below.
// Rows of each kind come from their own pool, made from the templates named in the tuning
// values' default assets (the target template also carries a TargetHUD).
class SelectionMenuItem : public Common::SelectionMenu {
 public:
  Common::ObjectPooler buttonAbilityPooler;
  Common::ObjectPooler buttonItemPooler;  // item and quest rows
  Common::ObjectPooler buttonTargetPooler;
  Common::ObjectPooler buttonGenericPooler;  // no row kind draws from it

  Engine::Event<SelectionMenuItem, const InventorySlotPtr&> OnInventorySlotRun;
  Engine::Event<SelectionMenuItem, const InventorySlotPtr&> OnInventorySlotSelect;
  Engine::Event<SelectionMenuItem, UnitBattleController&, const AbilitySlot&> OnAbilitySlotRun;
  Engine::Event<SelectionMenuItem, const AbilitySlot&> OnAbilitySlotSelect;
  Engine::Event<SelectionMenuItem, UnitBattleController&> OnTargetRun;
  Engine::Event<SelectionMenuItem, UnitBattleController&> OnTargetSelected;
  Engine::Event<SelectionMenuItem, Engine::GameObject&> OnPartyMenuTargetRun;
  Engine::Event<SelectionMenuItem, Engine::GameObject&> OnPartyMenuTargetSelect;
  Engine::Event<SelectionMenuItem, const QuestSlotPtr&> OnQuestSlotSelected;

  void AddInventorySlots(const InventoryBag& inventorySlots, MenuItemType menuItemType, bool isInteractable, bool isHold);
  void AddInventorySlot(const InventorySlotPtr& inventorySlot, MenuItemType menuItemType, bool isInteractable,
                        bool isHold);
  // Ability rows are always interactable.
  void AddAbilitySlots(const std::vector<AbilitySlot>& abilitySlots, UnitBattleController* owner, bool showOwner,
                       bool isHold);
  void AddAbilitySlot(const AbilitySlot& abilitySlot, UnitBattleController* owner, bool showOwner, bool isHold);
  // A dead enemy gets no row unless dead targets are wanted; heroes are always listed.
  void AddTargets(UnitBattleController* owner, const std::vector<Engine::Handle<UnitBattleController>>& targets,
                  bool isEnemy, bool isDeadTargets);
  void AddTarget(UnitBattleController* owner, UnitBattleController& target, bool isEnemy, bool isDeadTargets);
  // One row per active hero; the reserve is not listed.
  void AddPartyMenuTargetUnits(const AbilityItemAttribute* ability,
                               const std::vector<Engine::Handle<Engine::GameObject>>& activeParty,
                               const std::vector<Engine::Handle<Engine::GameObject>>& inactiveParty);
  void AddPartyMenuTargetUnit(const AbilityItemAttribute* ability, Engine::GameObject& hero);
  // The quests not completed, then the completed ones, each group in list order.
  void AddQuestSlots(const std::vector<QuestSlotPtr>& questSlots);
  // The quests of those types, in list order.
  void AddQuestSlots(const std::vector<QuestSlotPtr>& questSlots, const std::vector<QuestType>& questTypes);
  void AddQuestSlot(const QuestSlotPtr& questSlot);

  // Every row reads its info lines again from its command (the HP and MP of party targets).
  void RefreshPlayerMenuTargetUnits();

  // New lists in input order.
  static InventoryBag FilterInventorySlots(const InventoryBag& inventorySlots, const std::vector<ItemType>& itemTypes);
  static InventoryBag FilterInventorySlots(const InventoryBag& inventorySlots,
                                           const std::vector<EquipmentType>& equipmentTypes);
  static InventoryBag FilterInventorySlots(const InventoryBag& inventorySlots, EquipmentType equipmentType);

 private:
  // A free button of the pool, else a new one of the template; nullptr (logged) when the
  // template is unknown.
  Engine::GameObject* TakeButton(Common::ObjectPooler& pool, const std::string& rowTemplate);
};

// The same pools without events: rows that only show an inventory.
class SelectionMenuItemReadOnly : public Common::SelectionMenu {
 public:
  Common::ObjectPooler buttonAbilityPooler;
  Common::ObjectPooler buttonItemPooler;
  Common::ObjectPooler buttonTargetPooler;
  Common::ObjectPooler buttonGenericPooler;

  void AddInventorySlot(const InventorySlotPtr& inventorySlot);
  // A gold row when the inventory holds gold, then every slot, bag by bag.
  void AddInventory(const Inventory& inventory);
  void AddInventorySlots(const InventoryBag& inventorySlots, EquipmentType equipmentType);
};

}  // namespace Orv::Rpg
