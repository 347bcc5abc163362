#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/store/PurchasePleaseUI.h"
#include "app/store/PurchaseService.h"
#include "app/store/SupportStore.h"
#include "engine/core/Runner.h"
#include "framework/core/Services.h"
#include "framework/menus/ModalPanelUI.h"
#include "menus/shop/ShopServices.h"
#include "rpg/data/RefTo.h"
#include "tests/menus/ScreenPieces.h"
#include "tests/support/rpg/PartyFixture.h"

using namespace Orv;
using Testing::ScreenPieces;
using Vellora::P_COFFEE;
using Vellora::P_DINNER;

namespace {

// A purchase service that answers when the test says so.
class ScriptedPurchaseService final : public Vellora::IPurchaseService {
 public:
  void Initialize(const std::vector<std::string>& ids, Vellora::IPurchaseListener& l) override {
    asked = ids;
    listener = &l;
  }
  const Vellora::PurchaseProduct* WithID(const std::string& id) const override {
    for (const auto& product : products)
      if (product.id == id) return &product;
    return nullptr;
  }
  void InitiatePurchase(const std::string& id) override { purchases.push_back(id); }
  void RestoreTransactions(std::function<void(bool)> done) override { done(true); }

  void Ready() {
    products = {{P_COFFEE, "store.coffee", true, "1.00"}, {P_DINNER, "store.dinner", true, "3.00"}};
    listener->OnInitialized();
  }
  // Completes the oldest purchase asked.
  Vellora::PurchaseProcessingResult CompleteNext() {
    const std::string id = purchases.front();
    purchases.erase(purchases.begin());
    return listener->OnPurchaseComplete({id, "store." + id, true, ""});
  }

  std::vector<std::string> asked;
  std::vector<std::string> purchases;
  std::vector<Vellora::PurchaseProduct> products;
  Vellora::IPurchaseListener* listener = nullptr;
};

class SupportStoreScreen : public Testing::PartyFixture {
 protected:
  SupportStoreScreen() : ui(*values) {
    // The registry of the test content with the store's products.
    registry = Asset<Rpg::RpgDatabaseHolder>("registry");
    for (const char* drink : {"IC_20_Coffee", "IC_20_Dinner"}) registry.consumables.push_back(Rpg::RefTo(&ItemAsset(drink)));
    registry.misc.push_back(Rpg::RefTo(&ItemAsset("IM_CoffeeCard")));
    database->db = &registry;

    auto owned = std::make_unique<ScriptedPurchaseService>();
    service = owned.get();
    store.emplace(std::move(owned));
    provided = Common::Services::Of(world).Provide<Vellora::SupportStore>(*store);

    modal = &ui.Element("Modal").AddComponent<Common::ModalPanelUI>();
    Common::UIController& modalPanel = ui.Panel("Panel", &modal->gameObject());
    modal->uiController = modalPanel;
    modal->messageText = ScreenPieces::Label("Message", modalPanel.gameObject());
    auto& answers = ui.Element("Answers", &modalPanel.gameObject()).AddComponent<Common::SelectionMenu>();
    answers.buttonTemplate = ScreenPieces::kPlainRow;
    modal->menu = answers;

    screen = &ui.Element("Store").AddComponent<Vellora::PurchasePleaseUI>();
    Common::UIController& panel = ui.Panel("Panel", &screen->gameObject());
    screen->uiController = panel;
    screen->coffeeButton = Row("Coffee", panel, 0.0f);
    screen->dinnerButton = Row("Dinner", panel, -100.0f);
    screen->noThanksButton = Row("Continue", panel, -200.0f);
    Step();
  }
  // A button of the screen, one under the other as the player sees them.
  Common::OrvButton* Row(const std::string& name, Common::UIController& panel, float y) {
    Engine::GameObject* row = world.Instantiate(ScreenPieces::kPlainRow, &panel.gameObject().transform());
    row->SetName(name);
    auto* rt = row->GetComponent<Engine::RectTransform>();
    rt->sizeDelta = {300.0f, 80.0f};
    rt->SetAnchoredPosition({0.0f, y});
    return ScreenPieces::Button(row);
  }
  void Step(int frames = 1) { Engine::Runner::RunFrames(world, frames, 1.0f / 64.0f); }
  void Submit() { ui.Press(Testing::Pad::kSouth, [this] { Step(); }); }
  void Cancel() { ui.Press(Testing::Pad::kEast, [this] { Step(); }); }
  void Down() { ui.Stick(-1.0f, [this] { Step(); }); }
  // Opens the store as the shop's row does.
  void OpenFromTheShop() {
    ASSERT_TRUE(Rpg::ShopServices::CallSupportStore());
    Step();
  }
  bool StoreUp() const { return screen->uiController->gameObject().activeSelf(); }
  bool ModalUp() const { return modal->uiController->gameObject().activeSelf(); }
  std::string Message() const { return modal->messageText->text; }
  std::string Label(const Engine::Handle<Common::OrvButton>& b) const { return ScreenPieces::MainText(&b->gameObject()); }
  int32_t Count(const std::string& item) const { return inventory->GetQuantity(item); }

