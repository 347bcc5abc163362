#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runner.h"
#include "framework/widgets/NumericInput.h"
#include "menus/common/InventoryMenuUI.h"
#include "menus/common/ItemInfoUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/shop/ShopAlchemyUI.h"
#include "menus/shop/ShopReforgeUI.h"
#include "menus/shop/ShopUI.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/LootSlot.h"
#include "rpg/items/UnidentifiedItemAttribute.h"
#include "tests/menus/PartyMenuFixture.h"
#include "tests/support/world/FakeNotificationPopup.h"

using namespace Orv;
namespace Pad = Testing::Pad;
using Testing::ScreenPieces;

namespace {

// The shop's screens over the party screens' world: the main menu, the buy and sell lists with
// the tabbed inventory panel and the item panel, the quantity dialog, the reforge list and roll,
// and the alchemy list and ingredient screen, wired as the main scene wires them.
class ShopScreens : public Testing::PartyMenuFixture {
 protected:
  ShopScreens() {
    stock = &Engine::GameObject::Create("Stock").AddComponent<Rpg::Inventory>();
    Rpg::InventoryMenuUI& rows = InventoryPanel();

    Common::UIController& mainPanel = ui.Panel("ShopPanel");
    shop = &mainPanel.gameObject().AddComponent<Rpg::ShopUI>();
    shop->uiController = mainPanel;
    auto& mainRows = ui.Element("Rows", &mainPanel.gameObject()).AddComponent<Common::SelectionMenu>();
    mainRows.buttonTemplate = ScreenPieces::kPlainRow;
    shop->menu = mainRows;

    Common::UIController& listPanel = ui.Panel("ListPanel");
    list = &listPanel.gameObject().AddComponent<Rpg::ShopInventoryUI>();
    list->uiController = listPanel;
    list->inventoryMenuUI = rows;
    auto& info = ui.Element("ItemInfo", &listPanel.gameObject()).AddComponent<Rpg::ItemInfoUI>();
    info.itemName = ScreenPieces::Label("Name", info.gameObject());
    list->itemInfoUI = info;

    Common::UIController& quantityPanel = ui.Panel("QuantityPanel");
    quantity = &quantityPanel.gameObject().AddComponent<Rpg::ShopQuantity>();
    quantity->uiController = quantityPanel;
    quantity->itemName = ScreenPieces::Label("Name", quantityPanel.gameObject());
    quantity->infoText = ScreenPieces::Label("Info", quantityPanel.gameObject());
    quantity->amountText = ScreenPieces::Label("Amount", quantityPanel.gameObject());
    Engine::GameObject& number = ui.Element("Number", &quantityPanel.gameObject());
    number.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, 200.0f});
    auto& numeric = number.AddComponent<Common::NumericInput>();
    numeric.numInput = number.AddComponent<Engine::InputField>();
    quantity->numericInput = numeric;
    quantity->okButton = ScreenPieces::Button(world.Instantiate(ScreenPieces::kPlainRow, &quantityPanel.gameObject().transform()));
    list->shopQuantity = quantity;

    Common::UIController& reforgePanel = ui.Panel("ReforgePanel");
    reforge = &reforgePanel.gameObject().AddComponent<Rpg::ShopReforgeUI>();
    reforge->uiController = reforgePanel;
    reforge->inventoryMenuUI = rows;
    Common::UIController& rollPanel = ui.Panel("RollPanel");
    roll = &rollPanel.gameObject().AddComponent<Rpg::ShopReforgeFlairUI>();
    roll->uiController = rollPanel;
    roll->panelRoll = &ui.Element("Rolling", &rollPanel.gameObject());
    roll->panelCollect = &ui.Element("Result", &rollPanel.gameObject());
    roll->itemName = ScreenPieces::Label("Candidate", *roll->panelRoll);
    roll->loadingBar = ScreenPieces::Bar("Bar", *roll->panelRoll);
    roll->collect = Placed(*roll->panelCollect, 0.0f);
    roll->reroll = Placed(*roll->panelCollect, -100.0f);
    reforge->shopReforgeFlairUI = roll;

