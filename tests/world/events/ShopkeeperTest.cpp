#include <gtest/gtest.h>

#include <vector>

#include "engine/script/StateGraph.h"
#include "framework/core/Services.h"
#include "framework/core/Tags.h"
#include "framework/menus/IMultiMenu.h"
#include "tests/world/events/FieldFixture.h"
#include "world/WorldServices.h"
#include "world/events/ShopEventInteraction.h"

namespace Orv::Testing {
namespace {

// A shop that opens one screen on the menu stack and remembers each stock it was opened on.
class FakeShop : public Engine::Component, public Rpg::IShopMenu, public Common::IMultiMenu {
 public:
  FakeShop() { DoesNotStep(); }
  void OnEnable() override { m_provided = Common::Services::Of(world()).Provide<Rpg::IShopMenu>(*this); }
  void OnDisable() override { m_provided.Reset(); }
  void CallMenu(Rpg::Inventory& stock) override {
    opened.push_back(&stock);
    Common::MultiMenuController::Instance()->NextMenu(*this, false);
  }
  void ShowMenu() override {}
  void DisableMenu() override {}
  void HideMenu() override {}
  void SelectIndex(int) override {}
  int GetSelectedIndex() override { return -1; }
  std::vector<Rpg::Inventory*> opened;

 private:
  Common::Services::Registration m_provided;
};

class ShopkeeperTest : public FieldFixture {
 public:
  Rpg::ShopEventInteraction& Keeper() {
    auto& keeper = Place<Rpg::ShopEventInteraction>("Keeper", {5.0f, 0.0f, 0.0f}, Common::Tags::NPC);
    stock = &keeper.gameObject().AddComponent<Rpg::Inventory>();
    keeper.inventory = stock;
    return keeper;
  }
  Rpg::Inventory* stock = nullptr;
};

// The keeper opens the shop on its own stock and holds the hero until the player leaves it.
TEST_F(ShopkeeperTest, TheShopRunsUntilThePlayerLeavesIt) {
  auto& shop = Engine::GameObject::Create("Shop").AddComponent<FakeShop>();
  auto& keeper = Keeper();
  WalkTo({3.8f, 0.0f, 0.0f});
  EXPECT_EQ(finder->closest->EventInteractionPrompt(), "Buy/Sell");
  ASSERT_TRUE(PressInteract());
  Frames();
  EXPECT_EQ(shop.opened, std::vector<Rpg::Inventory*>{stock});
  EXPECT_TRUE(LeaderInEvent());
  EXPECT_TRUE(keeper.running);
  menus->CloseAllMenus();
  Frames();
  EXPECT_FALSE(LeaderInEvent());
  EXPECT_FALSE(GlobalEvent());
}

// No shop in the scene: the run ends at once and the hero walks on.
TEST_F(ShopkeeperTest, WithoutAShopTheRunEndsAtOnce) {
  Keeper();
  WalkTo({3.8f, 0.0f, 0.0f});
  ASSERT_TRUE(PressInteract());
  Frames();
  EXPECT_FALSE(LeaderInEvent());
  EXPECT_FALSE(GlobalEvent());
}

// A scripted state opens the shop and the graph goes on once the player leaves it: on the stock
// it names, or its owner's when it names none; with no shop it goes on at once.
TEST_F(ShopkeeperTest, TheShopActionWaitsForThePlayerToLeave) {
  struct Case {
    bool shop, ownStock;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "shop " << c.shop << ", stock named " << c.ownStock);
    FakeShop* shop = c.shop ? &Engine::GameObject::Create("Shop").AddComponent<FakeShop>() : nullptr;
    auto& owner = Engine::GameObject::Create("Stage");
    Rpg::Inventory& ownerStock = owner.AddComponent<Rpg::Inventory>();
    Rpg::Inventory& namedStock = Engine::GameObject::Create("Stock").AddComponent<Rpg::Inventory>();
    auto graph = Engine::StateGraphBuilder("Shopping")
                     .State("Shop")
                     .Action<Rpg::ShowShopAction>([&](Rpg::ShowShopAction& a) {
                       if (c.ownStock) a.shopInventory = namedStock;
                     })
                     .On(Engine::StateGraph::kFinished, "After")
                     .State("After")
                     .Build();
    auto& runner = owner.AddComponent<Engine::StateGraph>();
    runner.SetGraph(graph);
    Frames(2);
    if (!shop) {
      EXPECT_EQ(runner.ActiveStateName(), "After");
    } else {
      EXPECT_EQ(shop->opened, std::vector<Rpg::Inventory*>{c.ownStock ? &namedStock : &ownerStock});
      Frames(3);
      EXPECT_EQ(runner.ActiveStateName(), "Shop") << "waits while the shop is open";
      menus->CloseAllMenus();
      Frames();
      EXPECT_EQ(runner.ActiveStateName(), "After");
      Engine::Destroy(&shop->gameObject());
    }
    Engine::Destroy(&owner);
    Frames();
  }
}

}  // namespace
}  // namespace Orv::Testing
