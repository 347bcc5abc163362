#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/common/InventoryMenuUI.h"
#include "tests/menus/PartyMenuFixture.h"
#include "tests/support/framework/MenuFixture.h"

using namespace Orv;
using Testing::ScreenPieces;
using Tab = Rpg::InventoryMenuUI::Tab;

namespace {

class InventoryTabs : public Testing::PartyMenuFixture {
 protected:
  Rpg::InventoryMenuUI& tabs = InventoryPanel();

  // The panel shown by its owner (with the panel graph `graph` when given).
  void Open(const Engine::AnimatorController* graph = nullptr) {
    if (graph) tabs.uiController->animator()->SetController(graph);
    tabs.uiController->Show();
  }
  std::vector<std::string> Rows() const { return ScreenPieces::Rows(*tabs.selectionMenuItem); }
  std::vector<bool> TabsShown() const {
    std::vector<bool> out;
    for (const auto& tab : tabs.categories) out.push_back(tab->gameObject().activeSelf());
    return out;
  }
  Rpg::InventoryBag Slots(std::initializer_list<std::pair<const Rpg::Item*, int>> items) {
    Rpg::InventoryBag out;
    for (auto [item, n] : items) out.push_back(std::make_shared<Rpg::InventorySlot>(item, n));
    return out;
  }
};

// Only the kinds the list holds get a tab; the shoulders walk the shown tabs and wrap both
// ways; the abilities follow the items in every tab, and the Abilities tab lists them alone.
TEST_F(InventoryTabs, ShouldersWalkTheShownTabsAndWrap) {
  Open();
  const Rpg::Item& potion = UsableItem("Potion");
  const Rpg::Item& ether = UsableItem("Ether");
  const Rpg::Item& sword = EquipmentItem("Blade", Rpg::EquipmentType::Sword);
  Rpg::UnitBattleController& ayla = *PartyHero("Ayla").GetComponent<Rpg::UnitBattleController>();
  const Rpg::Item& mend = UsableItem("Mend", {}, Rpg::ItemType::Ability);
  tabs.SetMenu(Slots({{&potion, 2}, {&sword, 1}, {&ether, 1}}),
               std::vector<Rpg::AbilitySlotOwner>{{Rpg::AbilitySlot(&mend, 1), Engine::Handle<Rpg::IBattleUnit>(&ayla)}},
               Rpg::MenuItemType::field);
  Step();
  EXPECT_EQ(TabsShown(), (std::vector<bool>{true, true, false, true, false, true, false}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Potion", "Blade", "Ether", "Mend"}));
  EXPECT_EQ(ScreenPieces::Info2(tabs.selectionMenuItem->GetButton(3)), "[Ayla] ");
  EXPECT_TRUE(ScreenPieces::Button(tabs.selectionMenuItem->GetButton(0))->isHold) << "items confirm by holding";

  struct Press {
    bool right;
    int cat;
    std::vector<std::string> rows;
    std::string highlighted;  // the first row that can be used in the field
  };
  const Press presses[] = {
      {true, Tab::Consumable, {"Potion", "Ether", "Mend"}, "Potion"},
      {true, Tab::Abilities, {"Mend"}, "Mend"},
      {true, Tab::Equipment, {"Blade", "Mend"}, "Mend"},
      {true, Tab::All, {"Potion", "Blade", "Ether", "Mend"}, "Potion"},
      {false, Tab::Equipment, {"Blade", "Mend"}, "Mend"},
  };
  for (const Press& p : presses) {
    if (p.right) TabRight();
    else TabLeft();
    EXPECT_EQ(tabs.cat, p.cat);
    EXPECT_EQ(Rows(), p.rows) << p.cat;
    EXPECT_EQ(ui.SelectedText(), p.highlighted);
  }
  // Shown again by its owner, the panel keeps its tab and clamps the row.
  tabs.SelectIndex(7);
  EXPECT_EQ(tabs.cat, Tab::Equipment);
  EXPECT_EQ(tabs.GetSelectedIndex(), 1);
}

// With no tab but All shown, the shoulders keep All and rebuild the same rows; before any list
// is handed in they change nothing.
TEST_F(InventoryTabs, AllAloneStaysOn) {
  Open();
  TabRight();
  EXPECT_EQ(tabs.selectionMenuItem->ButtonCount(), 0);
  tabs.SetMenu({}, Rpg::MenuItemType::sell);
  TabRight();
  TabLeft();
  EXPECT_EQ(tabs.cat, Tab::All);
  EXPECT_TRUE(tabs.catAll->isOn());
  EXPECT_EQ(TabsShown(), (std::vector<bool>{true, false, false, false, false, false, false}));
  const Rpg::Item& sword = EquipmentItem("Blade", Rpg::EquipmentType::Sword);
  tabs.SetMenu(Slots({{&sword, 1}}), Rpg::MenuItemType::sell);
  TabLeft();
  TabLeft();
  EXPECT_EQ(tabs.cat, Tab::All);
  EXPECT_EQ(Rows(), std::vector<std::string>{"Blade"});
}

// A panel on its way out (a dialog covers it while its hide plays) leaves the tabs and the
// highlight alone; shown again it reads them.
TEST_F(InventoryTabs, APanelBeingHiddenReadsNoTabs) {
  const Engine::AnimatorController graph = Testing::PanelGraph(16.0f * kStep);
  Open(&graph);
  const Rpg::Item& potion = UsableItem("Potion");
  const Rpg::Item& sword = EquipmentItem("Blade", Rpg::EquipmentType::Sword);
  tabs.SetMenu(Slots({{&potion, 1}, {&sword, 1}}), Rpg::MenuItemType::sell);
  Step(20);
  ASSERT_TRUE(tabs.uiController->isShow());
  tabs.selectionMenuItem->SelectIndex(1);
  tabs.uiController->Hide();
  TabRight();
  ASSERT_TRUE(tabs.gameObject().activeInHierarchy()) << "the hide is still playing";
  EXPECT_EQ(tabs.cat, Tab::All);
  EXPECT_EQ(ui.SelectedText(), "Blade");
  Step(20);
  tabs.uiController->Show();
  Step(20);
  TabRight();
  EXPECT_EQ(tabs.cat, Tab::Consumable);
}

}  // namespace