    shop->shopInventoryUI = list;
    shop->shopReforgeUI = reforge;
    Step();
  }
  Common::OrvButton* Placed(Engine::GameObject& parent, float y) {
    Engine::GameObject* row = world.Instantiate(ScreenPieces::kPlainRow, &parent.transform());
    auto* rt = row->GetComponent<Engine::RectTransform>();
    rt->sizeDelta = {300.0f, 80.0f};
    rt->SetAnchoredPosition({0.0f, y});
    return ScreenPieces::Button(row);
  }
  Rpg::InventorySlotPtr Stock(const Rpg::Item& item) {
    Rpg::InventorySlot slot(&item);
    stock->AddInventory(&slot, false);
    return stock->GetItems(&item).back();
  }
  void Open() {
    shop->CallMenu(*stock);
    Step();
  }
  void Right() {
    ui.script->HoldElement(*ui.pad, Pad::kStickX, 1.0f);
    Step();
    ui.script->ReleaseElement(*ui.pad, Pad::kStickX);
    Step();
  }
  Rpg::InventoryMenuUI& Tabs() const { return *list->inventoryMenuUI; }
  Common::SelectionMenu& Rows() const { return *Tabs().selectionMenuItem; }
  bool Up(const Common::IMultiMenu& screen) const { return ui.menus.TopMenu() == &screen; }

  Rpg::Inventory* stock = nullptr;
  Rpg::ShopUI* shop = nullptr;
  Rpg::ShopInventoryUI* list = nullptr;
  Rpg::ShopQuantity* quantity = nullptr;
  Rpg::ShopReforgeUI* reforge = nullptr;
  Rpg::ShopReforgeFlairUI* roll = nullptr;
};

TEST_F(ShopScreens, TheMainMenuListsTheShopsParts) {
  Open();
  EXPECT_EQ(ui.Title(), "Shop");
  EXPECT_EQ(ScreenPieces::Rows(*shop->menu), (std::vector<std::string>{"Buy", "Sell", "Alchemy", "Reforge", "Buy Coffee"}));
  EXPECT_EQ(ui.SelectedText(), "Buy");
  Cancel();
  EXPECT_TRUE(ui.menus.IsEmpty());
}

// Buy, tab right, submit, right twice, submit: three tonics at 10 from 100 gold; the list comes
// back on the consumables tab with the same row highlighted.
TEST_F(ShopScreens, BuyingThreeThroughTheTabs) {
  PartyHero("Ayla");
  const Rpg::Item& sword = EquipmentItem("Blade", Rpg::EquipmentType::Sword, 500.0f);
  const Rpg::Item& tonic = PlainItem("Tonic", Rpg::ItemType::Consumable, 10.0f);
  Stock(sword);
  Stock(tonic);
  inventory->gold = 100.0f;
  Open();
  Submit();
  ASSERT_TRUE(Up(*list));
  EXPECT_EQ(ui.HelpLine(), "Buy items from the shop.");
  EXPECT_TRUE(ScreenPieces::Disabled(Rows().GetButton(1))) << "the blade costs more than the party has";
  TabRight();
  EXPECT_EQ(ScreenPieces::Rows(Rows()), std::vector<std::string>{"Tonic"});
  Submit();
  ASSERT_TRUE(Up(*quantity));
  EXPECT_EQ(quantity->numericInput->max, 10);
  EXPECT_EQ(quantity->amountText->text, "10G / 90G");
  Right();
  Right();
  EXPECT_EQ(quantity->quantity, 3);
  EXPECT_EQ(quantity->amountText->text, "30G / 70G");
  Submit();
  EXPECT_TRUE(Up(*list));
  EXPECT_EQ(inventory->gold, 70.0f);
  EXPECT_EQ(inventory->GetQuantity(&tonic), 3);
  EXPECT_EQ(party->partyStats.boughtItems, 3);
  EXPECT_EQ(Tabs().cat, Rpg::InventoryMenuUI::Consumable);
  EXPECT_EQ(ui.SelectedText(), "Tonic");
}

