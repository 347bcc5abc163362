/*
 * Turns a bag of slots into a tabbed list of rows. SetMenu stores the slots, hides the tabs that
 * would be empty and builds the first list. Later changes from the toggles, the tab inputs or
 * SelectIndex go through RefreshCategory, which reads the toggles to find the chosen tab and has
 * CreateSelectionItemMenu rebuild the rows. `cat` remembers the tab for SelectIndex, while
 * `currentTab` and `currentTabAll` remember the filter for RefreshInventory.
 */
#include "menus/common/InventoryMenuUI.h"

#include "battle/unit/UnitBattleController.h"
#include "framework/input/OrvInput.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/common/Widgets.h"
#include "rpg/items/Item.h"

namespace Orv::Rpg {

using Common::OrvInput;
using Common::OrvInputAction;

ItemType InventoryMenuUI::TabType(int tab) {
  switch (tab) {
    case Bombs:
      return ItemType::Bombs;
    case Abilities:
      return ItemType::Ability;
    case Components:
      return ItemType::Component;
    case Equipment:
      return ItemType::Equipment;
    case Misc:
      return ItemType::Misc;
    // Covers Consumable itself, All and any number outside the tabs.
    default:
      return ItemType::Consumable;
  }
}

void InventoryMenuUI::Awake() {
  // The order must match the Tab enum, because tab numbers are used as indices into this list.
  // Until it is filled, the bounds checks elsewhere treat every tab as missing.
  categories = {catAll, catConsumable, catBombs, catAbilities, catComponents, catEquipment, catMisc};
}

void InventoryMenuUI::OnEnable() {
  // Old connections are dropped first, so enabling again does not leave a toggle with two
  // listeners.
  m_tabListeners.clear();
  for (const auto& tab : categories)
    if (Engine::Toggle* toggle = tab.Get())
      m_tabListeners.push_back(toggle->onValueChanged.Add([this](bool value) { OnValueChanged(value); }));
}

void InventoryMenuUI::OnDisable() { m_tabListeners.clear(); }

void InventoryMenuUI::Update() {
  // A panel on its way out (covered by a dialog, its hide still playing) leaves the tabs alone.
  if (Common::UIController* panel = uiController.Get(); panel && !panel->isShow())
    return;
  if (OrvInput::GetButtonDown(OrvInputAction::UITABRIGHT)) SelectNext();
  else if (OrvInput::GetButtonDown(OrvInputAction::UITABLEFT)) SelectPrev();
}

void InventoryMenuUI::SetMenu(const InventoryBag& slots, MenuItemType type) { SetMenu(slots, std::nullopt, type); }

void InventoryMenuUI::SetMenu(const InventoryBag& slots, std::optional<std::vector<AbilitySlotOwner>> abilities,
                              MenuItemType type) {
  // The panel keeps its own bag, so slots the owner adds or removes later appear only after
  // another SetMenu.
  inventorySlots = slots;
  abilitySlotOwners = std::move(abilities);
  menuItemType = type;
  // Must be set before the refresh below, because CreateSelectionItemMenu builds nothing without
  // it.
  m_hasMenu = true;
  Widgets::SetActive(categoryPanel, true);
  // All is chosen before the empty tabs are hidden, so the current tab is never one that is about
  // to go.
  if (Engine::Toggle* all = catAll.Get()) all->SetIsOn(true);
  cat = All;
  RemoveBlankCategories();
  RefreshCategory();
}

void InventoryMenuUI::RemoveBlankCategories() {
  // Starts after All, which therefore stays visible even for an empty bag.
  for (int tab = Consumable; tab < kTabs; ++tab) {
    Engine::Toggle* toggle = tab < static_cast<int>(categories.size()) ? categories[static_cast<size_t>(tab)].Get() : nullptr;
    if (!toggle) continue;
    // The Abilities tab depends on the heroes' ability list and not on the items in the bag.
    toggle->gameObject().SetActive(tab == Abilities ? HasAbility() : HasItem(TabType(tab)));
  }
}

void InventoryMenuUI::RefreshCategory() {
  // All takes precedence; otherwise the first tab that is on wins. If none is on, the rows and
  // `cat` stay as they were.
  if (catAll && catAll->isOn()) {
    cat = All;
    currentTabAll = true;
    CreateSelectionItemMenu(nullptr);
  } else {
    for (int tab = Consumable; tab < kTabs && tab < static_cast<int>(categories.size()); ++tab) {
      const Engine::Toggle* toggle = categories[static_cast<size_t>(tab)].Get();
      if (!toggle || !toggle->isOn()) continue;
      cat = tab;
      ShowItemType(TabType(tab));
      break;
    }
  }
  RefreshSlotLimitText();
}

void InventoryMenuUI::SelectIndex(int index) {
  Engine::Toggle* toggle = cat >= 0 && cat < static_cast<int>(categories.size()) ? categories[static_cast<size_t>(cat)].Get() : nullptr;
  // A tab that is no longer shown (its last row went) gives way to all the items.
  if (!toggle || !toggle->gameObject().activeSelf()) {
    toggle = catAll.Get();
    cat = All;
  }
  if (toggle) toggle->SetIsOn(true);
  RefreshCategory();
  // Has to follow the rebuild, which destroys the old rows and highlights the first new one.
  if (SelectionMenuItem* list = selectionMenuItem.Get()) list->SelectIndex(index);
}

int InventoryMenuUI::GetSelectedIndex() const {
  const SelectionMenuItem* list = selectionMenuItem.Get();
  return list ? list->GetSelectedButtonIndex() : -1;
}

void InventoryMenuUI::SelectNext() { Step(1); }

void InventoryMenuUI::SelectPrev() { Step(-1); }

void InventoryMenuUI::Step(int direction) {
  const int count = static_cast<int>(categories.size());
  int index = SelectedIndex();
  for (int tries = 0; tries < count; ++tries) {
    // Adding the count keeps the remainder from going negative: from tab 0 a step of -1 gives (0 -
    // 1 + 7) % 7 = 6, the last tab.
    index = (index + direction + count) % count;
    Engine::Toggle* toggle = categories[static_cast<size_t>(index)].Get();
    // Hidden tabs are passed over. The loop makes at most one full circle, so it ends even when no
    // tab is active, and it does not run at all for an empty list.
    if (toggle && toggle->isActiveAndEnabled()) {
      toggle->SetIsOn(true);
      break;
    }
  }
  RefreshCategory();
}

int InventoryMenuUI::SelectedIndex() const {
  for (size_t i = 0; i < categories.size(); ++i)
    if (const Engine::Toggle* toggle = categories[i].Get(); toggle && toggle->isOn()) return static_cast<int>(i);
  return 0;
}

// The value is ignored: the rows are rebuilt from whichever toggles are on now, so a tab switching
// off and another switching on can both report here.
void InventoryMenuUI::OnValueChanged(bool) { RefreshCategory(); }

void InventoryMenuUI::ShowItemType(ItemType type) {
  currentTabAll = false;
  currentTab = type;
  const std::vector<ItemType> types{type};
  CreateSelectionItemMenu(&types);
}

void InventoryMenuUI::ShowItemType() {
  currentTabAll = true;
  CreateSelectionItemMenu(nullptr);
}

void InventoryMenuUI::RefreshInventory() {
  // Repeats the last filter without consulting the toggles, so it also keeps a choice made through
  // ShowItemType directly.
  if (currentTabAll) ShowItemType();
  else ShowItemType(currentTab);
}

void InventoryMenuUI::CreateSelectionItemMenu(const std::vector<ItemType>* itemTypes) {
  SelectionMenuItem* list = selectionMenuItem.Get();
  if (!m_hasMenu || !list) return;
  // The old rows go first, since the calls below only add.
  list->DestroyButtons();
  const InventoryBag slots = itemTypes ? SelectionMenuItem::FilterInventorySlots(inventorySlots, *itemTypes) : inventorySlots;
  list->AddInventorySlots(slots, menuItemType, true, true);
  if (abilitySlotOwners)
    for (const AbilitySlotOwner& entry : *abilitySlotOwners)
      list->AddAbilitySlot(entry.abilitySlot, dynamic_cast<UnitBattleController*>(entry.owner.Get()), true, true);
  list->SelectFirstButton();
}

bool InventoryMenuUI::HasItem(ItemType type) const {
  // Empty slot pointers and slots without an item are skipped, so they do not keep a tab visible.
  for (const auto& slot : inventorySlots)
    if (const Item* item = slot ? slot->item.Get() : nullptr; item && item->itemType == type) return true;
  return false;
}

void InventoryMenuUI::RefreshSlotLimitText() { Widgets::SetText(slotLimitText, std::string()); }

}  // namespace Orv::Rpg
