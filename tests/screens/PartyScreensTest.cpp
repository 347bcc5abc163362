#include <gtest/gtest.h>

#include "menus/common/HeroStatsUI.h"
#include "menus/common/InventoryMenuUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/party/PartyMenuEquipmentMenu.h"
#include "menus/party/PartyMenuTechMenu.h"
#include "menus/party/QuestMenuUI.h"
#include "menus/party/StatusMenuUI.h"
#include "tests/screens/SceneScreens.h"

using namespace Orv;
using Common::OrvInputAction;

namespace {

// The party menu's screens in the screen tests' window, opened from the test scene's list as the
// hub opens them and played by the menu actions.
class PartyScreens : public Testing::SceneScreens {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("PartyMenuTest"));
    Run(4);
  }

  // The hub's row `row`, confirmed.
  void OpenRow(int row) {
    Down(row);
    Press(OrvInputAction::UISUBMIT);
    Run(8);
  }
  // The colour near a row's right edge, where its back shows its state.
  static int Back(const Engine::Desktop::Pixels& p, const Engine::Rect& r) {
    return Brightness(Middle(p, r, 0.95f));
  }
};

// The items: the tab row over the rows, the first row highlighted and named.
TEST_F(PartyScreens, TheInventory) {
  OpenRow(0);
  Rpg::InventoryMenuUI* tabs = Screen<Rpg::InventoryMenuUI>();
  ASSERT_NE(tabs, nullptr);
  Rpg::SelectionMenuItem& rows = *tabs->selectionMenuItem;
  ASSERT_GE(rows.ButtonCount(), 4);
  const Engine::Desktop::Pixels p = Picture("party-inventory");
  EXPECT_GT(Lit(p, OnScreen(*rows.GetButton(0))), 40) << "the first row's name";
  EXPECT_GT(Back(p, OnScreen(*rows.GetButton(0))), Back(p, OnScreen(*rows.GetButton(1))) + 30);
  EXPECT_GT(Lit(p, OnScreen(*tabs->categoryPanel)), 40) << "the tabs' labels";
}

// A hero's equipment: the places with their pieces, the stat sheet's two columns beside.
TEST_F(PartyScreens, TheEquipment) {
  OpenRow(2);
  Press(OrvInputAction::UISUBMIT);
  Run(8);
  Rpg::PartyMenuEquipmentMenu* screen = Screen<Rpg::PartyMenuEquipmentMenu>();
  ASSERT_NE(screen, nullptr);
  const Engine::Desktop::Pixels p = Picture("party-equipment");
  EXPECT_GT(Lit(p, OnScreen(screen->buttonMainWeapon->gameObject())), 40) << "the weapon's name";
  const Engine::Rect sheet = OnScreen(screen->heroStats->statsTextFull->gameObject());
  // Labels at the sheet's left, values at its right, on the same rows.
  EXPECT_GT(Lit(p, {sheet.x, sheet.y, sheet.width * 0.3f, sheet.height}), 200);
  EXPECT_GT(Lit(p, {sheet.x + sheet.width * 0.7f, sheet.y, sheet.width * 0.3f, sheet.height}), 200);
}

// The tech tree: the first cell highlighted and reading its level, the points in the info panel.
TEST_F(PartyScreens, TheTechTree) {
  OpenRow(3);
  Press(OrvInputAction::UISUBMIT);
  Run(8);
  Rpg::PartyMenuTechMenu* screen = Screen<Rpg::PartyMenuTechMenu>();
  ASSERT_NE(screen, nullptr);
  const Engine::Desktop::Pixels p = Picture("party-techtree");
  Rpg::TechTreeUI& tree = *screen->techTree;
  EXPECT_GT(Lit(p, OnScreen(tree.techButtons[0]->levelText->gameObject())), 10) << "\"0/3\"";
  EXPECT_GT(Back(p, OnScreen(tree.techButtons[0]->gameObject())), Back(p, OnScreen(tree.techButtons[1]->gameObject())) + 30);
  EXPECT_GT(Lit(p, OnScreen(tree.techInfoUI->techPointsText->gameObject())), 40);
  // Row 1 is not open yet: its cells are dimmed, their levels no longer bright.
  EXPECT_GT(Lit(p, OnScreen(tree.techButtons[1]->levelText->gameObject())), 10);
  EXPECT_EQ(Lit(p, OnScreen(tree.techButtons[6]->levelText->gameObject())), 0);
}

// The statistics with the time played, then the bestiary with met and unmet enemies.
TEST_F(PartyScreens, TheStatusAndTheBestiary) {
  OpenRow(4);
  Rpg::StatusMenuUI* status = Screen<Rpg::StatusMenuUI>();
  ASSERT_NE(status, nullptr);
  Engine::Desktop::Pixels p = Picture("party-status");
  const Engine::Rect text = OnScreen(status->statusText->gameObject());
  EXPECT_GT(Lit(p, text), 300) << "the time line and the counters";

  Press(OrvInputAction::UISUBMIT);
  Run(8);
  Rpg::BestiaryUI* bestiary = Screen<Rpg::BestiaryUI>();
  ASSERT_NE(bestiary, nullptr);
  ASSERT_GE(bestiary->menu->ButtonCount(), 3);
  p = Picture("party-bestiary");
  const int met = Lit(p, OnScreen(*bestiary->menu->GetButton(1)));
  const int unmet = Lit(p, OnScreen(*bestiary->menu->GetButton(2)));
  EXPECT_GT(met, 40);
  EXPECT_GT(met, unmet) << "an unmet enemy's row is dimmed";
  EXPECT_GT(Lit(p, OnScreen(bestiary->enemyDescText->gameObject())), 100) << "the met enemy's stats";
}

// The quest screen: the taken quest's row, title and task lines.
TEST_F(PartyScreens, TheQuests) {
  OpenRow(5);
  Rpg::QuestMenuUI* screen = Screen<Rpg::QuestMenuUI>();
  ASSERT_NE(screen, nullptr);
  ASSERT_GE(screen->selectionMenuItem->ButtonCount(), 1);
  const Engine::Desktop::Pixels p = Picture("party-quests");
  EXPECT_GT(Lit(p, OnScreen(*screen->selectionMenuItem->GetButton(0))), 40);
  EXPECT_GT(Lit(p, OnScreen(screen->questTitle->gameObject())), 40);
  ASSERT_TRUE(screen->questTaskUIs[0]->gameObject().activeSelf());
  EXPECT_GT(Lit(p, OnScreen(screen->questTaskUIs[0]->gameObject())), 20);
}

}  // namespace
