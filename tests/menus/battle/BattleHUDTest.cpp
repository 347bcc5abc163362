#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/unit/ItemTarget.h"
#include "menus/battle/BattleHUD.h"
#include "menus/common/PlayerHUD.h"
#include "rpg/units/UnitInfo.h"
#include "tests/menus/HudGraph.h"
#include "tests/menus/MenuBattleFixture.h"

using namespace Orv;
using Testing::ScreenPieces;

namespace {

class BattleHuds : public Testing::MenuBattleFixture {
 protected:
  BattleHuds() {
    arenas = {&MakeArena("Big", {0.0f, 0.0f, 200.0f}, 6)};
    manager = &ui.Element("Huds").AddComponent<Rpg::BattleHUDManager>();
    for (int i = 0; i < 3; ++i) manager->playerHUDs.emplace_back(ui.Element("Hero").AddComponent<Rpg::PlayerHUD>());
    for (int i = 0; i < 3; ++i) manager->enemyHUDs.emplace_back(&Panel("Enemy" + std::to_string(i), false));
    manager->bossHUD = &Panel("Boss", true);
    Step();
  }
  Rpg::EnemyHUD& Panel(const std::string& name, bool boss) {
    Engine::GameObject& go = ui.Element(name);
    go.AddComponent<Engine::Animator>().SetController(&graph);
    if (!boss) go.AddComponent<Engine::WorldAnchor>();
    auto& panel = go.AddComponent<Rpg::EnemyHUD>();
    panel.isBoss = boss;
    panel.nameText = ScreenPieces::Label("Name", go);
    panel.hpText = ScreenPieces::Label("Hp", go);
    panel.staText = ScreenPieces::Label("Sta", go);
    panel.castPanel = &ui.Element("Cast", &go);
    panel.castAbilityText = ScreenPieces::Label("CastName", *panel.castPanel);
    return panel;
  }
  Rpg::UnitBattleController& Named(const std::string& id, Testing::BattlerOptions o = {}) {
    auto& enemy = RealEnemy(id, o);
    dynamic_cast<Rpg::EnemyUnitInfo&>(*enemy.unitInfo).unitName = {"Enemies/" + id, id};
    return enemy;
  }
  // Which unit each regular panel shows, "-" for a panel switched off.
  std::vector<std::string> Regular() const {
    std::vector<std::string> out;
    for (const auto& panel : manager->enemyHUDs)
      out.push_back(panel->gameObject().activeSelf() ? panel->nameText->text : "-");
    return out;
  }
  std::string Cue(const Rpg::EnemyHUD& panel) const { return panel.animator->GetCurrentAnimatorStateInfo().name; }