// Five gems at 10 each: the amount line reads the sale and the row leaves the list.
TEST_F(ShopScreens, SellingAStackWhole) {
  PartyHero("Ayla");
  const Rpg::Item& gem = PlainItem("Gem", Rpg::ItemType::Component, 20.0f);
  Give(gem, 5);
  inventory->gold = 12.0f;
  Open();
  Down();
  Submit();
  ASSERT_TRUE(Up(*list));
  EXPECT_EQ(ui.HelpLine(), "Sell items from your inventory.");
  Submit();
  ASSERT_TRUE(Up(*quantity));
  for (int i = 0; i < 4; ++i) Right();
  EXPECT_EQ(quantity->amountText->text, "50G / 62G");
  Submit();
  EXPECT_EQ(inventory->gold, 62.0f);
  EXPECT_EQ(inventory->GetQuantity(&gem), 0);
  EXPECT_EQ(Rows().ButtonCount(), 0);
  EXPECT_EQ(party->partyStats.soldItems, 5);
}

// Selling the last gems from their own tab: that tab is gone when the list comes back, which
// shows all the items instead, on the row that is left.
TEST_F(ShopScreens, ATabEmptiedBySellingGivesWayToAll) {
  PartyHero("Ayla");
  const Rpg::Item& gem = PlainItem("Gem", Rpg::ItemType::Component, 20.0f);
  const Rpg::Item& tonic = PlainItem("Tonic", Rpg::ItemType::Consumable, 10.0f);
  Give(tonic, 2);
  Give(gem, 1);
  Open();
  Down();
  Submit();
  ASSERT_TRUE(Up(*list));
  for (int i = 0; i < Rpg::InventoryMenuUI::kTabs && Tabs().cat != Rpg::InventoryMenuUI::Components; ++i) TabRight();
  ASSERT_EQ(Tabs().cat, Rpg::InventoryMenuUI::Components);
  EXPECT_EQ(ScreenPieces::Rows(Rows()), std::vector<std::string>{"Gem"});
  Submit();
  Submit();
  ASSERT_TRUE(Up(*list));
  EXPECT_EQ(inventory->GetQuantity(&gem), 0);
  EXPECT_EQ(Tabs().cat, Rpg::InventoryMenuUI::All);
  EXPECT_TRUE(Tabs().catAll->isOn());
  EXPECT_EQ(ScreenPieces::Rows(Rows()), std::vector<std::string>{"Tonic"});
  EXPECT_EQ(ui.SelectedText(), "Tonic");
}

// A full bag refuses the piece at OK: the gold stays, the stock keeps it and the strip says why.
TEST_F(ShopScreens, AFullBagRefusesAPurchase) {
  PartyHero("Ayla");
  const Rpg::Item& sword = EquipmentItem("Blade", Rpg::EquipmentType::Sword, 50.0f);
  auto piece = Stock(sword);
  inventory->gold = 100.0f;
  inventory->equipmentSlotLimit = 0;
  Open();
  Submit();
  Submit();
  ASSERT_TRUE(Up(*quantity));
  Submit();
  EXPECT_TRUE(Up(*quantity));
  EXPECT_EQ(ui.HelpLine(), "Equipment Inventory is full!");
  EXPECT_EQ(inventory->gold, 100.0f);
  EXPECT_TRUE(stock->Holds(piece.get()));
}

// The item popup over the shop: the piece and the message, held two seconds (the collect button
// does nothing before and there is no way back), then collected back to the shop.
TEST_F(ShopScreens, TheItemPopupHoldsThenCollects) {
  Common::UIController& panel = ui.Panel("PopupPanel");
  auto& popup = panel.gameObject().AddComponent<Rpg::ShopFlairUI>();
  popup.uiController = panel;
  auto& box = ui.Element("Item", &panel.gameObject()).AddComponent<Rpg::ItemWindow>();
  box.nameText = ScreenPieces::Label("Name", box.gameObject());
  popup.popupItem = box;
  popup.popupText = ScreenPieces::Label("Message", panel.gameObject());
  popup.popupEffect = &ui.Element("Glow", &panel.gameObject());
  popup.popupEffect->SetActive(false);
  popup.collectButton = Placed(panel.gameObject(), -200.0f);
  Step();
  Open();
  auto piece = std::make_shared<Rpg::InventorySlot>(&EquipmentItem("Blade", Rpg::EquipmentType::Sword));
  popup.CallMenu(piece, "A gift from the keeper!");
  Step();
  ASSERT_TRUE(Up(popup));
  EXPECT_NE(box.nameText->text.find("Blade"), std::string::npos);
  EXPECT_EQ(popup.popupText->text, "A gift from the keeper!");
  EXPECT_TRUE(popup.popupEffect->activeSelf());
  EXPECT_EQ(ui.SelectedText(), "Collect");
  EXPECT_FALSE(ui.info.backButton->gameObject().activeSelf());
  Submit();
  Cancel();
  EXPECT_TRUE(Up(popup)) << "held for its two seconds";
  Step(90);  // 1.9 s in all
  EXPECT_FALSE(popup.canExit);
  Step(10);
  EXPECT_TRUE(popup.canExit);
  EXPECT_EQ(popup.ctrDuration, 0.0f);
  Submit();
  EXPECT_TRUE(Up(*shop));
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(ui.Title(), "Shop");
}

