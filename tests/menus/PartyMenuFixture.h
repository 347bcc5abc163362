#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "menus/common/InventoryMenuUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "rpg/items/AbilityKinds.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/ShopItemAttribute.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitTechs.h"
#include "tests/menus/MenuBattleFixture.h"

namespace Orv::Testing {

// How a consumable made here heals: `heal` HP (or MP with `mp`) at its target.
struct PartyUseOptions {
  float heal = 30.0f;
  bool mp = false;
  bool field = true;
  bool battle = true;
  bool overhealHp = false;  // disableOverhealHp
  bool overhealMp = false;  // disableOverhealMp
  Rpg::TargetType target = Rpg::TargetType::ally;
  float mpCost = 0.0f;
};

// The party screens' world: the menu-battle fixture's heroes, bags, interface pieces and pad,
// with items made to measure, heroes that wear equipment and learn techs, and the tabbed
// inventory panel the party and shop screens embed.
class PartyMenuFixture : public MenuBattleFixture {
 public:
  using UseOptions = PartyUseOptions;

  // An item with a heal ability (of type Consumable unless said otherwise), used up in battle.
  const Rpg::Item& UsableItem(const std::string& name, const UseOptions& o = {},
                              Rpg::ItemType type = Rpg::ItemType::Consumable) {
    auto ability = std::make_shared<Rpg::ConsumableAbilityItemAttribute>();
    ability->targetType = o.target;
    ability->rangeType = Rpg::RangeType::ranged;
    ability->abilityType = Rpg::AbilityType::heal;
    ability->isHeal = true;
    ability->isConsumeAbility = type != Rpg::ItemType::Ability;
    ability->fieldUsable = o.field;
    ability->battleUsable = o.battle;
    ability->disableOverhealHp = o.overhealHp;
    ability->disableOverhealMp = o.overhealMp;
    const auto healed = o.mp ? Rpg::AbilityAttributeSlotId::baseValueMP : Rpg::AbilityAttributeSlotId::baseValue;
    ability->abilityAttributeSlots = {{healed, o.heal, 0.0f}, {Rpg::AbilityAttributeSlotId::useCostMp, o.mpCost, 0.0f}};
    return Keep(MakeAbilityItem(name, ability, type));
  }

  // A piece of equipment of that type with a base price, carrying `enchantments` at level 1.
  const Rpg::Item& EquipmentItem(const std::string& name, Rpg::EquipmentType type, float price = 0.0f) {
    auto item = std::make_shared<Rpg::Item>();
    item->name = name;
    item->displayName = {"Items/" + name, name};
    item->itemType = Rpg::ItemType::Equipment;
    item->icon = "Icon_" + name;
    auto equipment = std::make_shared<Rpg::EquipmentItemAttribute>();
    equipment->equipmentType = type;
    item->AddAttribute(equipment);
    auto shop = std::make_shared<Rpg::ShopItemAttribute>();
    shop->price = price;
    item->AddAttribute(shop);
    return Keep(item);
  }

  // An item of a type without behaviour (bombs, components, misc), priced `price`.
  const Rpg::Item& PlainItem(const std::string& name, Rpg::ItemType type, float price = 0.0f) {
    auto item = std::make_shared<Rpg::Item>();
    item->name = name;
    item->displayName = {"Items/" + name, name};
    item->description = {"Items/" + name + "Desc", "About " + name};
    item->itemType = type;
    auto shop = std::make_shared<Rpg::ShopItemAttribute>();
    shop->price = price;
    item->AddAttribute(shop);
    return Keep(item);
  }

  // `quantity` of the item into the party's bags; the bag's slot that took it.
  Rpg::InventorySlotPtr Give(const Rpg::Item& item, int quantity = 1) {
    Rpg::InventorySlot slot(&item, quantity);
    inventory->AddInventory(&slot, false);
    const Rpg::InventoryBag held = inventory->GetItems(&item);
    return held.empty() ? nullptr : held.back();
  }

  // An active hero the player drives, named `name` on screen, who wears equipment and learns
  // techs (an empty tree until one is given).
  Engine::GameObject& PartyHero(const std::string& name, const BattlerOptions& o = {}) {
    Rpg::UnitBattleController& hero = MenuHero(name, o);
    Engine::GameObject& go = hero.gameObject();
    dynamic_cast<Rpg::HeroUnitInfo&>(*hero.unitInfo).actorName = name;
    go.AddComponent<Rpg::UnitEquipment>();
    go.AddComponent<Rpg::UnitTechs>();
    return go;
  }

  // The tabbed inventory panel: the panel, its row of seven tabs in one group, and the list.
  Rpg::InventoryMenuUI& InventoryPanel(const std::string& name = "Inventory") {
    Common::UIController& panel = ui.Panel(name);
    Engine::GameObject& go = panel.gameObject();
    auto& tabs = go.AddComponent<Rpg::InventoryMenuUI>();
    tabs.uiController = panel;
    Engine::GameObject& row = ui.Element("Categories", &go);
    row.SetActive(false);
    tabs.categoryPanel = &row;
    auto& group = row.AddComponent<Engine::ToggleGroup>();
    Engine::Handle<Engine::Toggle>* slots[] = {&tabs.catAll,        &tabs.catConsumable, &tabs.catBombs,
                                               &tabs.catAbilities,  &tabs.catComponents, &tabs.catEquipment,
                                               &tabs.catMisc};
    for (int i = 0; i < Rpg::InventoryMenuUI::kTabs; ++i) {
      auto& toggle = ui.Element("Tab" + std::to_string(i), &row).AddComponent<Engine::Toggle>();
      toggle.SetGroup(&group);
      *slots[i] = toggle;
    }
    tabs.selectionMenuItem = ui.Element("Rows", &go).AddComponent<Rpg::SelectionMenuItem>();
    return tabs;
  }

  // ---- The pad ----
  void TabRight() { ui.Press(Pad::kRightShoulder, [this] { Step(); }); }
  void TabLeft() { ui.Press(Pad::kLeftShoulder, [this] { Step(); }); }
  void Alt() { ui.Press(Pad::kBack, [this] { Step(); }); }

 private:
  const Rpg::Item& Keep(std::shared_ptr<Rpg::Item> item) {
    m_madeItems.push_back(std::move(item));
    return *m_madeItems.back();
  }
  std::vector<std::shared_ptr<Rpg::Item>> m_madeItems;
};

}  // namespace Orv::Testing