  Engine::AnimatorController graph = Testing::HudGraph();
  Rpg::BattleHUDManager* manager = nullptr;
};

// Three panels and five living enemies, the last a boss: the first three in arena order get
// one, and with the regular panels used up the boss gets none either; the hero panels follow the
// active heroes.
TEST_F(BattleHuds, PanelsGoToTheFirstEnemiesInArenaOrder) {
  auto& hero = RealHero("Ayla", {.spd = 0.0f});
  std::vector<Rpg::UnitBattleController*> gang;
  for (const char* id : {"A", "B", "C", "D"}) gang.push_back(&Named(id, {.spd = 0.0f}));
  gang.push_back(&Named("E", {.spd = 0.0f, .boss = true}));
  ASSERT_TRUE(handOff->ActivateBattleArena(*party, Gang({gang[0], gang[1], gang[2], gang[3], gang[4]}), arenas, music));
  Step(10);
  EXPECT_EQ(Regular(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(manager->enemyHUDs[1]->worldAnchor->target.Get(), gang[1]->areaPoints->top.Get()) << "over B's head";
  EXPECT_FALSE(manager->bossHUD->gameObject().activeSelf());
  EXPECT_TRUE(manager->playerHUDs[0]->gameObject().activeSelf());
  EXPECT_EQ(manager->playerHUDs[0]->unit.Get(), &hero.gameObject());
  EXPECT_FALSE(manager->playerHUDs[1]->gameObject().activeSelf());
}

// A boss first and a regular enemy second: the boss panel and the first regular panel. A dead
// enemy keeps no panel at the next refresh.
TEST_F(BattleHuds, TheBossTakesTheBossPanel) {
  RealHero("Ayla", {.spd = 0.0f});
  auto& king = Named("King", {.spd = 0.0f, .boss = true});
  auto& rat = Named("Rat", {.spd = 0.0f});
  auto& bat = Named("Bat", {.spd = 0.0f});
  ASSERT_TRUE(HandOff({&king, &rat, &bat}));
  Step(10);
  EXPECT_TRUE(manager->bossHUD->gameObject().activeSelf());
  EXPECT_EQ(manager->bossHUD->nameText->text, "King");
  EXPECT_EQ(Regular(), (std::vector<std::string>{"Rat", "Bat", "-"}));
  StatsOf(rat).data.hp = 0.0f;
  manager->RefreshHUD();
  EXPECT_EQ(Regular(), (std::vector<std::string>{"Bat", "-", "-"}));
}

// Damage plays "Hit", healing does not; a death hides the panel and lets the unit go.
TEST_F(BattleHuds, DamageCuesTheEnemyPanelAndDeathHidesIt) {
  RealHero("Ayla", {.spd = 0.0f});
  auto& rat = Named("Rat", {.spd = 0.0f});
  ASSERT_TRUE(HandOff({&rat}));
  Step(10);
  Rpg::EnemyHUD& panel = *manager->enemyHUDs[0];
  EXPECT_EQ(panel.hpText->text, "100");
  StatsOf(rat).UseHPRaw(10.0f);
  Step();
  EXPECT_EQ(Cue(panel), "Hit");
  EXPECT_EQ(panel.hpText->text, "90");
  Step(20);
  StatsOf(rat).UseHPRaw(-5.0f);
  Step();
  EXPECT_EQ(Cue(panel), "Idle");
  EXPECT_TRUE(panel.animator->GetBool("isShow"));
  StatsOf(rat).UseHPRaw(1000.0f);
  Step();
  EXPECT_FALSE(panel.unit);
  EXPECT_FALSE(panel.animator->GetBool("isShow"));
}

// The prepared action: a single-target attack on a hero names the hero, an area ability only
// itself, and an aimed action whose list is empty only itself too.
TEST_F(BattleHuds, ThePreparedActionNamesTheHeroAboutToBeHit) {
  auto& hero = RealHero("Ayla", {.spd = 0.0f});
  dynamic_cast<Rpg::HeroUnitInfo&>(*hero.unitInfo).actorName = "Ayla";
  auto& rat = Named("Rat", {.spd = 0.0f});
  const Rpg::AbilitySlot quake = Ability<Testing::PlainAbility>("Quake", Rpg::TargetType::allEnemies);
  ASSERT_TRUE(HandOff({&rat}));
  Step(10);
  Rpg::EnemyHUD& panel = *manager->enemyHUDs[0];
  EXPECT_FALSE(panel.castPanel->activeSelf());
  const std::pair<Rpg::ItemTargetPtr, std::string> cases[] = {
      {std::make_shared<Rpg::ItemTarget>(attack, Rpg::BattlerList{&hero}), "Attack - Ayla"},
      {std::make_shared<Rpg::ItemTarget>(quake, Rpg::BattlerList{&hero}), "Quake"},
      {std::make_shared<Rpg::ItemTarget>(attack, Rpg::BattlerList{}), "Attack"},
      {std::make_shared<Rpg::ItemTarget>(attack, std::nullopt), "Attack"}};
  for (const auto& [action, text] : cases) {
    rat.QueueItemTarget(action);
    Step();
    EXPECT_TRUE(panel.castPanel->activeSelf());
    EXPECT_EQ(panel.castAbilityText->text, text);
  }
}

}  // namespace
