/*
 * Runs the battle command screens: the root menu, the skill and item lists, and the target choice.
 * Each CallMenu stores the hero and any choice made so far, then Push hands the screen to the menu
 * stack; ShowMenu rebuilds the rows from that stored state. A skill, item or attack goes on to the
 * target screen, while defending skips it. Both ways end in the hero's BattleMenuCommand, followed
 * by closing the menu. The screens share the info strip, which shows the title and the highlighted
 * row's text.
 */
#include "menus/battle/BattleCommandUI.h"

#include <algorithm>
#include <map>

#include "battle/unit/UnitBattleController.h"
#include "battle/ai/UnitBattleAI.h"
#include "engine/core/Log.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/LocStrings.h"
#include "menus/battle/BattleHUD.h"
#include "menus/common/InfoUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Common::LocStrings;
using Common::MultiMenuController;

namespace {

InfoUI* Strip() { return InfoUI::Instance(); }

void ShowStrip(const std::string& title, bool showBack) {
  if (InfoUI* strip = Strip()) strip->Show(title, showBack, true, true, false);
}

void ClearStrip() {
  if (InfoUI* strip = Strip()) strip->Clear();
}

void PreviewStamina(const Engine::Handle<BattleATBUI>& gauge, float value) {
  if (BattleATBUI* atb = gauge.Get()) atb->PreviewMainATB(value);
}

// The party's bag, else the hero's own.
Inventory* ItemsOf(const UnitBattleController& hero) {
  const PlayerParty* party = RpgController::PlayerParty();
  Inventory* bag = party ? party->partyInventory.Get() : nullptr;
  return bag ? bag : hero.inventory.Get();
}

// The slots as the hero may still use them: what the hero's allies have already chosen to use
// is taken off the stacks in bag order, so a stack promised whole shows none left.
InventoryBag Unpromised(const InventoryBag& slots, const UnitBattleController& hero) {
  const BattlerList* allies = hero.allies();
  // Counted per item, not per slot, so several stacks of one item share a single promised amount.
  std::map<const Item*, int32_t> promised;
  InventoryBag out;
  for (const auto& slot : slots) {
    const Item* item = slot ? slot->item.Get() : nullptr;
    // Empty slots, and all slots of a hero without an ally list, pass through unchanged.
    if (!item || !allies) {
      out.push_back(slot);
      continue;
    }
    auto [it, fresh] = promised.try_emplace(item, 0);
    // Asked only when an item is first met; later stacks go on with what is left of the count.
    if (fresh) it->second = UnitBattleController::PendingItemUses(*allies, item, &hero);
    if (it->second == 0) {
      out.push_back(slot);
      continue;
    }
    // With 5 promised and stacks of 3 and 4, the first gives 3 and shows 0, the second gives 2 and
    // shows 2.
    const int32_t taken = std::min(it->second, slot->quantity);
    it->second -= taken;
    // The reduced amount goes into a copy: these slots belong to the bag, and lowering them would
    // spend items that have not been used yet.
    auto left = std::make_shared<InventorySlot>();
    left->Copy(*slot);
    left->quantity -= taken;
    out.push_back(std::move(left));
  }
  return out;
}

}  // namespace

// ---- Shared ----

void BattleCommandScreen::SelectIndex(int index) {
  if (Common::SelectionMenu* list = List()) list->SelectIndex(index);
}

int BattleCommandScreen::GetSelectedIndex() {
  Common::SelectionMenu* list = List();
  // -1 stands for no list.
  return list ? list->GetSelectedButtonIndex() : -1;
}

void BattleCommandScreen::Hide() {
  // The row listeners belong to one showing of the screen; they are dropped here and again before
  // new ones are added, so that they do not pile up.
  m_rowEvents.clear();
  if (auto* panel = m_UIController.Get()) panel->Hide();
}

void BattleCommandScreen::ShowPanel() {
  if (auto* panel = m_UIController.Get()) panel->Show();
}

void BattleCommandScreen::Push(UnitBattleController& owner, bool disableBack) {
  // Set before the screen goes on the stack, because ShowMenu reads the hero from it.
  player = owner;
  if (auto* menus = MultiMenuController::Instance()) menus->NextMenu(*this, disableBack);
  else Engine::Log::Error(name() + ": no menu stack in the loaded scenes");
}

// ---- Root ----

void BattleCommandMenu::CallMenu(UnitBattleController& owner) { Push(owner, true); }

void BattleCommandMenu::ShowMenu() {
  UnitBattleController* hero = player.Get();
  // While the root menu is open the gauge previews the stamina cost of the default attack; Hide
  // sets the preview back to 0.
  if (hero && hero->unitAbilities) PreviewStamina(battleATBUI, hero->unitAbilities->GetDefaultAttack().GetUseCostSta());
  ShowPanel();
  ShowStrip(LocStrings::MenuBattle().Value(), false);
  BuildMenu();
}

