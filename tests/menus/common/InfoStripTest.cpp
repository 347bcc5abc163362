#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/input/OrvInput.h"
#include "framework/menus/MultiMenuController.h"
#include "menus/common/HidableHUD.h"
#include "menus/common/InfoUI.h"
#include "menus/common/NotificationUI.h"
#include "menus/common/PartyCommands.h"
#include "rpg/items/InventorySlot.h"
#include "tests/menus/MenuBattleFixture.h"
#include "tests/support/framework/MenuFixture.h"

using namespace Orv;
using Testing::ScreenPieces;

namespace {

class InfoStrip : public Testing::MenuBattleFixture {
 protected:
  Rpg::InfoUI& strip = ui.info;
  bool Shown(const Engine::Handle<Common::OrvButton>& b) const { return b->gameObject().activeSelf(); }
};

// Show sets the title and the switches; the navigation prompt is left out while the keys are
// in use; the extra buttons go and the gold panel stays as it was.
TEST_F(InfoStrip, ShowSetsTheTitleAndTheParts) {
  Step();
  strip.ShowGoldPanel();
  ui.script->UseDevice(Engine::ControllerType::Keyboard);
  strip.Show("Shop", false, true, true, false);
  EXPECT_EQ(ui.Title(), "Shop");
  EXPECT_TRUE(strip.uiController->gameObject().activeSelf());
  EXPECT_FALSE(Shown(strip.backButton));
  EXPECT_FALSE(strip.navPrompt->gameObject().activeSelf());
  EXPECT_TRUE(strip.okPrompt->gameObject().activeSelf());
  EXPECT_FALSE(strip.background->activeSelf());
  EXPECT_FALSE(Shown(strip.b1));
  EXPECT_FALSE(Shown(strip.b2));
  EXPECT_TRUE(strip.goldPanel->activeSelf());

  ui.script->UseController(*ui.pad);
  strip.Show("Shop", true, true, false, true);
  EXPECT_TRUE(Shown(strip.backButton));
  EXPECT_EQ(strip.backButton->mainText->text, "Back");
  EXPECT_TRUE(strip.navPrompt->gameObject().activeSelf());
  EXPECT_FALSE(strip.okPrompt->gameObject().activeSelf());
  EXPECT_TRUE(strip.background->activeSelf());

  strip.Clear();
  EXPECT_EQ(ui.Title(), "");
  EXPECT_FALSE(strip.goldPanel->activeSelf());
  EXPECT_FALSE(strip.uiController->gameObject().activeSelf());
}

// The back button's shortcut is the cancel action: pressed, the menu goes back one screen.
TEST_F(InfoStrip, CancelGoesBackOneScreenThroughTheBackButton) {
  std::vector<std::string> journal;
  auto screen = [&](const std::string& label) -> Testing::FakeScreen& {
    auto& s = ui.Element(label).AddComponent<Testing::FakeScreen>();
    s.label = label;
    s.journal = &journal;
    s.onShow = [&, label] { strip.Show(label, label != "Root", true, true, false); };
    return s;
  };
  Testing::FakeScreen& first = screen("Root");
  Testing::FakeScreen& second = screen("Next");
  Step();
  ui.menus.NextMenu(first, true);
  ui.menus.NextMenu(second, false);
  journal.clear();
  Cancel();
  EXPECT_EQ(journal, (std::vector<std::string>{"Next Hide", "Root Show", "Root Select -1"}));
  EXPECT_EQ(ui.Title(), "Root");
  Cancel();
  EXPECT_EQ(ui.menus.breadcrumbs().size(), 1u);
}

// The help line: a plain row's name in green brackets, an item's in yellow, an ability's in
// blue, an aimed ability as a sentence; a row for a screen without a strip leaves it alone.
TEST_F(InfoStrip, HelpLinesColourWhatTheyName) {
  auto& slime = RealEnemy("Slime");
  dynamic_cast<Rpg::EnemyUnitInfo&>(*slime.unitInfo).unitName = {"Enemies/Slime", "Slime"};
  const Rpg::AbilitySlot fire = Ability<Testing::PlainAbility>("Fire", Rpg::TargetType::enemy);
  Step();
  Rpg::GenericButtonInfoCommand skills("Skills", "Use a character skill.", [] {});
  skills.Select();
  EXPECT_EQ(ui.HelpLine(), "<color=#2ecc71>[Skills]</color> Use a character skill.");
  Rpg::GenericButtonInfoCommand quiet("Quiet", "Says nothing.", [] {});
  quiet.disableHelp = true;
  quiet.Select();
  EXPECT_EQ(ui.HelpLine(), "<color=#2ecc71>[Skills]</color> Use a character skill.");

  strip.SetText(Rpg::InventorySlot(&ItemAsset("Potion")));
  EXPECT_EQ(ui.HelpLine().rfind("<color=#f1c40f>[Potion]</color> ", 0), 0u) << ui.HelpLine();
  strip.SetText(fire);
  EXPECT_EQ(ui.HelpLine(), "<color=#3498db>[Fire]</color> ");
  strip.SetText(fire, slime);
  EXPECT_EQ(ui.HelpLine(), "Cast Fire on Slime.");
}

// b1 confirms the highlighted row; with nothing highlighted it does nothing.
TEST_F(InfoStrip, TheExtraButtonConfirmsTheHighlightedRow) {
  int confirmed = 0;
  auto& rows = ui.Element("Rows").AddComponent<Common::SelectionMenu>();
  rows.buttonTemplate = ScreenPieces::kPlainRow;
  rows.AddButton("Row", "", [&] { ++confirmed; }, {});
  Step();
  strip.Show("List", false, false, false, false);
  strip.ShowExecuteSelectedB1("Use");
  EXPECT_TRUE(Shown(strip.b1));
  strip.b1->ExecuteCommand();
  EXPECT_EQ(confirmed, 0);
  rows.SelectIndex(0);
  strip.b1->ExecuteCommand();
  EXPECT_EQ(confirmed, 1);
}

// The bag counter turns red at its limit (and always for a limit of 0, which would divide by
// zero as a quotient); the dinner count shows only above 0, the coffee count always.
TEST_F(InfoStrip, TheGoldPanelCountsGoldBagAndSupportItems) {
  struct Case {
    int count, limit;
    const char* text;
  };
  for (const Case& c : {Case{40, 40, "<color=#e74c3c>40<size=80%>/40</size></color>"},
                        Case{39, 40, "<color=#ffffff>39<size=80%>/40</size></color>"},
                        Case{0, 0, "<color=#e74c3c>0<size=80%>/0</size></color>"}})
    EXPECT_EQ(Rpg::GoldPanel::BagText(c.count, c.limit), c.text);

  auto& panel = ui.Element("GoldPanel").AddComponent<Rpg::GoldPanel>();
  panel.goldText = ScreenPieces::Label("Gold", panel.gameObject());
  panel.bagText = ScreenPieces::Label("Bag", panel.gameObject());
  panel.coffeeText = ScreenPieces::Label("Coffee", panel.gameObject());
  panel.dinnerText = ScreenPieces::Label("Dinner", panel.gameObject());
  panel.coffeeImage = ui.Element("CoffeeImage", &panel.gameObject()).AddComponent<Engine::Image>();
  panel.dinnerImage = ui.Element("DinnerImage", &panel.gameObject()).AddComponent<Engine::Image>();
  inventory->gold = 120.0f;
  inventory->equipmentSlotLimit = 0;
  Step();
  EXPECT_EQ(panel.goldText->text, "120 G");
  EXPECT_EQ(panel.bagText->text, "<color=#e74c3c>0<size=80%>/0</size></color>");
  EXPECT_EQ(panel.coffeeText->text, "0");
  EXPECT_TRUE(panel.coffeeImage->gameObject().activeSelf());
  EXPECT_EQ(panel.dinnerText->text, "");
  EXPECT_FALSE(panel.dinnerImage->gameObject().activeSelf());
  party->partyStats.dinner = 2;
  Step();
  EXPECT_EQ(panel.dinnerText->text, "2");
  EXPECT_TRUE(panel.dinnerImage->gameObject().activeSelf());
}

// An empty equipment place reads four blanks and "Empty", is not disabled, and confirming it
// still asks for a piece; a hero row shows the hero's HP and MP.
TEST_F(InfoStrip, PartyRowsOfEquipmentPlacesAndHeroes) {
  std::vector<std::string> heard;
  Rpg::EquipmentChangeCommand empty(std::make_shared<Rpg::InventorySlot>(), Rpg::EquipmentType::Sword,
                                    [&](const Rpg::InventorySlotPtr& s, Rpg::EquipmentType) {
                                      heard.push_back(s->HasItem() ? "piece" : "empty");
                                    },
                                    nullptr);
  EXPECT_EQ(empty.name(), "    Empty");
  EXPECT_FALSE(empty.disabled());
  empty.Execute();
  empty.Select();
  EXPECT_EQ(heard, std::vector<std::string>{"empty"});

  auto& hero = RealHero("Ayla");
  dynamic_cast<Rpg::HeroUnitInfo&>(*hero.unitInfo).actorName = "Ayla";
  StatsOf(hero).data.hp = 25.0f;
  Rpg::HeroSelectCommand row(hero.gameObject(), nullptr, [&](const std::string& name) { heard.push_back(name); });
  EXPECT_EQ(row.name(), "Ayla");
  EXPECT_EQ(row.info2(),
            "<size=80%>HP <size=100%>25/<size=80%>100<size=100%>  <size=80%>MP <size=100%>50/<size=80%>50<size=100%>");
  row.Select();
  EXPECT_EQ(heard.back(), "Ayla");
}

// ---- The notification popup ----

class Notifications : public Testing::MenuBattleFixture {
 protected:
  Notifications() {
    Common::UIController& panel = ui.Panel("Popup");
    popup = &ui.Element("Notification").AddComponent<Rpg::NotificationUI>();
    popup->uIController = panel;
    popup->statusText = ScreenPieces::Label("Status", panel.gameObject());
    popup->mainText = ScreenPieces::Label("Main", panel.gameObject());
    popup->infoText = ScreenPieces::Label("Info", panel.gameObject());
    closedListener = popup->OnDialogClosed.Add([this] { ++closes; });
    Step();
  }
  bool Up() const { return popup->uIController->gameObject().activeSelf(); }
  void Click() {
    ui.script->PressElement(ui.input.Mouse(), Testing::MouseButton::kLeft);
    Step();
  }

