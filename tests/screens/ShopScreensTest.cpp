#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "framework/input/OrvInput.h"
#include "menus/common/InventoryMenuUI.h"
#include "menus/common/ItemInfoUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/shop/ShopAlchemyUI.h"
#include "menus/shop/ShopReforgeUI.h"
#include "menus/shop/ShopUI.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "tests/screens/SceneScreens.h"

using namespace Orv;
using Common::OrvInputAction;

namespace {

// The developer's shop counter in the screen tests' window: the shop opens on its own.
class ShopScreens : public Testing::SceneScreens {
 protected:
  void SetUp() override {
    Open("ShopTest");
    Run(2);
    ASSERT_NE(Screen<Rpg::ShopUI>(), nullptr);
  }
  // Walks the main menu down to row `row` and confirms it.
  void Choose(int row) {
    for (int i = 0; i < row; ++i) Down();
    Press(OrvInputAction::UISUBMIT);
  }
};

// The buy list: the stock's rows with their names beside the item panel, the first highlighted.
TEST_F(ShopScreens, TheBuyList) {
  Choose(0);
  Rpg::ShopInventoryUI* list = Screen<Rpg::ShopInventoryUI>();
  ASSERT_NE(list, nullptr);
  Common::SelectionMenu& rows = *list->inventoryMenuUI->selectionMenuItem;
  ASSERT_GE(rows.ButtonCount(), 2);
  const Engine::Desktop::Pixels p = Picture("shop-buy");
  EXPECT_GT(Lit(p, OnScreen(*rows.GetButton(0))), 40) << "the first row's name";
  const auto highlighted = Middle(p, OnScreen(*rows.GetButton(0)), 0.95f);
  const auto plain = Middle(p, OnScreen(*rows.GetButton(1)), 0.95f);
  EXPECT_GT(highlighted[0] + highlighted[1] + highlighted[2], plain[0] + plain[1] + plain[2] + 30);
  EXPECT_GT(Lit(p, OnScreen(list->itemInfoUI->itemName->gameObject())), 20)
      << "the highlighted item's name in the item panel";
}

// The recipe list with the first recipe's result and requirement boxes drawn beside it.
TEST_F(ShopScreens, TheAlchemyList) {
  Choose(2);
  Rpg::ShopAlchemyUI* alchemy = Screen<Rpg::ShopAlchemyUI>();
  ASSERT_NE(alchemy, nullptr);
  ASSERT_GE(alchemy->menu->ButtonCount(), 1);
  const Engine::Desktop::Pixels p = Picture("shop-alchemy");
  EXPECT_GT(Lit(p, OnScreen(*alchemy->menu->GetButton(0))), 40) << "the first recipe's name";
  EXPECT_GT(Lit(p, OnScreen(alchemy->alchemyWindow->resultItem->gameObject())), 20) << "its result";
  EXPECT_GT(Lit(p, OnScreen(alchemy->alchemyWindow->reqHuds[0]->gameObject())), 20) << "its first requirement";
}

// A reforged piece: after the two-second roll the result and the collect button, highlighted.
TEST_F(ShopScreens, TheReforgeResult) {
  Choose(3);
  ASSERT_NE(Screen<Rpg::ShopReforgeUI>(), nullptr);
  Press(OrvInputAction::UISUBMIT);
  Rpg::ShopReforgeFlairUI* roll = Screen<Rpg::ShopReforgeFlairUI>();
  ASSERT_NE(roll, nullptr);
  Run(140);
  ASSERT_TRUE(roll->canExit);
  ASSERT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(), &roll->collect->gameObject());
  const Engine::Desktop::Pixels p = Picture("shop-reforge");
  EXPECT_GT(Lit(p, OnScreen(roll->collect->gameObject())), 40) << "\"Collect\"";
  EXPECT_GT(Lit(p, OnScreen(roll->reroll->gameObject())), 40) << "\"Reforge again.\"";
  const auto collect = Middle(p, OnScreen(roll->collect->gameObject()), 0.95f);
  const auto reroll = Middle(p, OnScreen(roll->reroll->gameObject()), 0.95f);
  EXPECT_GT(collect[0] + collect[1] + collect[2], reroll[0] + reroll[1] + reroll[2] + 30);
}

// The item popup, which no shop opens yet, opened over the main menu on a piece of the bag: the
// piece's name over its glow, the message and the collect button.
TEST_F(ShopScreens, TheItemPopup) {
  Rpg::ShopFlairUI* popup = world.FindObjectOfType<Rpg::ShopFlairUI>(true);
  Rpg::Inventory* bag = Rpg::RpgController::PlayerParty()->partyInventory.Get();
  ASSERT_TRUE(popup && bag);
  ASSERT_FALSE(bag->equipments.empty());
  popup->CallMenu(bag->equipments.front(), "A gift from the keeper!");
  Run(2);
  ASSERT_NE(Screen<Rpg::ShopFlairUI>(), nullptr);
  const Engine::Desktop::Pixels p = Picture("shop-item-popup");
  EXPECT_GT(Lit(p, OnScreen(popup->popupItem->nameText->gameObject())), 20) << "the piece's name";
  EXPECT_GT(Lit(p, OnScreen(popup->popupText->gameObject())), 40) << "the message";
  EXPECT_GT(Lit(p, OnScreen(popup->collectButton->gameObject())), 40) << "\"Collect\"";
  const auto glow = Middle(p, OnScreen(*popup->popupEffect), 0.02f);
  EXPECT_GT(glow[0], glow[2] + 20) << "the warm glow behind the piece";
}

}  // namespace