void BattleCommandMenu::BuildMenu() {
  Common::SelectionMenu* list = menu.Get();
  UnitBattleController* hero = player.Get();
  if (!list) return;
  // Cleared before the hero is checked, so rows of an earlier hero do not remain when there is
  // none now.
  list->DestroyButtons();
  if (!hero) return;
  const UnitAbilities* abilities = hero->unitAbilities.Get();
  const UnitStats* stats = hero->unitStats.Get();
  // The rows' commands can outlast the hero, so they hold this handle and do nothing once it is
  // empty.
  const Engine::Handle<UnitBattleController> who(hero);

  const AbilitySlot defaultAttack = abilities ? abilities->GetDefaultAttack() : AbilitySlot();
  const Item* attackItem = defaultAttack.item.Get();
  // The attack row is added even without an attack item, with an empty name and description.
  // Running it passes the slot found now to the target screen.
  attack = std::make_shared<GenericButtonInfoCommand>(
      attackItem ? attackItem->displayName.Value() : std::string(), attackItem ? attackItem->GetDescription() : "",
      [this, who, defaultAttack] {
        if (UnitBattleController* h = who.Get(); h && m_BattleCommandTarget) m_BattleCommandTarget->CallMenu(*h, defaultAttack);
      });
  list->AddButton(attack, false, true, false);

  ability = std::make_shared<GenericButtonInfoCommand>("Skills", "Use a character skill.", [this, who] {
    if (UnitBattleController* h = who.Get(); h && m_BattleCommandAbility) m_BattleCommandAbility->CallMenu(*h);
  });
  // Silence greys the row out instead of removing it, so the rows below keep their places.
  ability->SetDisabled(stats && stats->GetSilence());
  list->AddButton(ability, false, true, false);

  if (stats && stats->GetBurstLicense()) {
    // Burst and Item open the same screen and differ only in the item types they pass; this row
    // appears only for a hero with the licence.
    burst = std::make_shared<GenericButtonInfoCommand>("Burst", "Use a grenade from your inventory.", [this, who] {
      if (UnitBattleController* h = who.Get(); h && m_BattleCommandItem) m_BattleCommandItem->CallMenu(*h, {ItemType::Bombs});
    });
    list->AddButton(burst, false, true, false);
  }

  item = std::make_shared<GenericButtonInfoCommand>("Item", "Use an item from your inventory.", [this, who] {
    if (UnitBattleController* h = who.Get(); h && m_BattleCommandItem) m_BattleCommandItem->CallMenu(*h, {ItemType::Consumable});
  });
  list->AddButton(item, false, true, false);

  const AbilitySlot defendSlot = abilities ? abilities->GetDefend() : AbilitySlot();
  // A hero whose defend slot holds no item gets no such row.
  if (const Item* defendItem = defendSlot.item.Get()) {
    defend = std::make_shared<GenericButtonInfoCommand>(
        defendItem->displayName.Value(), defendItem->description.Value(), [who, defendSlot] {
          UnitBattleController* h = who.Get();
          if (!h) return;
          // Defending needs no aiming: the hero is its own single target, and the command is given
          // before the menu closes.
          h->BattleMenuCommand(defendSlot, BattlerList{who});
          if (auto* menus = MultiMenuController::Instance()) menus->CloseMenu();
        });
    list->AddButton(defend, false, true, false);
  }
  // Comes last, when the rows to choose from exist.
  list->SelectFirstButton();
}

void BattleCommandMenu::Hide() {
  PreviewStamina(battleATBUI, 0.0f);
  ClearStrip();
  BattleCommandScreen::Hide();
}

// ---- Skills ----

Common::SelectionMenu* BattleCommandAbility::List() const { return itemMenu.Get(); }

// Unlike the root menu, this screen leaves going back enabled, so the player can return and choose
// something else.
void BattleCommandAbility::CallMenu(UnitBattleController& owner) { Push(owner, false); }

void BattleCommandAbility::ShowMenu() {
  ShowPanel();
  ShowStrip("Ability", true);
  SelectionMenuItem* list = itemMenu.Get();
  if (!list) return;
  m_rowEvents.clear();
  // Highlighting a row only updates the strip; running it opens the target screen with that slot.
  m_rowEvents.push_back(list->OnAbilitySlotSelect.Add([](const AbilitySlot& slot) {
    if (InfoUI* strip = Strip()) strip->SetText(slot);
  }));
  m_rowEvents.push_back(list->OnAbilitySlotRun.Add([this](UnitBattleController& owner, const AbilitySlot& slot) {
    if (BattleCommandTarget* target = m_BattleCommandTarget.Get()) target->CallMenu(owner, slot);
  }));
  list->DestroyButtons();
  UnitBattleController* hero = player.Get();
  // Without a hero or abilities the list stays empty.
  if (hero && hero->unitAbilities) list->AddAbilitySlots(hero->unitAbilities->GetAbilitySlots(), hero, false, true);
  list->SelectFirstButton();
}

void BattleCommandAbility::Hide() {
  PreviewStamina(battleATBUI, 0.0f);
  ClearStrip();
  BattleCommandScreen::Hide();
}