// An unidentified piece that reforges from one table of one sword.
class ReforgeScreens : public ShopScreens {
 protected:
  ReforgeScreens() {
    table.name = "OneSword";
    table.loot.emplace_back(&EquipmentItem("Sword", Rpg::EquipmentType::Sword, 80.0f));
    auto odd = std::make_shared<Rpg::Item>();
    odd->name = "Oddity";
    odd->displayName = {"Items/Oddity", "Oddity"};
    odd->itemType = Rpg::ItemType::Equipment;
    auto unidentified = std::make_shared<Rpg::UnidentifiedItemAttribute>();
    unidentified->lootTableData1 = Rpg::RefTo(&table);
    odd->AddAttribute(unidentified);
    auto price = std::make_shared<Rpg::ShopItemAttribute>();
    price->price = 150.0f;
    odd->AddAttribute(price);
    oddity = odd;
  }
  Rpg::LootTableData table;
  std::shared_ptr<Rpg::Item> oddity;
};

// Gold for exactly one roll: the roll runs two seconds and leaves the collect button highlighted,
// reforging again is refused without a sound, and collecting brings the list back without the
// piece.
TEST_F(ReforgeScreens, OneRollPaidAndCollected) {
  PartyHero("Ayla");
  auto piece = Give(*oddity);
  inventory->gold = 75.0f;
  Open();
  for (int i = 0; i < 3; ++i) Down();
  Submit();
  ASSERT_TRUE(Up(*reforge));
  EXPECT_EQ(ui.HelpLine(), "Reforge an item into its true form.");
  Submit();
  ASSERT_TRUE(Up(*roll));
  EXPECT_EQ(inventory->gold, 0.0f);
  EXPECT_FALSE(inventory->Holds(piece.get()));
  EXPECT_FALSE(ui.info.backButton->gameObject().activeSelf()) << "no way back during the roll";
  Engine::Runner::RunFrames(world, 128, 1.0f / 64.0f);
  EXPECT_TRUE(roll->canExit);
  EXPECT_EQ(ui.SelectedText(), "Collect");
  EXPECT_EQ(ScreenPieces::MainText(&roll->reroll->gameObject()), "Reforge again. [75]");
  Down();
  Submit();
  EXPECT_EQ(ui.HelpLine(), "Not Enough Gold!");
  EXPECT_TRUE(roll->canExit) << "the result stays";
  ui.script->HoldElement(*ui.pad, Pad::kStickY, 1.0f);
  Step();
  ui.script->ReleaseElement(*ui.pad, Pad::kStickY);
  Step();
  Submit();
  EXPECT_TRUE(Up(*reforge));
  EXPECT_EQ(Rows().ButtonCount(), 0);
  EXPECT_EQ(inventory->equipments.size(), 1u);
  EXPECT_EQ(inventory->equipments.front()->item->id(), "Sword");
  EXPECT_EQ(party->partyStats.reforgeUsed, 1);
}

