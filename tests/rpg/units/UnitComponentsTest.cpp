/*
 * Checks small unit components in a fresh World: event and battle flags, names and sprites, the
 * hiding of defeated bosses, and the display of a status effect. The boss tests share a fixture
 * holding a flag store and a fake registry. They set the flags first, create the boss, and step
 * one frame before looking, which gives the new component its turn to read the flags and register.
 * The display test depends on activation instead, so it switches its object off and on around
 * changes.
 */
#include <gtest/gtest.h>

#include "engine/core/Runner.h"
#include "engine/display/SpriteRenderer.h"
#include "framework/game/GameToolbox.h"
#include "rpg/units/StatHUD.h"
#include "rpg/units/StatusEffect.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitState.h"
#include "tests/support/rpg/FakeGlobalEvent.h"
#include "tests/support/rpg/FakeBossRegistry.h"
#include "tests/support/rpg/RpgFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Common::GameToolbox;
using Orv::Common::GameVariables;
using Orv::Testing::FakeGlobalEvent;
using Orv::Testing::FakeBossRegistry;

namespace {

TEST(UnitStateTest, TheGlobalEventFlagPutsEveryUnitInAnEvent) {
  World world;
  auto& state = GameObject::Create("Unit").AddComponent<UnitState>();
  int changes = 0;
  auto listening = state.OnStateChanged.Add([&] { ++changes; });
  EXPECT_FALSE(state.inEvent());  // nobody provides the flag yet
  {
    // The flag is provided only while this object lives, so the inner block decides when the
    // provider disappears.
    FakeGlobalEvent flag;
    flag.flag = true;
    EXPECT_TRUE(state.inEvent());
    state.SetInEvent(false);  // does not clear the global flag
    EXPECT_TRUE(state.inEvent());
    // The unit's own flag did change to false; inEvent still answers true because it combines that
    // flag with the global one.
    EXPECT_FALSE(state.m_InEvent);
  }
  EXPECT_FALSE(state.inEvent());  // the provider went away
  state.SetInEvent(true);
  EXPECT_TRUE(state.inEvent());
  state.SetInBattle(false);
  state.SetInBattle(false);  // the same value still raises
  EXPECT_FALSE(state.inBattle());
  // Four setter calls raise four changes: SetInEvent twice and SetInBattle twice. Switching the
  // global flag raises none.
  EXPECT_EQ(changes, 4);
}

TEST(UnitInfoTest, NamesByKind) {
  World world;
  auto& go = GameObject::Create("Unit");
  EXPECT_EQ(go.AddComponent<UnitInfo>().GetName(), "");
  auto& hero = go.AddComponent<HeroUnitInfo>();
  hero.actorName = "Ayla";
  // Called through the base type to show that the derived name is used; the plain UnitInfo above
  // gives an empty one.
  EXPECT_EQ(static_cast<UnitInfo&>(hero).GetName(), "Ayla");
  auto& enemy = go.AddComponent<EnemyUnitInfo>();
  enemy.unitName = {"Enemies/Slime", "Slime"};
  EXPECT_EQ(static_cast<UnitInfo&>(enemy).GetName(), "Slime");
  EXPECT_EQ(enemy.GetEnemySprite(), "");
  // Two nested objects share the name and only the inner one has a renderer, so stopping at the
  // outer one would find no sprite.
  auto& sprite = GameObject::Create("Sprite", &go.transform());
  GameObject::Create("Sprite", &sprite.transform()).AddComponent<SpriteRenderer>().sprite = "slime_icon";
  EXPECT_EQ(enemy.GetEnemySprite(), "slime_icon");
}

// A boss on a floor whose world-state store may record its defeat.
class BossPresenceTest : public ::testing::Test {
 protected:
  // The world member is constructed before this body runs, so there is a world to create the
  // objects in.
  BossPresenceTest() {
    auto& toolbox = GameObject::Create("Toolbox");
    variables = &toolbox.AddComponent<GameVariables>();
    toolbox.AddComponent<GameToolbox>();
    troops = &GameObject::Create("Root").AddComponent<FakeBossRegistry>();
  }
  // The fields are filled in before the first Step, so the component starts with its id and boss
  // settings in place.
  EnemyUnitInfo& Boss(bool respawnable) {
    auto& info = GameObject::Create("Boss").AddComponent<EnemyUnitInfo>();
    info.enemyId = "Golem";
    info.isBoss = true;
    info.isBossRespawnable = respawnable;
    return info;
  }
  World world;
  GameVariables* variables = nullptr;
  FakeBossRegistry* troops = nullptr;
};

TEST_F(BossPresenceTest, ADefeatedBossHidesButStillJoinsTheBossList) {
  variables->AddFlag("Golem");
  auto& beaten = Boss(false);
  auto& respawning = Boss(true);  // the permanent flag does not hide a respawnable boss
  world.Step(Runner::kFrame);
  EXPECT_FALSE(beaten.gameObject().activeSelf());
  EXPECT_TRUE(respawning.gameObject().activeSelf());
  // Both bosses register, the hidden one included, in the order they were created.
  ASSERT_EQ(troops->bosses.size(), 2u);
  EXPECT_EQ(troops->bosses[0].Get(), &beaten.gameObject());
}

TEST_F(BossPresenceTest, ARespawnableBossHidesUntilTheTemporaryFlagsAreCleared) {
  variables->AddTempFlag("Golem");
  auto& hidden = Boss(true);
  world.Step(Runner::kFrame);
  EXPECT_FALSE(hidden.gameObject().activeSelf());
  variables->ClearTempFlag("Golem");
  // A second boss object is made rather than waking the hidden one, so the registry ends up with
  // two entries.
  auto& back = Boss(true);  // the next activation of the level
  world.Step(Runner::kFrame);
  EXPECT_TRUE(back.gameObject().activeSelf());
  EXPECT_EQ(troops->bosses.size(), 2u);

  auto& minion = GameObject::Create("Minion").AddComponent<EnemyUnitInfo>();
  minion.enemyId = "Golem";
  world.Step(Runner::kFrame);
  EXPECT_TRUE(minion.gameObject().activeSelf());
  EXPECT_EQ(troops->bosses.size(), 2u);  // only bosses register
}

TEST(StatHUDTest, ShowsTheEffectsIconNameAndDescription) {
  World world;
  StatusEffect poison;
  poison.icon = "poison";
  poison.displayName = {"Status/Poison", "Poison"};
  poison.description = {"Status/PoisonDesc", "Loses HP each turn."};
  auto& go = GameObject::Create("HUD");
  // Kept inactive while it is put together, so the first activation already finds icon and text
  // connected.
  go.SetActive(false);
  auto& image = go.AddComponent<Image>();
  auto& label = go.AddComponent<Label>();
  label.text = "editor text";
  auto& hud = go.AddComponent<StatHUD>();
  hud.icon = image;
  hud.text = label;
  go.SetActive(true);  // no effect set: the editor's texts stay
  EXPECT_EQ(label.text, "editor text");
  go.SetActive(false);
  // Set while the object is off; the activation on the next line is what copies the effect into
  // the image and label.
  hud.statusEffect = &poison;
  go.SetActive(true);
  EXPECT_EQ(image.sprite, "poison");
  EXPECT_EQ(label.text, "Poison - Loses HP each turn.");
}

}  // namespace