// ---- Items ----

Common::SelectionMenu* BattleCommandItem::List() const { return itemMenu.Get(); }

void BattleCommandItem::CallMenu(UnitBattleController& owner, std::vector<ItemType> types) {
  // Stored before Push, since ShowMenu filters the bag by these types.
  itemTypes = std::move(types);
  Push(owner, false);
}

void BattleCommandItem::ShowMenu() {
  ShowPanel();
  ShowStrip(LocStrings::MenuBattleItem().Value(), true);
  SelectionMenuItem* list = itemMenu.Get();
  if (!list) return;
  m_rowEvents.clear();
  m_rowEvents.push_back(list->OnInventorySlotSelect.Add([](const InventorySlotPtr& slot) {
    if (InfoUI* strip = Strip(); strip && slot) strip->SetText(*slot);
  }));
  m_rowEvents.push_back(list->OnInventorySlotRun.Add([this](const InventorySlotPtr& slot) {
    // The hero is looked up when the row is run, so a hero gone by then leads to no target screen.
    UnitBattleController* hero = player.Get();
    if (hero && slot && m_BattleCommandTarget) m_BattleCommandTarget->CallMenu(*hero, AbilitySlot(*slot));
  }));
  list->DestroyButtons();
  UnitBattleController* hero = player.Get();
  if (const Inventory* bag = hero ? ItemsOf(*hero) : nullptr) {
    // Filtered by type first, then reduced by what allies have promised, so the rows show what
    // this hero can still use.
    const InventoryBag slots = SelectionMenuItem::FilterInventorySlots(bag->GetInventorySlots(), itemTypes);
    list->AddInventorySlots(Unpromised(slots, *hero), MenuItemType::battle, true, true);
  }
  list->SelectFirstButton();
}

void BattleCommandItem::Hide() {
  PreviewStamina(battleATBUI, 0.0f);
  BattleCommandScreen::Hide();
}

// ---- Targets ----

Common::SelectionMenu* BattleCommandTarget::List() const { return itemMenu.Get(); }

void BattleCommandTarget::CallMenu(UnitBattleController& owner, const AbilitySlot& current) {
  // Stored before Push, since ShowMenu reads the ability from it to decide how to aim.
  currentItemSlot = current;
  Push(owner, false);
}

void BattleCommandTarget::ShowMenu() {
  UnitBattleController* hero = player.Get();
  const AbilityItemAttribute* ability = currentItemSlot.ability();
  if (!hero || !ability) {
    // Nothing to aim: the choice goes back without targets and the hero's turn passes.
    Engine::Log::Error(name() + ": " + (currentItemSlot.item ? currentItemSlot.item->name : "no item") +
                       " has no ability to aim");
    RunTarget({});
    return;
  }
  const TargetType type = ability->targetType;
  // Only these three kinds let the player pick. For the others the hero's AI names the targets and
  // the command runs at once, before the panel or title is shown; without an AI the target list is
  // empty.
  if (type != TargetType::ally && type != TargetType::enemy && type != TargetType::allyDead) {
    RunTarget(hero->unitBattleAI ? hero->unitBattleAI->GetAutoTargets(*ability) : BattlerList{});
    return;
  }
  ShowStrip(LocStrings::MenuBattleTarget().Value(), true);
  ShowPanel();
  SelectionMenuItem* list = itemMenu.Get();
  if (!list) return;
  m_rowEvents.clear();
  m_rowEvents.push_back(list->OnTargetSelected.Add([this](UnitBattleController& target) { SelectTarget(target); }));
  // The player picks one unit, so the list handed on holds just that one.
  m_rowEvents.push_back(list->OnTargetRun.Add([this](UnitBattleController& target) { RunTarget(BattlerList{&target}); }));
  list->DestroyButtons();
  // Fallen allies are looked for on the allies' side too; the last flag passed to AddTargets tells
  // that case from the ordinary one.
  const BattlerList* side = type == TargetType::enemy ? hero->enemies() : hero->allies();
  if (side) list->AddTargets(hero, *side, type == TargetType::enemy, type == TargetType::allyDead);
  list->SelectFirstButton();
}

void BattleCommandTarget::RunTarget(const BattlerList& targets) {
  // The menu is closed even if the hero is gone, so the player is not left in a screen that has
  // nothing to command.
  if (UnitBattleController* hero = player.Get()) hero->BattleMenuCommand(currentItemSlot, targets);
  ClearStrip();
  if (auto* menus = MultiMenuController::Instance()) menus->CloseMenu();
}

void BattleCommandTarget::SelectTarget(UnitBattleController& target) {
  // The text takes the target as well as the slot, so it is set again for each unit highlighted.
  if (InfoUI* strip = Strip()) strip->SetText(currentItemSlot, target);
}

// ---- Entry ----

void BattleCommandUI::CallMenu(UnitBattleController& owner) {
  if (BattleCommandMenu* root = m_BattleCommandMenu.Get()) root->CallMenu(owner);
}

}  // namespace Orv::Rpg