// The alchemy list and its ingredient screen, with two recipes of our own in the registry: a
// draught from three tonics and a blade, and a rank-3 recipe the first chapter does not offer.
class AlchemyScreens : public ShopScreens {
 protected:
  AlchemyScreens() {
    Common::UIController& listPanel = ui.Panel("AlchemyPanel");
    alchemy = &listPanel.gameObject().AddComponent<Rpg::ShopAlchemyUI>();
    alchemy->menuUIController = listPanel;
    auto& recipeRows = ui.Element("Rows", &listPanel.gameObject()).AddComponent<Rpg::SelectionMenuItem>();
    recipeRows.buttonTemplate = ScreenPieces::kPlainRow;
    alchemy->menu = recipeRows;
    alchemy->alchemyWindow = Window("RecipeWindow", listPanel);
    Common::UIController& reqPanel = ui.Panel("IngredientPanel");
    ingredients = &reqPanel.gameObject().AddComponent<Rpg::ShopAlchemyReqUI>();
    ingredients->uiController = reqPanel;
    ingredients->alchemyWindow = Window("IngredientWindow", reqPanel);
    ingredients->alchFuzeWindow = &ui.Element("Fuse", &reqPanel.gameObject());
    ingredients->fuzeButton = Placed(*ingredients->alchFuzeWindow, 0.0f);
    ingredients->alchChooseWindow = &ui.Element("Choose", &reqPanel.gameObject());
    ingredients->chooseMenu = ui.Element("Rows", ingredients->alchChooseWindow.Get()).AddComponent<Rpg::SelectionMenuItem>();
    alchemy->shopAlchemyReqUI = ingredients;
    shop->shopAlchemyUI = alchemy;

    const Rpg::Item& draught = PlainItem("Draught", Rpg::ItemType::Consumable, 75.0f);
    brew.name = "DraughtBrew";
    brew.result.item = Rpg::RefTo(&draught);
    brew.price = 100;
    brew.addResultPrice = true;
    brew.resultPriceMultiplier = 0.5f;
    brew.requirements = {{Rpg::RefTo(&Tonic()), 3}, {Rpg::RefTo(&Blade()), 1}};
    later = brew;
    later.name = "Later";
    later.rank = 3;
    registry = *database->db;
    registry.recipies = {Rpg::RefTo<Engine::Asset>(&brew), Rpg::RefTo<Engine::Asset>(&later)};
    database->db = &registry;
  }
  Rpg::AlchemyWindow& Window(const std::string& name, Common::UIController& panel) {
    auto& window = ui.Element(name, &panel.gameObject()).AddComponent<Rpg::AlchemyWindow>();
    auto box = [&](const std::string& boxName) {
      auto& item = ui.Element(boxName, &window.gameObject()).AddComponent<Rpg::ItemWindow>();
      item.nameText = ScreenPieces::Label("Name", item.gameObject());
      item.info1Text = ScreenPieces::Label("Info1", item.gameObject());
      item.canvasGroup = item.gameObject().AddComponent<Engine::CanvasGroup>();
      return &item;
    };
    window.resultItem = box("Result");
    for (int i = 0; i < 3; ++i) window.reqHuds.emplace_back(box("Req" + std::to_string(i)));
    return window;
  }
  const Rpg::Item& Tonic() {
    if (!tonic) tonic = &PlainItem("Tonic", Rpg::ItemType::Consumable, 10.0f);
    return *tonic;
  }
  const Rpg::Item& Blade() {
    if (!blade) blade = &EquipmentItem("Blade", Rpg::EquipmentType::Sword, 100.0f);
    return *blade;
  }
  // From the shop's main menu down to its alchemy row and in.
  void OpenAlchemy() {
    Open();
    Down();
    Down();
    Submit();
  }
  float Alpha(const Rpg::AlchemyWindow& window, int box) const { return window.reqHuds[box]->canvasGroup->alpha; }
  std::string BoxText(const Rpg::AlchemyWindow& window, int box) const { return window.reqHuds[box]->info1Text->text; }

  Rpg::ShopAlchemyUI* alchemy = nullptr;
  Rpg::ShopAlchemyReqUI* ingredients = nullptr;
  Rpg::Alchemy brew;
  Rpg::Alchemy later;
  Rpg::RpgDatabaseHolder registry;
  const Rpg::Item* tonic = nullptr;
  const Rpg::Item* blade = nullptr;
};