  ScreenPieces ui;
  Rpg::RpgDatabaseHolder registry;
  ScriptedPurchaseService* service = nullptr;
  std::optional<Vellora::SupportStore> store;
  Common::Services::Registration provided;
  Common::ModalPanelUI* modal = nullptr;
  Vellora::PurchasePleaseUI* screen = nullptr;
};

// Until the service answers, the shop's row only says so; OK closes the box and the shop goes on.
TEST_F(SupportStoreScreen, AStoreThatIsNotReadySaysSo) {
  EXPECT_EQ(service->asked, (std::vector<std::string>{P_COFFEE, P_DINNER})) << "started at the screen's first frame";
  OpenFromTheShop();
  EXPECT_FALSE(StoreUp());
  ASSERT_TRUE(ModalUp());
  EXPECT_EQ(Message(), "Something went wrong with the store connection. Continuing...");
  Submit();
  EXPECT_FALSE(ModalUp());
  EXPECT_TRUE(ui.menus.IsEmpty());
}

// A fresh party sees "No thanks!"; a coffee bought gives five drinks and a card, says so, and the
// continue button reads "Continue playing..." from then on.
TEST_F(SupportStoreScreen, BuyingACoffee) {
  service->Ready();
  OpenFromTheShop();
  ASSERT_TRUE(StoreUp());
  EXPECT_EQ(Label(screen->coffeeButton), "Buy Coffee 1.00");
  EXPECT_EQ(Label(screen->dinnerButton), "Buy Dinner 3.00");
  EXPECT_EQ(Label(screen->noThanksButton), "No thanks! Continue playing...");
  EXPECT_EQ(ui.SelectedText(), "Buy Coffee 1.00");

  Submit();
  ASSERT_EQ(service->purchases, std::vector<std::string>{P_COFFEE});
  EXPECT_EQ(service->CompleteNext(), Vellora::PurchaseProcessingResult::Complete);
  Step();
  EXPECT_EQ(party->partyStats.coffee, 1);
  EXPECT_EQ(Count("IC_20_Coffee"), 5);
  EXPECT_EQ(Count("IM_CoffeeCard"), 1);
  ASSERT_TRUE(ModalUp());
  EXPECT_EQ(Message(), "Purchase Complete!\nReceived <color=#ffffff>Coffee <size=80%></color> x5\nRemember to save your game!");
  EXPECT_EQ(Label(screen->noThanksButton), "Continue playing...");
  Submit();
  EXPECT_FALSE(ModalUp());
  EXPECT_TRUE(StoreUp());

  // The continue button has no shortcut now: the player walks to it.
  Down();
  Down();
  Submit();
  EXPECT_FALSE(StoreUp());
  EXPECT_TRUE(ui.menus.IsEmpty());
  OpenFromTheShop();
  EXPECT_EQ(Label(screen->noThanksButton), "Continue playing...");
  Cancel();
  EXPECT_FALSE(StoreUp()) << "a fresh showing binds cancel to it again";
}

TEST_F(SupportStoreScreen, TwoDinnersFromAFreshParty) {
  service->Ready();
  OpenFromTheShop();
  for (int i = 0; i < 2; ++i) {
    Down();
    Submit();
    service->CompleteNext();
    Step();
    Submit();  // the message
  }
  EXPECT_EQ(party->partyStats.dinner, 2);
  EXPECT_EQ(party->partyStats.coffee, 0);
  EXPECT_EQ(Count("IC_20_Dinner"), 10);
  EXPECT_EQ(Count("IM_CoffeeCard"), 4);
}

// A product of no one's: nothing is counted or given, the player is told, and the purchase is
// consumed all the same.
TEST_F(SupportStoreScreen, AnUnknownProductIsReportedAndConsumed) {
  service->Ready();
  service->purchases = {"org.example.other"};
  EXPECT_EQ(service->CompleteNext(), Vellora::PurchaseProcessingResult::Complete);
  Step();
  EXPECT_EQ(Message(), "ProcessPurchase: FAIL. Unrecognized product: 'org.example.other'");
  EXPECT_EQ(party->partyStats.coffee + party->partyStats.dinner, 0);
  EXPECT_TRUE(inventory->GetInventorySlots().empty());
}

// A purchase completed while no game runs (at the title) is kept, and given once a party is
// there; the store screen of an unloaded scene is let go.
TEST_F(SupportStoreScreen, AGrantWaitsForAGame) {
  service->Ready();
  controller->playerParty = nullptr;
  world.Destroy(&screen->gameObject());
  Step();
  store->BuyProductID(P_DINNER);
  EXPECT_EQ(service->CompleteNext(), Vellora::PurchaseProcessingResult::Complete);
  EXPECT_EQ(store->Unclaimed(), std::vector<std::string>{P_DINNER});
  store->Poll();
  EXPECT_EQ(Count("IC_20_Dinner"), 0);

  controller->playerParty = party;
  store->Poll();
  EXPECT_TRUE(store->Unclaimed().empty());
  EXPECT_EQ(Count("IC_20_Dinner"), 5);
  EXPECT_EQ(party->partyStats.dinner, 1);
}

// Without the products' items in the data nothing is counted: the counter would otherwise promise
// what the bag does not hold.
using StoreGrants = Testing::PartyFixture;

TEST_F(StoreGrants, SupportGrantsNeedTheirItems) {
  Rpg::PartyStats stats;
  EXPECT_EQ(Vellora::GrantSupportProduct(P_COFFEE, *inventory, stats).result, Vellora::SupportGrantResult::MissingItems);
  EXPECT_EQ(Vellora::GrantSupportProduct("org.example.tea", *inventory, stats).result,
            Vellora::SupportGrantResult::UnknownProduct);
  EXPECT_EQ(stats.coffee, 0);
  EXPECT_TRUE(inventory->GetInventorySlots().empty());
}

}  // namespace
