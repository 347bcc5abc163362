#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/unit/ItemTarget.h"
#include "engine/camera/Camera.h"
#include "menus/common/PlayerHUD.h"
#include "rpg/units/StatusEffect.h"
#include "rpg/units/StatusSlot.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitState.h"
#include "tests/menus/HudGraph.h"
#include "tests/menus/MenuBattleFixture.h"

using namespace Orv;
using Testing::ScreenPieces;

namespace {

class HeroHud : public Testing::MenuBattleFixture {
 protected:
  HeroHud() {
    Engine::GameObject& go = ui.Element("HeroHUD");
    go.AddComponent<Engine::Animator>().SetController(&graph);
    hud = &go.AddComponent<Rpg::PlayerHUD>();
    hud->nameText = ScreenPieces::Label("Name", go);
    hud->levelText = ScreenPieces::Label("Level", go);
    hud->hpText = ScreenPieces::Label("Hp", go);
    hud->mpText = ScreenPieces::Label("Mp", go);
    hud->staText = ScreenPieces::Label("Sta", go);
    hud->expText = ScreenPieces::Label("Exp", go);
    hud->hpBar = ScreenPieces::Bar("HpBar", go);
    hud->expBar = ScreenPieces::Bar("ExpBar", go);
    hud->castPanel = &ui.Element("Cast", &go);
    hud->castBar = ScreenPieces::Bar("CastBar", *hud->castPanel);
    hud->castAbilityText = ScreenPieces::Label("CastName", *hud->castPanel);
    for (int i = 0; i < 4; ++i) hud->statusImages.emplace_back(ui.Element("Status", &go).AddComponent<Engine::Image>());
  }
  std::string Cue() const { return hud->animator->GetCurrentAnimatorStateInfo().name; }
  std::vector<std::string> Icons() const {
    std::vector<std::string> out;
    for (const auto& image : hud->statusImages) out.push_back(image->enabled() ? image->sprite : "-");
    return out;
  }