  Rpg::NotificationUI* popup = nullptr;
  Engine::Connection closedListener;
  int closes = 0;
};

// A confirm-closed popup goes on either submit and tells its close once; a timed one ignores
// submit and goes at its time.
TEST_F(Notifications, ConfirmOrTimerClosesThePopupOnce) {
  popup->SetNotification(std::string("Door opened"));
  Step();
  Submit();
  EXPECT_FALSE(Up());
  EXPECT_EQ(closes, 1);
  popup->SetNotification(std::string("Lever pulled"));
  Step();
  Click();
  EXPECT_FALSE(Up());
  EXPECT_EQ(closes, 2);
  Submit();
  EXPECT_EQ(closes, 2);

  popup->SetNotification("Quest Complete", 1.0f);
  Submit();
  EXPECT_TRUE(Up());
  Step(50);
  EXPECT_FALSE(Up());
  EXPECT_EQ(closes, 3);
}

// Opens the popup when submit is pressed, once, before the popup's own step of the frame.
class SubmitOpener : public Engine::Component {
 public:
  Engine::Handle<Rpg::NotificationUI> popup;
  int ExecutionOrder() const override { return -1; }
  void Update() override {
    if (!popup || !Common::OrvInput::GetButtonDown(Common::OrvInputAction::UISUBMIT)) return;
    popup->SetNotification(std::string("Hello"));
    popup = nullptr;
  }
};

// The press that opened a popup does not also close it in the same frame, before the player
// has seen it; the next press does.
TEST_F(Notifications, TheSubmitThatOpensThePopupDoesNotCloseIt) {
  ui.Element("Opener").AddComponent<SubmitOpener>().popup = popup;
  Step();
  Submit();
  EXPECT_TRUE(Up());
  EXPECT_EQ(popup->mainText->text, "Hello");
  Submit();
  EXPECT_FALSE(Up());
  EXPECT_EQ(closes, 1);
}

// An earlier timed popup's timer is cancelled by the next notification: a 4 s "Quest Complete"
// followed by a chest's item at 1 s leaves the chest's popup up past 4 s, closed only by the
// player, and its close is told once.
TEST_F(Notifications, ALaterPopupOutlivesTheTimerOfAnEarlierOne) {
  popup->SetNotification("Quest Complete", 4.0f);
  Step(50);
  popup->SetNotification(Rpg::InventorySlot(&ItemAsset("Potion"), 3));
  EXPECT_EQ(popup->infoText->text, "x 3");
  EXPECT_TRUE(popup->infoText->gameObject().activeSelf());
  EXPECT_EQ(popup->statusText->text, "Received");
  Step(200);
  EXPECT_TRUE(Up());
  EXPECT_EQ(closes, 0);
  Submit();
  EXPECT_FALSE(Up());
  EXPECT_EQ(closes, 1);
  popup->Deactivate();
  EXPECT_EQ(closes, 1) << "closing a popup that is not up does nothing";
}

// A listener of the close may put the next notification up at once: it stays.
TEST_F(Notifications, AListenerOfTheCloseMayShowTheNext) {
  auto chain = popup->OnDialogClosed.Add([this] {
    if (closes == 1) popup->SetNotification(std::string("Next"));
  });
  popup->SetNotification(std::string("First"));
  Step();
  Submit();
  EXPECT_TRUE(Up());
  EXPECT_EQ(popup->mainText->text, "Next");
  EXPECT_FALSE(popup->statusText->gameObject().activeSelf());
}

// The world's field interactions and quests find the popup through their seams.
TEST_F(Notifications, TheWorldsSeamsReachThePopup) {
  int then = 0;
  Engine::Connection waiting = Rpg::WorldServices::ShowThen(std::string("Chest"), [&] { ++then; });
  EXPECT_TRUE(Up());
  Step();
  Submit();
  EXPECT_EQ(then, 1);
  Rpg::WorldServices::Show("Quest Complete", 1.0f);
  EXPECT_EQ(popup->mainText->text, "Quest Complete");
  EXPECT_TRUE(popup->isDuration);
}

// ---- The HUD switch ----

TEST_F(InfoStrip, AHudShowsByTheGameMode) {
  Common::UIController& panel = ui.Panel("Hud");
  auto& hud = ui.Element("Switch").AddComponent<Rpg::HidableHUD>();
  hud.uiController = panel;
  hud.showInField = false;  // the running game without a battle, menu or event is in the field
  Step();
  EXPECT_FALSE(panel.gameObject().activeSelf());
  controller->inBattleMenu = true;
  Step();
  EXPECT_TRUE(panel.gameObject().activeSelf());
  hud.showInBattleMenu = false;
  Step();
  EXPECT_FALSE(panel.gameObject().activeSelf());
  controller->inGlobalEvent = true;
  Step();
  EXPECT_TRUE(panel.gameObject().activeSelf());
  EXPECT_TRUE(hud.isEnabled);
}

}  // namespace
