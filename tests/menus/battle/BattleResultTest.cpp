#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/scenes/SceneController.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/LootTable.h"
#include "tests/menus/MenuBattleFixture.h"

using namespace Orv;
using Testing::ScreenPieces;

namespace {

class BattleResults : public Testing::MenuBattleFixture {
 protected:
  bool VictoryUp() const { return victory->uiController->gameObject().activeSelf(); }
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (const auto& call : Audio())
      if (call.find("Exp") != std::string::npos || call.find("LevelUp") != std::string::npos) out.push_back(call);
    return out;
  }
  // A weak enemy worth `exp` and `gold`, whose loot is the given drops.
  Rpg::UnitBattleController& Loser(const std::string& id, float exp, float gold, std::vector<const Rpg::Item*> drops) {
    auto& enemy = RealEnemy(id, {.spd = 1.0f, .hp = 1.0f, .exp = exp, .gold = gold});
    Step();  // the loot table rolls before its first frame; the drops are set after
    auto* loot = enemy.GetComponent<Rpg::LootTable>();
    loot->lootInfo.reroll = false;
    loot->guarantedDrop = Rpg::LootSlot();
    loot->dropSlots.clear();
    for (const Rpg::Item* item : drops) loot->dropSlots.emplace_back(item);
    return enemy;
  }
};

// A won battle: every active hero's bar fills as the EXP comes in, after the screen is up (two
// level-ups, two markers, one level-up sound); the rows are the EXP, the gold (12.9 shows as
// 12: the loot tables' 10 scaled by a bonus of 29), the loot, and the piece the full bag refused, which says so. A press closes the screen,
// after which the heroes' gains no longer reach it.
TEST_F(BattleResults, AWonBattleShowsWhatItGave) {
  auto& a = RealHero("Ayla", {.spd = 30.0f, .atk = 50.0f});
  RealHero("Bren", {.spd = 30.0f, .atk = 50.0f});
  StatsOf(a).data.goldMult = 29.0f;
  inventory->equipmentSlotLimit = 0;
  auto& slime = Loser("Slime", 12.0f, 5.0f, {&ItemAsset("Potion"), &ItemAsset("BronzeSword")});
  Audio();
  ASSERT_TRUE(HandOff({&slime}));
  ASSERT_TRUE(StepUntil([&] { return VictoryUp(); }));

  Common::SelectionMenu& rows = *victory->selectionMenu;
  ASSERT_EQ(ScreenPieces::Rows(rows), (std::vector<std::string>{"EXP", "Gold", "Potion", "Bronze Sword"}));
  EXPECT_EQ(ScreenPieces::Info1(rows.GetButton(0)), "x 12");
  EXPECT_EQ(ScreenPieces::Info1(rows.GetButton(1)), "x 12");
  EXPECT_EQ(ScreenPieces::Info2(rows.GetButton(3)), "Equipment Inventory is full!");
  EXPECT_EQ(ScreenPieces::Info2(rows.GetButton(2)), "");
  for (int i = 0; i < rows.ButtonCount(); ++i) EXPECT_TRUE(ScreenPieces::Disabled(rows.GetButton(i))) << i;
  EXPECT_EQ(ui.events.currentSelectedGameObject(), nullptr);

  EXPECT_TRUE(victory->expHuds[0]->gameObject().activeSelf());
  EXPECT_TRUE(victory->expHuds[1]->gameObject().activeSelf());
  EXPECT_FALSE(victory->expHuds[2]->gameObject().activeSelf());
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(victory->expHuds[i]->lvlup->activeSelf()) << i;
    EXPECT_FLOAT_EQ(victory->expHuds[i]->expBar->value(), 2.0f / 30.0f) << i;
  }
  EXPECT_EQ(Heard(), (std::vector<std::string>{"oneshot Effects ExpShort", "oneshot Effects LevelUp"}));

  Submit();
  EXPECT_FALSE(VictoryUp());
  EXPECT_TRUE(ui.menus.IsEmpty());
  StatsOf(a).AddExp(100.0f);
  EXPECT_TRUE(Heard().empty());
  EXPECT_FLOAT_EQ(victory->expHuds[0]->expBar->value(), 2.0f / 30.0f);
}

// A battle that gave no items shows only the EXP and the gold; a boss battle plays the long
// EXP sound.
TEST_F(BattleResults, ABossBattleWithoutLootShowsTwoRowsAndTheLongSound) {
  RealHero("Ayla", {.spd = 30.0f, .atk = 50.0f});
  auto& boss = RealEnemy("King", {.spd = 1.0f, .hp = 1.0f, .boss = true, .loot = false});
  Audio();
  ASSERT_TRUE(HandOff({&boss}));
  ASSERT_TRUE(StepUntil([&] { return VictoryUp(); }));
  EXPECT_EQ(ScreenPieces::Rows(*victory->selectionMenu), (std::vector<std::string>{"EXP", "Gold"}));
  EXPECT_EQ(Heard(), std::vector<std::string>{"oneshot Effects ExpLong"});
}

// Defeat: the panel shows a second after the fall. With its rows built, "Quit" pressed just
// before the seven seconds run out and the timer both ask for a restart: the game restarts once.
TEST_F(BattleResults, ADefeatRestartsTheGameOnce) {
  auto& loader = Engine::GameObject::Create("Loader").AddComponent<Common::SceneController>();
  int reloads = 0;
  auto reloaded = loader.OnFinishedLoading.Add([&](const std::string& scene) { reloads += scene == "MainScene"; });
  world.RegisterScene("MainScene", [](Engine::Scene&) {});
  auto& hero = RealHero("Ayla", {.spd = 1.0f, .hp = 1.0f});
  auto& rat = RealEnemy("Rat", {.spd = 40.0f, .atk = 50.0f});
  auto built = defeat->uiController->onShow().Add([this] { defeat->BuildMenu(); });
  ASSERT_TRUE(HandOff({&rat}));
  ASSERT_TRUE(StepUntil([&] { return defeat->uiController->gameObject().activeSelf(); }));
  EXPECT_TRUE(StatsOf(hero).IsDead());
  EXPECT_EQ(ScreenPieces::Rows(*defeat->menu), (std::vector<std::string>{"Continue", "Load", "Quit"}));
  Step(50 * 6);
  Down();
  Down();
  EXPECT_EQ(ui.SelectedText(), "Quit");
  Submit();
  // Everything but the loader goes with the reload; only the count is read after it.
  Step(50 * 3);
  EXPECT_EQ(reloads, 1);
}

}  // namespace
