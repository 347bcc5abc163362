#include <gtest/gtest.h>

#include "battle/unit/ItemTarget.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitAbilities.h"
#include "tests/menus/MenuBattleFixture.h"

using namespace Orv;
using Testing::ScreenPieces;

namespace {

class BattleCommands : public Testing::MenuBattleFixture {
 protected:
  void SetUp() override {
    MenuBattleFixture::SetUp();
    closed = ui.menus.OnDialogClosed.Add([this] { ++closes; });
  }

  // A fast hero whose turn comes first, against two slow slimes.
  Rpg::UnitBattleController& Start(const std::function<void(Rpg::UnitBattleController&)>& setUp = {}) {
    hero = &MenuHero("Ayla", {.spd = 40.0f});
    slime1 = &RealEnemy("Slime1", {.spd = 1.0f, .hp = 500.0f});
    slime2 = &RealEnemy("Slime2", {.spd = 1.0f, .hp = 500.0f});
    SetName(*slime1, "Slime");
    SetName(*slime2, "Slime B");
    if (setUp) setUp(*hero);
    EXPECT_TRUE(HandOff({slime1, slime2}));
    EXPECT_TRUE(UntilMenu());
    return *hero;
  }
  static void SetName(Rpg::UnitBattleController& enemy, const std::string& name) {
    dynamic_cast<Rpg::EnemyUnitInfo&>(*enemy.unitInfo).unitName = {"Enemies/" + name, name};
  }
  void Learn(Rpg::UnitBattleController& unit, const Rpg::AbilitySlot& slot) {
    unit.unitAbilities->data.abilitySlots.push_back(slot);
  }
  std::vector<std::string> Rows(const Common::SelectionMenu* list) const { return ScreenPieces::Rows(*list); }
  // The hero's queued action's targets by name.
  std::vector<std::string> Aimed(const Rpg::UnitBattleController& unit) const {
    std::vector<std::string> out;
    if (unit.itemTarget && unit.itemTarget->targets)
      for (const auto& t : *unit.itemTarget->targets) out.push_back(t ? t->gameObject().name() : "gone");
    return out;
  }