// The first chapter lists the rank-1 recipe only; its tonic box reads "x 3" and is dimmed while
// the bag holds two, and confirming it then only says what is missing.
TEST_F(AlchemyScreens, TheListShowsWhatTheRecipeWants) {
  PartyHero("Ayla");
  Give(Tonic(), 2);
  Give(Blade());
  OpenAlchemy();
  ASSERT_TRUE(Up(*alchemy));
  EXPECT_EQ(ScreenPieces::Rows(*alchemy->menu), std::vector<std::string>{"Draught"});
  EXPECT_EQ(BoxText(*alchemy->alchemyWindow, 0), "x 3");
  EXPECT_FLOAT_EQ(Alpha(*alchemy->alchemyWindow, 0), 0.25f);
  EXPECT_FLOAT_EQ(Alpha(*alchemy->alchemyWindow, 1), 1.0f);
  EXPECT_EQ(BoxText(*alchemy->alchemyWindow, 2), "Price: 137 G") << "the one cost a fuse charges";
  Submit();
  EXPECT_TRUE(Up(*alchemy));
  EXPECT_EQ(ui.HelpLine(), "Insufficient materials. Requirements not met!");
}

// A bag whose stacks of one item sum past the largest int (a save may hold many, one a level)
// has enough for any recipe: the box is lit.
TEST_F(AlchemyScreens, StacksSummingPastTheLargestIntAreEnough) {
  PartyHero("Ayla");
  for (int level = 1; level <= 2200; ++level) {
    auto stack = std::make_shared<Rpg::InventorySlot>(&Tonic(), 999999);
    stack->level = level;
    inventory->consumables.push_back(stack);
  }
  Give(Blade());
  OpenAlchemy();
  ASSERT_TRUE(Up(*alchemy));
  EXPECT_FLOAT_EQ(Alpha(*alchemy->alchemyWindow, 0), 1.0f);
}

// The tonics are taken at once and the blade is chosen; short of one gold nothing changes and
// "Not Enough Gold!" shows for three seconds; with the cost the fuse takes three tonics, the blade
// and 137 gold, and says what it made.
TEST_F(AlchemyScreens, ChoosingTheBladeAndFusing) {
  PartyHero("Ayla");
  Give(Tonic(), 4);
  auto piece = Give(Blade());
  inventory->gold = 136.0f;
  auto& popup = Engine::GameObject::Create("Popup").AddComponent<Testing::FakeNotificationPopup>();
  OpenAlchemy();
  Submit();
  ASSERT_TRUE(Up(*ingredients));
  EXPECT_TRUE(ingredients->alchChooseWindow->activeSelf());
  EXPECT_EQ(ScreenPieces::Rows(*ingredients->chooseMenu), std::vector<std::string>{"Blade"});
  Submit();
  EXPECT_FALSE(ingredients->alchChooseWindow->activeSelf());
  EXPECT_EQ(ui.SelectedText(), "Fuse");
  Submit();
  EXPECT_TRUE(Up(*ingredients));
  EXPECT_EQ(inventory->GetQuantity(&Tonic()), 4);
  EXPECT_TRUE(inventory->Holds(piece.get()));
  EXPECT_EQ(inventory->gold, 136.0f);
  using Timed = std::vector<std::pair<std::string, float>>;
  EXPECT_EQ(popup.timed, (Timed{{"Not Enough Gold!", 3.0f}}));

  inventory->gold = 137.0f;
  Submit();
  EXPECT_TRUE(Up(*alchemy));
  EXPECT_EQ(inventory->GetQuantity(&Tonic()), 1);
  EXPECT_FALSE(inventory->Holds(piece.get()));
  EXPECT_EQ(inventory->gold, 0.0f);
  EXPECT_EQ(inventory->GetQuantity("Draught"), 1);
  EXPECT_EQ(party->partyStats.alchemyUsed, 1);
  ASSERT_EQ(popup.timed.size(), 2u);
  EXPECT_NE(popup.timed[1].first.find("Draught"), std::string::npos) << popup.timed[1].first;
  EXPECT_EQ(popup.timed[1].second, 3.0f);
}

}  // namespace
