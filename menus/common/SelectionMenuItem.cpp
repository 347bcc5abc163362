/*
 * Builds the rows of selection lists. Adding an entry takes a row object from a pool, wraps the
 * entry in a command that carries its texts, icon and disabled state, and joins the two with
 * AddButton. When a row is confirmed or highlighted, its command calls a lambda that raises the
 * matching event of the list, so screens subscribe to the list and not to single rows. The filters
 * return reduced bags and add no rows themselves.
 */
#include "menus/common/SelectionMenuItem.h"

#include <algorithm>
#include <cmath>

#include "battle/unit/UnitBattleController.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/text/LocStrings.h"
#include "framework/text/NumberText.h"
#include "framework/widgets/OrvButton.h"
#include "menus/common/TargetHUD.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/InventorySlotCommand.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStats.h"
#include "world/quests/QuestSlot.h"

namespace Orv::Rpg {

using Engine::GameObject;

// ---- Row commands ----

AbilitySlotCommand::AbilitySlotCommand(const AbilitySlot& slot, UnitBattleController* unit, RunAbilitySlot run,
                                       SelectAbilitySlot select, bool showOwner)
    : owner(unit), abilitySlot(slot) {
  const Item* item = abilitySlot.item.Get();
  if (!item) {
    SetName(Common::LocStrings::Empty().Value());
    // The early return leaves both callbacks unset, so an empty row does nothing when highlighted
    // or confirmed.
    SetDisabled(true);
    return;
  }
  SetName(item->displayName.Value());
  SetDescription(item->GetDescription());
  if (abilitySlot.ability()) {
    SetInfo1(std::string());
    SetInfo2(std::string());
    const UnitStats* stats = unit ? unit->unitStats.Get() : nullptr;
    // The owner tag takes the second info line and is written only for slots with an ability. A
    // unit without unit info gives "[] ".
    if (showOwner && unit) SetInfo2("[" + (unit->unitInfo ? unit->unitInfo->GetName() : std::string()) + "] ");
    // Without stats there is nothing to work the cost out from, and the row reads a cost of 0.
    SetInfo1("MP " + Common::NumberText(stats ? stats->GetMpCost(abilitySlot) : 0.0f));
  }
  // A row without a unit is disabled, and otherwise CanCast decides at the moment the row is
  // built. A later change in MP needs a new row.
  SetDisabled(!unit || !unit->CanCast(abilitySlot));
  SetIcon(item->icon);
  m_RunAbilitySlot = std::move(run);
  m_SelectAbilitySlot = std::move(select);
}

void AbilitySlotCommand::Execute() {
  // The caster is looked up at the press, since it may have gone since the row was built. Select
  // needs no caster and so does not check for one.
  if (UnitBattleController* unit = owner.Get(); unit && m_RunAbilitySlot) m_RunAbilitySlot(*unit, abilitySlot);
}

void AbilitySlotCommand::Select() {
  if (m_SelectAbilitySlot) m_SelectAbilitySlot(abilitySlot);
}

// The callbacks come as select, then run, the reverse of the other row commands. Both have the
// same type, so swapping them would compile and make highlighting a target act on it.
TargetUnitCommand::TargetUnitCommand(UnitBattleController* unit, UnitBattleController& aimed, bool isEnemy,
                                     bool isDeadTargets, TargetCallback select, TargetCallback run)
    : owner(unit), target(aimed), m_IsEnemy(isEnemy), m_RunTarget(std::move(run)), selectTarget(std::move(select)) {
  SetName(aimed.unitInfo ? aimed.unitInfo->GetName() : std::string());
  // Enemy rows end here with a name only: they get no icon and are not disabled, as AddTarget has
  // already left out dead enemies where living ones are wanted.
  if (m_IsEnemy) return;
  if (const auto* hero = dynamic_cast<const HeroUnitInfo*>(aimed.unitInfo.Get())) SetIcon(hero->battlePortrait);
  const bool dead = aimed.unitStats && aimed.unitStats->IsDead();
  // An ally is selectable when its condition matches what is asked for. With isDeadTargets true a
  // living ally is disabled and a dead one is not; with false it is the other way round. A unit
  // without stats counts as living.
  SetDisabled(isDeadTargets != dead);
}

void TargetUnitCommand::Execute() {
  if (UnitBattleController* unit = target.Get(); unit && m_RunTarget) m_RunTarget(*unit);
}

void TargetUnitCommand::Select() {
  if (UnitBattleController* unit = target.Get(); unit && selectTarget) selectTarget(*unit);
}

PartyMenuTargetCommand::PartyMenuTargetCommand(const AbilityItemAttribute* ability, GameObject& hero, HeroCallback run,
                                               HeroCallback select)
    : target(hero), m_RunTarget(std::move(run)), m_SelectTarget(std::move(select)) {
  if (const auto* info = hero.GetComponent<HeroUnitInfo>()) {
    SetName(info->GetName());
    SetIcon(info->battlePortrait);
  }
  const UnitStats* stats = hero.GetComponent<UnitStats>();
  const bool dead = stats && stats->IsDead();
  // A missing ability is treated as a user ability, which matches neither test below and leaves
  // the row enabled.
  const TargetType type = ability ? ability->targetType : TargetType::user;
  // Abilities for the dead disable living heroes, and the single ally type disables dead ones.
  // Other target types leave the row as it is.
  if (type == TargetType::allyDead || type == TargetType::allAlliesDead) SetDisabled(!dead);
  else if (type == TargetType::ally) SetDisabled(dead);
}

std::string PartyMenuTargetCommand::HpMpLine(GameObject& hero) {
  UnitStats* stats = hero.GetComponent<UnitStats>();
  if (!stats) return std::string();
  // Values are rounded down, so 35.7 HP of 80 reads "35/80". A hero with less than 1 HP left
  // therefore shows 0.
  auto whole = [](float v) { return Common::NumberText(std::floor(v)); };
  // The size tags draw the captions and maxima at 80% and the current values at full size. Each
  // part ends by returning to 100%, so the small size does not run on into what follows.
  return "<size=80%>HP <size=100%>" + whole(stats->GetHp()) + "/<size=80%>" + whole(stats->GetMaxHp()) +
         "<size=100%>" + "  <size=80%>MP <size=100%>" + whole(stats->GetMp()) + "/<size=80%>" +
         whole(stats->GetMaxMp()) + "<size=100%>";
}

Common::OptionalText PartyMenuTargetCommand::info2() const {
  // Built afresh at each read and not stored, so the line follows the hero's present HP and MP. A
  // hero that is gone gives no text at all.
  GameObject* hero = target.Get();
  return hero ? Common::OptionalText(HpMpLine(*hero)) : std::nullopt;
}

void PartyMenuTargetCommand::Execute() {
  if (GameObject* hero = target.Get(); hero && m_RunTarget) m_RunTarget(*hero);
}

void PartyMenuTargetCommand::Select() {
  if (GameObject* hero = target.Get(); hero && m_SelectTarget) m_SelectTarget(*hero);
}

QuestSlotCommand::QuestSlotCommand(QuestSlotPtr slot, SelectQuestSlot select)
    : questSlot(std::move(slot)), m_RunQuestSlot(std::move(select)) {
  const Quest* quest = questSlot ? questSlot->quest : nullptr;
  // Without a quest the row stays nameless, but it keeps its callback, which then receives the
  // slot as it is, possibly null.
  if (!quest) return;
  std::string name = quest->questName.Value();
  if (questSlot->status == QuestStatus::completed) name += " [" + Common::LocStrings::Completed().Value() + "]";
  SetName(std::move(name));
  SetDescription(quest->questDescription.Value());
}

void QuestSlotCommand::Select() {
  // The callback runs on highlighting, not on confirming, despite the member's name.
  if (m_RunQuestSlot) m_RunQuestSlot(questSlot);
}

ReadOnlySlotCommand::ReadOnlySlotCommand(InventorySlotPtr slot) : inventorySlot(std::move(slot)) {
  // Set before the item check, so filled and empty rows are both disabled.
  SetDisabled(true);
  const Item* item = inventorySlot ? inventorySlot->item.Get() : nullptr;
  if (!item) {
    SetName(Common::LocStrings::Empty().Value());
    return;
  }
  SetName(inventorySlot->GetDisplayString());
  SetDescription(item->GetDescription());
  SetInfo1(inventorySlot->GetInfo1(menuItemType));
  SetInfo2(inventorySlot->GetInfo2(menuItemType));
  SetIcon(item->icon);
}

// ---- The list ----

namespace {

const RpgDefaultAssets& Templates() { return RpgValues::Current().defaultAssets; }

// False for a null slot, for an item of another type and for equipment without an equipment
// attribute, so callers may pass slots unchecked.
bool IsEquipmentOf(const InventorySlotPtr& slot, const std::vector<EquipmentType>& types) {
  const Item* item = slot ? slot->item.Get() : nullptr;
  if (!item || item->itemType != ItemType::Equipment) return false;
  const EquipmentItemAttribute* equipment = item->GetEquipment();
  return equipment && std::find(types.begin(), types.end(), equipment->equipmentType) != types.end();
}

// A new slot of `quantity` of the registry's special item (gold or EXP).
InventorySlotPtr SpecialSlot(const Engine::AssetRef<Item>& item, int32_t quantity) {
  // The slot is made for display and belongs to no bag, so changing it would not change the
  // inventory.
  return std::make_shared<InventorySlot>(item.Get(), quantity);
}

}  // namespace

// Logs and returns null when the pool yields no row. Callers then skip that entry and carry on
// with the rest.
GameObject* SelectionMenuItem::TakeButton(Common::ObjectPooler& pool, const std::string& rowTemplate) {
  GameObject* button = TakeRow(pool, rowTemplate);
  if (!button) Engine::Log::Error("SelectionMenuItem '" + gameObject().name() + "': no row template '" + rowTemplate + "'");
  return button;
}

void SelectionMenuItem::AddInventorySlots(const InventoryBag& slots, MenuItemType type, bool isInteractable,
                                          bool isHold) {
  for (const auto& slot : slots) AddInventorySlot(slot, type, isInteractable, isHold);
}

void SelectionMenuItem::AddInventorySlot(const InventorySlotPtr& slot, MenuItemType type, bool isInteractable,
                                         bool isHold) {
  GameObject* button = TakeButton(buttonItemPooler, Templates().buttonItemTemplate);
  if (!button) return;
  // The lambdas capture this list, so the command must not be used after the list is destroyed.
  auto command = std::make_shared<InventorySlotCommand>(
      slot, type, [this](const InventorySlotPtr& s) { OnInventorySlotRun.Invoke(s); },
      [this](const InventorySlotPtr& s) { OnInventorySlotSelect.Invoke(s); });
  AddButton(*button, std::move(command), isInteractable, isHold);
}

void SelectionMenuItem::AddAbilitySlots(const std::vector<AbilitySlot>& slots, UnitBattleController* owner,
                                        bool showOwner, bool isHold) {
  for (const auto& slot : slots) AddAbilitySlot(slot, owner, showOwner, isHold);
}

void SelectionMenuItem::AddAbilitySlot(const AbilitySlot& slot, UnitBattleController* owner, bool showOwner,
                                       bool isHold) {
  GameObject* button = TakeButton(buttonAbilityPooler, Templates().buttonAbilityTemplate);
  if (!button) return;
  auto command = std::make_shared<AbilitySlotCommand>(
      slot, owner, [this](UnitBattleController& unit, const AbilitySlot& s) { OnAbilitySlotRun.Invoke(unit, s); },
      [this](const AbilitySlot& s) { OnAbilitySlotSelect.Invoke(s); }, showOwner);
  // Interactable is passed as true throughout; whether the ability can be cast is expressed by the
  // command's own disabled flag.
  AddButton(*button, std::move(command), true, isHold);
}

void SelectionMenuItem::AddTargets(UnitBattleController* owner,
                                   const std::vector<Engine::Handle<UnitBattleController>>& targets, bool isEnemy,
                                   bool isDeadTargets) {
  for (const auto& target : targets)
    if (UnitBattleController* unit = target.Get()) AddTarget(owner, *unit, isEnemy, isDeadTargets);
}

void SelectionMenuItem::AddTarget(UnitBattleController* owner, UnitBattleController& target, bool isEnemy,
                                  bool isDeadTargets) {
  // Dead enemies get no row when living targets are wanted, whereas a dead ally still gets one,
  // disabled by its command. The check stands before TakeButton so that no pooled row is taken for
  // nothing.
  if (isEnemy && !isDeadTargets && target.unitStats && target.unitStats->IsDead()) return;
  GameObject* button = TakeButton(buttonTargetPooler, Templates().buttonTargetTemplate);
  if (!button) return;
  auto command = std::make_shared<TargetUnitCommand>(
      owner, target, isEnemy, isDeadTargets, [this](UnitBattleController& u) { OnTargetSelected.Invoke(u); },
      [this](UnitBattleController& u) { OnTargetRun.Invoke(u); });
  // The HUD is optional in the template, and a row without it still works as a plain button.
  if (auto* hud = button->GetComponent<TargetHUD>()) hud->SetUnit(target, isEnemy);
  AddButton(*button, std::move(command), true, false);
}

void SelectionMenuItem::AddPartyMenuTargetUnits(const AbilityItemAttribute* ability,
                                                const std::vector<Engine::Handle<GameObject>>& activeParty,
                                                const std::vector<Engine::Handle<GameObject>>&) {
  for (const auto& hero : activeParty)
    if (GameObject* h = hero.Get()) AddPartyMenuTargetUnit(ability, *h);
}

void SelectionMenuItem::AddPartyMenuTargetUnit(const AbilityItemAttribute* ability, GameObject& hero) {
  GameObject* button = TakeButton(buttonTargetPooler, Templates().buttonTargetTemplate);
  if (!button) return;
  auto command = std::make_shared<PartyMenuTargetCommand>(
      ability, hero, [this](GameObject& h) { OnPartyMenuTargetRun.Invoke(h); },
      [this](GameObject& h) { OnPartyMenuTargetSelect.Invoke(h); });
  // The HUD needs both the component on the row and a battler on the hero. If either is missing,
  // the row is added with just the command's texts.
  if (auto* hud = button->GetComponent<TargetHUD>())
    if (auto* battler = hero.GetComponent<UnitBattleController>()) hud->SetUnit(*battler, false);
  AddButton(*button, std::move(command), true, false);
}

void SelectionMenuItem::AddQuestSlots(const std::vector<QuestSlotPtr>& slots) {
  auto completed = [](const QuestSlotPtr& s) { return s && s->status == QuestStatus::completed; };
  // Two passes put unfinished quests first and keep the given order within each group: A
  // completed, B open, C completed, D open comes out as B, D, A, C. A null slot counts as
  // unfinished and gets a row in the first pass.
  for (const auto& slot : slots)
    if (!completed(slot)) AddQuestSlot(slot);
  for (const auto& slot : slots)
    if (completed(slot)) AddQuestSlot(slot);
}

void SelectionMenuItem::AddQuestSlots(const std::vector<QuestSlotPtr>& slots, const std::vector<QuestType>& types) {
  for (const auto& slot : slots) {
    const Quest* quest = slot ? slot->quest : nullptr;
    // Unlike the overload without types, this one drops slots without a quest and leaves completed
    // quests where they stand in the order.
    if (quest && std::find(types.begin(), types.end(), quest->questType) != types.end()) AddQuestSlot(slot);
  }
}

void SelectionMenuItem::AddQuestSlot(const QuestSlotPtr& slot) {
  GameObject* button = TakeButton(buttonItemPooler, Templates().buttonItemTemplate);
  if (!button) return;
  // Quest rows come from the same pool and template as inventory rows, and raise one event, on
  // highlighting.
  auto command = std::make_shared<QuestSlotCommand>(slot, [this](const QuestSlotPtr& s) { OnQuestSlotSelected.Invoke(s); });
  AddButton(*button, std::move(command), true, false);
}

// Updates rows in place, without rebuilding the list. Party target rows benefit, as their HP and
// MP line is computed when read; texts stored at construction do not change through this.
void SelectionMenuItem::RefreshPlayerMenuTargetUnits() {
  for (int i = 0; i < ButtonCount(); ++i)
    if (GameObject* row = GetButton(i))
      if (auto* button = row->GetComponent<Common::OrvButton>()) button->RefreshInfo();
}

// The result keeps the bag's order and points to the same slots, so a change made through it shows
// in the source bag. An empty type list matches nothing and gives an empty bag.
InventoryBag SelectionMenuItem::FilterInventorySlots(const InventoryBag& slots, const std::vector<ItemType>& types) {
  InventoryBag out;
  for (const auto& slot : slots) {
    const Item* item = slot ? slot->item.Get() : nullptr;
    if (item && std::find(types.begin(), types.end(), item->itemType) != types.end()) out.push_back(slot);
  }
  return out;
}

InventoryBag SelectionMenuItem::FilterInventorySlots(const InventoryBag& slots, const std::vector<EquipmentType>& types) {
  InventoryBag out;
  for (const auto& slot : slots)
    if (IsEquipmentOf(slot, types)) out.push_back(slot);
  return out;
}

InventoryBag SelectionMenuItem::FilterInventorySlots(const InventoryBag& slots, EquipmentType type) {
  return FilterInventorySlots(slots, std::vector<EquipmentType>{type});
}

// ---- The read-only list ----

void SelectionMenuItemReadOnly::AddInventorySlot(const InventorySlotPtr& slot) {
  GameObject* button = TakeRow(buttonItemPooler, Templates().buttonItemTemplate);
  if (!button) {
    Engine::Log::Error("SelectionMenuItemReadOnly '" + gameObject().name() + "': no row template '" +
                       Templates().buttonItemTemplate + "'");
    return;
  }
  AddButton(*button, std::make_shared<ReadOnlySlotCommand>(slot), true, false);
}

void SelectionMenuItemReadOnly::AddInventory(const Inventory& inventory) {
  // Gold is kept as a number and not as a slot, so it is wrapped in a special slot and listed
  // before the items. With no gold, or no database to supply its item, that row is left out.
  if (inventory.gold > 0.0f)
    if (const RpgDatabaseHolder* db = RpgDatabase::DB())
      AddInventorySlot(SpecialSlot(db->gold, Engine::Math::SaturateCast<int32_t>(inventory.gold)));
  for (const auto& slot : inventory.GetInventorySlots()) AddInventorySlot(slot);
}

void SelectionMenuItemReadOnly::AddInventorySlots(const InventoryBag& slots, EquipmentType type) {
  // The filter runs first, so null slots and non-equipment never become rows here, while
  // AddInventory lists empty slots as well.
  for (const auto& slot : SelectionMenuItem::FilterInventorySlots(slots, type)) AddInventorySlot(slot);
}

}  // namespace Orv::Rpg