  Rpg::UnitBattleController* hero = nullptr;
  Rpg::UnitBattleController* slime1 = nullptr;
  Rpg::UnitBattleController* slime2 = nullptr;
  Engine::Connection closed;
  int closes = 0;
};

// Attack, down to the second slime, submit: the hero's one queued action is its attack at that
// slime, every screen of the chain is gone and the stack announced its close once.
TEST_F(BattleCommands, AttackDownSubmitQueuesTheAttackAtTheSecondEnemy) {
  Start();
  EXPECT_EQ(ui.Title(), "Battle Command");
  EXPECT_EQ(Rows(root->menu.Get()), (std::vector<std::string>{"Attack", "Skills", "Item"}));
  EXPECT_EQ(ui.SelectedText(), "Attack");

  Submit();
  EXPECT_EQ(ui.Title(), "Choose Target");
  EXPECT_EQ(Rows(targets->itemMenu.Get()), (std::vector<std::string>{"Slime", "Slime B"}));
  EXPECT_EQ(ui.HelpLine(), "Cast Attack on Slime.");
  Down();
  EXPECT_EQ(ui.SelectedText(), "Slime B");
  EXPECT_EQ(ui.HelpLine(), "Cast Attack on Slime B.");

  Submit();
  ASSERT_TRUE(hero->itemTarget);
  EXPECT_EQ(hero->itemTarget->abilitySlot, attack);
  EXPECT_EQ(Aimed(*hero), (std::vector<std::string>{"Slime2"}));
  EXPECT_TRUE(ui.menus.IsEmpty());
  EXPECT_EQ(closes, 1);
  for (Engine::Component* panel : std::vector<Engine::Component*>{root, skills, items, targets})
    EXPECT_FALSE(panel->gameObject().activeSelf()) << panel->gameObject().name();
  EXPECT_FALSE(ui.info.uiController->gameObject().activeSelf());
}

// Cancel walks back the way the player came: the target list returns to the skill list with
// the skill highlighted, the skill list to the root with "Skills" highlighted, and the root
// stays, for the hero must choose.
TEST_F(BattleCommands, CancelStepsBackOneScreenAndNeverPastTheRoot) {
  Start([this](Rpg::UnitBattleController& h) {
    Learn(h, Ability<Testing::PlainAbility>("Fire", Rpg::TargetType::enemy));
    Learn(h, Ability<Testing::PlainAbility>("Ice", Rpg::TargetType::enemy));
  });
  Down();
  Submit();
  EXPECT_EQ(ui.Title(), "Ability");
  EXPECT_EQ(ui.HelpLine(), "<color=#3498db>[Fire]</color> ");
  Down();
  Submit();
  EXPECT_EQ(ui.Title(), "Choose Target");

  Cancel();
  EXPECT_EQ(ui.Title(), "Ability");
  EXPECT_EQ(Rows(skills->itemMenu.Get()), (std::vector<std::string>{"Fire", "Ice"}));
  EXPECT_EQ(ui.SelectedText(), "Ice");
  EXPECT_FALSE(targets->gameObject().activeSelf());

  Cancel();
  EXPECT_EQ(ui.Title(), "Battle Command");
  EXPECT_EQ(ui.SelectedText(), "Skills");
  Cancel();
  EXPECT_EQ(ui.Title(), "Battle Command");
  EXPECT_EQ(ui.menus.breadcrumbs().size(), 1u);
  EXPECT_FALSE(hero->itemTarget);
  EXPECT_EQ(closes, 0);
}

// A skill aimed at every enemy needs no target screen: it is queued at all living enemies and
// the menus close in the frame the skill was confirmed.
TEST_F(BattleCommands, AnAreaSkillIsAimedAtOnce) {
  Start([this](Rpg::UnitBattleController& h) { Learn(h, Ability<Testing::PlainAbility>("Quake", Rpg::TargetType::allEnemies)); });
  Down();
  Submit();
  Submit();
  EXPECT_EQ(Aimed(*hero), (std::vector<std::string>{"Slime1", "Slime2"}));
  EXPECT_TRUE(ui.menus.IsEmpty());
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(targets->gameObject().activeSelf());
}

// The root's rows follow the hero: silence disables only "Skills"; "Burst" comes with a licence
// and the defend row with a defend ability.
TEST_F(BattleCommands, TheRootRowsFollowTheHero) {
  const Rpg::AbilitySlot guard = Ability<Testing::PlainAbility>("Guard", Rpg::TargetType::user);
  Start([&](Rpg::UnitBattleController& h) {
    Rpg::UnitStats& stats = StatsOf(h);
    stats.equipmentStatChange.silence = 1.0f;
    stats.data.burstLicense = 1.0f;
    h.unitAbilities->data.defend = guard;
  });
  Common::SelectionMenu& rows = *root->menu;
  EXPECT_EQ(Rows(&rows), (std::vector<std::string>{"Attack", "Skills", "Burst", "Item", "Guard"}));
  const std::vector<bool> disabled = {false, true, false, false, false};
  for (int i = 0; i < rows.ButtonCount(); ++i) EXPECT_EQ(ScreenPieces::Disabled(rows.GetButton(i)), disabled[i]) << i;

  // Defend: the hero at itself, at once.
  for (int i = 0; i < 4; ++i) Down();
  EXPECT_EQ(ui.SelectedText(), "Guard");
  Submit();
  ASSERT_TRUE(hero->itemTarget);
  EXPECT_EQ(hero->itemTarget->abilitySlot, guard);
  EXPECT_EQ(Aimed(*hero), (std::vector<std::string>{"Ayla"}));
  EXPECT_TRUE(ui.menus.IsEmpty());
}

// The item list holds the party's consumables; one that is of no use in battle is listed
// disabled. A list with nothing in it only lets the player go back.
TEST_F(BattleCommands, ItemsOfNoUseInBattleAreDisabled) {
  const Rpg::Item& potion = Potion("Potion");
  const Rpg::Item& salve = Potion("Salve");
  const_cast<Rpg::AbilityItemAttribute*>(salve.GetAbility())->battleUsable = false;
  inventory->AddInventory(std::make_shared<Rpg::InventorySlot>(&potion, 2), false);
  inventory->AddInventory(std::make_shared<Rpg::InventorySlot>(&salve, 1), false);
  Start();
  Down();
  Down();
  Submit();
  EXPECT_EQ(ui.Title(), "Use Item");
  Common::SelectionMenu& rows = *items->itemMenu;
  ASSERT_EQ(Rows(&rows), (std::vector<std::string>{"Potion", "Salve"}));
  EXPECT_FALSE(ScreenPieces::Disabled(rows.GetButton(0)));
  EXPECT_EQ(ScreenPieces::Info1(rows.GetButton(0)), "x 2");
  EXPECT_TRUE(ScreenPieces::Disabled(rows.GetButton(1)));
  EXPECT_EQ(ui.HelpLine(), "<color=#f1c40f>[Potion]</color> ");
}

TEST_F(BattleCommands, AnEmptyItemListOnlyGoesBack) {
  Start();
  Down();
  Down();
  Submit();
  EXPECT_EQ(items->itemMenu->ButtonCount(), 0);
  Submit();
  EXPECT_EQ(ui.Title(), "Use Item");
  Cancel();
  EXPECT_EQ(ui.Title(), "Battle Command");
  EXPECT_EQ(ui.SelectedText(), "Item");
}

// One potion left: the first hero picks it and charges out of the queue; when the second
// hero's turn comes the potion is listed with none left and cannot be chosen again.
TEST_F(BattleCommands, TwoHeroesCannotBothUseTheLastPotion) {
  const Rpg::Item& potion = Potion("Potion", 200.0f);
  inventory->AddInventory(std::make_shared<Rpg::InventorySlot>(&potion, 1), false);
  auto& bren = MenuHero("Bren", {.spd = 10.0f});
  Start();
  ASSERT_EQ(root->player.Get(), hero);
  Down();
  Down();
  Submit();
  EXPECT_EQ(ScreenPieces::Info1(items->itemMenu->GetButton(0)), "");
  Submit();
  EXPECT_EQ(ui.Title(), "Choose Target");
  Submit();
  ASSERT_TRUE(hero->itemTarget);
  EXPECT_EQ(hero->itemTarget->abilitySlot.item.Get(), &potion);

  ASSERT_TRUE(StepUntil([&] { return root->gameObject().activeSelf(); }));
  ASSERT_EQ(root->player.Get(), &bren);
  EXPECT_EQ(hero->stateMachine().GetKey(), "chargeAbilityState");
  Down();
  Down();
  Submit();
  Common::SelectionMenu& rows = *items->itemMenu;
  ASSERT_EQ(ScreenPieces::Rows(rows), std::vector<std::string>{"Potion"});
  EXPECT_TRUE(ScreenPieces::Disabled(rows.GetButton(0)));
  EXPECT_EQ(ScreenPieces::Info1(rows.GetButton(0)), "x 0");
  Submit();
  EXPECT_EQ(ui.Title(), "Use Item");
  EXPECT_EQ(inventory->GetQuantity(&potion), 1);
}

}  // namespace