  Engine::AnimatorController graph = Testing::HudGraph();
  Rpg::PlayerHUD* hud = nullptr;
};

// Binding shows the hero without a cue; a loss plays "Hit", a gain "Heal"; the HP text is the
// number alone, or with the maximum behind it when fullValue is set.
TEST_F(HeroHud, HpChangesCueHitAndHeal) {
  auto& hero = RealHero("Ayla", {.hp = 60.0f});
  dynamic_cast<Rpg::HeroUnitInfo&>(*hero.unitInfo).actorName = "Ayla";
  StatsOf(hero).data.hp = 30.0f;
  hud->SetUnit(hero.gameObject());
  Step();
  EXPECT_EQ(Cue(), "Idle");
  EXPECT_EQ(hud->nameText->text, "Ayla");
  EXPECT_EQ(hud->levelText->text, "Lv 1");
  EXPECT_EQ(hud->hpText->text, "30");
  StatsOf(hero).UseHPRaw(5.0f);
  Step();
  EXPECT_EQ(Cue(), "Hit");
  EXPECT_EQ(hud->hpText->text, "25");
  EXPECT_FLOAT_EQ(hud->hpBar->value(), 25.0f / 60.0f);
  Step(20);
  StatsOf(hero).UseHPRaw(-15.0f);
  Step();
  EXPECT_EQ(Cue(), "Heal");
  hud->fullValue = true;
  StatsOf(hero).UseHPRaw(15.0f);
  EXPECT_EQ(hud->hpText->text, "25<size=80%> / 60<size=100%>");
}

// At the maximum level the EXP reads "Max" with a full gauge.
TEST_F(HeroHud, TheMaximumLevelReadsMax) {
  auto& hero = RealHero("Ayla");
  StatsOf(hero).data.exp = 40.0f;
  hud->SetUnit(hero.gameObject());
  EXPECT_EQ(hud->expText->text, "40");
  StatsOf(hero).data.level = StatsOf(hero).data.maxLevel;
  hud->UpdateEXP();
  EXPECT_EQ(hud->expText->text, "Max");
  EXPECT_FLOAT_EQ(hud->expBar->value(), 1.0f);
}

// Status icons fill the images in order; images beyond the statuses are off, statuses beyond
// the images are not shown.
TEST_F(HeroHud, StatusIconsFillTheImagesInOrder) {
  auto& hero = RealHero("Ayla");
  std::vector<std::unique_ptr<Rpg::StatusEffect>> effects;
  auto add = [&](int n) {
    for (int i = 0; i < n; ++i) {
      effects.push_back(std::make_unique<Rpg::StatusEffect>());
      effects.back()->name = "S" + std::to_string(effects.size());
      effects.back()->icon = "icon" + std::to_string(effects.size());
      auto slot = std::make_shared<Rpg::StatusSlot>();
      slot->status = Rpg::RefTo<Rpg::StatusEffect>(effects.back().get());
      hero.statusSlots.push_back(slot);
    }
  };
  hud->SetUnit(hero.gameObject());
  add(2);
  hud->UpdateStatusEffects();
  EXPECT_EQ(Icons(), (std::vector<std::string>{"icon1", "icon2", "-", "-"}));
  add(4);
  hud->UpdateStatusEffects();
  EXPECT_EQ(Icons(), (std::vector<std::string>{"icon1", "icon2", "icon3", "icon4"}));
}

// The cast panel shows the queued action's name while there is one; rebinding the widget to
// another hero stops the first one's changes from reaching it.
TEST_F(HeroHud, TheCastPanelAndRebinding) {
  auto& a = RealHero("Ayla");
  auto& b = RealHero("Bren");
  hud->SetUnit(a.gameObject());
  Step();
  EXPECT_FALSE(hud->castPanel->activeSelf());
  a.QueueItemTarget(attack, Rpg::BattlerList{});
  Step();
  EXPECT_TRUE(hud->castPanel->activeSelf());
  EXPECT_EQ(hud->castAbilityText->text, "Attack");

  hud->SetUnit(b.gameObject());
  StatsOf(b).data.hp = 70.0f;
  hud->UpdateHP();
  StatsOf(a).UseHPRaw(50.0f);
  EXPECT_EQ(hud->hpText->text, "70");
}

// A bar over a unit hides while the unit is in an event and comes back after; a unit that dies
// for good loses its bar.
TEST_F(HeroHud, ABarOverAUnitHidesInEventsAndGoesWithItsUnit) {
  auto& camera = Engine::GameObject::Create("Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Engine::Camera>();
  camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto& slime = RealEnemy("Slime");
  world.RegisterPrefab("UnitBar", [](Engine::GameObject& go) {
    go.AddComponent<Engine::RectTransform>();
    go.AddComponent<Engine::WorldAnchor>();
    auto& bar = go.AddComponent<Rpg::UnitHUD>();
    bar.hpBar = ScreenPieces::Bar("Gauge", go);
  });
  auto& factory = ui.Element("Bars").AddComponent<Rpg::UnitHUDFactory>();
  factory.unitHudTemplate = "UnitBar";
  factory.parent = &factory.transform();
  Rpg::UnitHUD* bar = factory.CreateUnitHUD(slime);
  ASSERT_NE(bar, nullptr);
  Engine::Handle<Engine::GameObject> made(&bar->gameObject());
  Step();
  EXPECT_TRUE(bar->hpBar->gameObject().activeSelf());
  EXPECT_EQ(bar->worldAnchor->target.Get(), slime.areaPoints->top.Get()) << "over the unit's head";
  EXPECT_TRUE(bar->worldAnchor->visible());
  slime.unitState->SetInEvent(true);
  Step();
  EXPECT_FALSE(bar->hpBar->gameObject().activeSelf());
  slime.unitState->SetInEvent(false);
  Step();
  EXPECT_TRUE(bar->hpBar->gameObject().activeSelf());
  StatsOf(slime).UseHPRaw(1000.0f);
  Step();
  EXPECT_FALSE(made);
}

}  // namespace
