#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/menus/UIController.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/ItemEnums.h"

namespace Orv::Rpg {

class SelectionMenuItem;

// The tabbed inventory list that the party, shop and reforge screens embed. The owner hands it
// the slots (and the heroes' abilities, if any) and the list kind that decides the rows' info
// lines and usability; the panel shows a tab for each kind of item the list holds, builds the
// chosen tab's rows into its list widget (abilities after the items, in every tab) and switches
// tabs by the tab-right and tab-left inputs while its panel is shown. It raises nothing: owners
// listen to the list widget's row events.
class InventoryMenuUI : public Engine::Component {
 public:
  // The tabs in their order; `cat` is one of these.
  enum Tab : int { All = 0, Consumable = 1, Bombs = 2, Abilities = 3, Components = 4, Equipment = 5, Misc = 6 };
  static constexpr int kTabs = 7;

  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<Engine::GameObject> categoryPanel;
  Engine::Handle<Engine::Toggle> catAll, catConsumable, catBombs, catAbilities, catComponents, catEquipment, catMisc;
  std::vector<Engine::Handle<Engine::Toggle>> categories;  // filled from the seven when the panel wakes
  int cat = All;
  Engine::Handle<SelectionMenuItem> selectionMenuItem;
  Engine::Handle<Engine::Label> slotLimitText;
  MenuItemType menuItemType = MenuItemType::field;
  InventoryBag inventorySlots;
  std::optional<std::vector<AbilitySlotOwner>> abilitySlotOwners;
  bool currentTabAll = true;
  ItemType currentTab = ItemType::Consumable;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetMenu(const InventoryBag& slots, MenuItemType type);
  void SetMenu(const InventoryBag& slots, std::optional<std::vector<AbilitySlotOwner>> abilities, MenuItemType type);
  void RemoveBlankCategories();
  void RefreshCategory();
  // The tab of `cat` back on, its rows rebuilt and row `index` highlighted (the last row past
  // the end).
  void SelectIndex(int index);
  int GetSelectedIndex() const;
  // The next (previous) tab that is shown, wrapping around.
  void SelectNext();
  void SelectPrev();
  // The first tab that is on; 0 when none is.
  int SelectedIndex() const;
  void OnValueChanged(bool value);
  void ShowItemType(ItemType inventoryCategory);
  void ShowItemType();
  void DoShowAll() { ShowItemType(); }
  void DoShowConsumables() { ShowItemType(ItemType::Consumable); }
  void DoShowBombs() { ShowItemType(ItemType::Bombs); }
  void DoShowAbilities() { ShowItemType(ItemType::Ability); }
  void DoShowComponents() { ShowItemType(ItemType::Component); }
  void DoShowEquipment() { ShowItemType(ItemType::Equipment); }
  void DoShowMisc() { ShowItemType(ItemType::Misc); }
  void RefreshInventory();
  // Nothing before the first SetMenu; no item types means every slot.
  void CreateSelectionItemMenu(const std::vector<ItemType>* itemTypes);
  bool HasItem(ItemType itemType) const;
  bool HasAbility() const { return abilitySlotOwners && !abilitySlotOwners->empty(); }
  void RefreshSlotLimitText();

  // The item type a tab lists (Consumable for All, which lists every type).
  static ItemType TabType(int tab);

 private:
  void Step(int direction);
  bool m_hasMenu = false;
  std::vector<Engine::Connection> m_tabListeners;
};

}  // namespace Orv::Rpg
