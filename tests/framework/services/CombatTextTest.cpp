/*
 * Checks how combat texts are pooled, filled, coloured, animated and placed. Battle builds the
 * scene: a camera facing a unit, a canvas that carries the factory, and a prefab recipe the
 * factory finds by name. CreateCombatText reuses an inactive text or builds another one, and a
 * test ends a text's use by deactivating its object. Placing a text draws two random numbers, so
 * each test queues two values in ScriptedRandom for every text it expects to be placed.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Runner.h"
#include "framework/services/CombatTextFactory.h"
#include "framework/core/Tags.h"
#include "tests/support/framework/ScriptedRandom.h"

using namespace Orv::Engine;
using namespace Orv::Common;
using Orv::Testing::ScriptedRandom;

namespace {
// Idle, then the float-up state each trigger plays.
AnimatorController TextController() {
  AnimatorController c;
  c.name = "CombatText";
  c.parameters = {{"Normal", AnimatorParameterType::Trigger}, {"Crit", AnimatorParameterType::Trigger},
                  {"Status", AnimatorParameterType::Trigger}};
  c.states = {{"Idle", 1.0f, true, 1.0f, {}, {}},
              {"FloatNormal", 1.0f, false, 1.0f, {}, {}},
              {"FloatCrit", 1.0f, false, 1.0f, {}, {}},
              {"FloatStatus", 1.0f, false, 1.0f, {}, {}}};
  // The state name is the trigger name behind "Float", so Crit leads to FloatCrit. No transition
  // returns to Idle.
  for (const char* t : {"Normal", "Crit", "Status"})
    c.transitions.push_back({"Idle", std::string("Float") + t, {{t, ConditionMode::If, 0.0f}}, false, 1.0f});
  return c;
}

// Members initialise in declaration order, so the world exists before the initializer of unit
// creates an object in it.
struct Battle {
  World world;
  AnimatorController controller = TextController();
  CombatTextFactory* factory = nullptr;
  GameObject& unit = GameObject::Create("Unit");
  Battle() {
    // The recipe captures this and hands out the address of controller, so a Battle has to stay
    // where it was built for as long as texts are made.
    world.RegisterPrefab("CombatText", [this](GameObject& go) {
      go.AddComponent<RectTransform>();
      go.AddComponent<Animator>().SetController(&controller);
      auto& text = go.AddComponent<CombatText>();
      text.normalText = &GameObject::Create("Normal", &go.transform()).AddComponent<Label>();
      text.critText = &GameObject::Create("Crit", &go.transform()).AddComponent<Label>();
      text.wordText = &GameObject::Create("Word", &go.transform()).AddComponent<Label>();
    });
    auto& cam = GameObject::Create("Camera");
    cam.SetTag(Tags::mainCamera);
    cam.AddComponent<Camera>();
    // The unit is never moved and the camera sits ten units back from it, which puts the unit in
    // the middle of the view. The placement test relies on this.
    cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    factory = &canvas.AddComponent<CombatTextFactory>();
    factory->combatTextTemplate = "CombatText";
  }
  std::string Anim(CombatText& t) const { return t.animator->GetCurrentAnimatorStateInfo(0).name; }
  // Returns the colours of all three labels, so a comparison with three copies of one colour shows
  // that each label was tinted, whichever of them carries the text.
  static std::vector<Vector4> Colours(CombatText& t) {
    return {t.normalText->color, t.critText->color, t.wordText->color};
  }
};
}  // namespace

TEST(CombatText, NumbersShowTheirSizeInTheModesColourWithTheirAnimation) {
  Battle b;
  ScriptedRandom random({0, 0, 0, 0});
  CombatText* hit = b.factory->CreateCombatText(-25, false, &b.unit.transform(), CombatTextMode::HPMinus);
  CombatText* heal = b.factory->CreateCombatText(40, true, &b.unit.transform(), CombatTextMode::HPPlus);
  ASSERT_TRUE(hit && heal);
  // The sign is dropped, so -25 reads 25 and the colour of the mode is left to tell a loss from a
  // gain.
  EXPECT_EQ(hit->normalText->text, "25");
  EXPECT_EQ(Battle::Colours(*hit), std::vector<Vector4>(3, hit->HPLoss));
  EXPECT_EQ(heal->critText->text, "40");
  EXPECT_EQ(heal->wordText->text, "40");
  EXPECT_EQ(Battle::Colours(*heal), std::vector<Vector4>(3, CombatText::Rgb(113, 192, 111)));
  // The animator acts on a trigger when it updates, so a frame has to run before the new state can
  // be read.
  b.world.Step(Runner::kFrame);
  EXPECT_EQ(b.Anim(*hit), "FloatNormal");
  EXPECT_EQ(b.Anim(*heal), "FloatCrit");
  EXPECT_EQ(&hit->transform().parent()->gameObject(), &b.factory->gameObject());

  ScriptedRandom more({0, 0});
  // The smallest int has no positive counterpart of its own type: 2147483648 is one above the
  // largest int. The magnitude has to be formed in a wider or unsigned type to print like this.
  CombatText* most = b.factory->CreateCombatText(std::numeric_limits<int>::min(), false, &b.unit.transform(),
                                                 CombatTextMode::Fatal);
  EXPECT_EQ(most->normalText->text, "2147483648");
}

TEST(CombatText, PoolReusesFinishedTextsAndStatusWordsKeepTheirColours) {
  Battle b;
  ScriptedRandom random({0, 0, 0, 0, 0, 0});
  CombatText* first = b.factory->CreateCombatText(7, false, &b.unit.transform(), CombatTextMode::MPMinus);
  CombatText* second = b.factory->CreateCombatText("Miss", CombatTextMode::Blocked, &b.unit.transform());
  EXPECT_NE(first, second) << "every pooled text is still showing";
  EXPECT_EQ(b.factory->combatTextPooler.pooledObjects.size(), 2u);
  first->gameObject().SetActive(false);  // its animation ended
  // The freed text is the first in the pool, so it is taken and the pool stays at two. StatusNerf
  // sets no colour, which leaves the MPLoss tint from the first use on the labels.
  CombatText* word = b.factory->CreateCombatText("Poison", CombatTextMode::StatusNerf, &b.unit.transform());
  EXPECT_EQ(word, first);
  EXPECT_EQ(b.factory->combatTextPooler.pooledObjects.size(), 2u);
  EXPECT_EQ(word->wordText->text, "Poison");
  EXPECT_EQ(Battle::Colours(*word), std::vector<Vector4>(3, word->MPLoss)) << "the last use's colour stays";
  // No frame ran during the first use, so its own trigger was still waiting when the text was
  // freed. Reaching FloatStatus shows that it does not carry over into the next use.
  b.world.Step(Runner::kFrame);
  EXPECT_EQ(b.Anim(*word), "FloatStatus");
}

TEST(CombatText, ReusedTextsStayWithinTheirOffsetOfTheHitPoint) {
  Battle b;
  // The first draw becomes the horizontal offset and the second the vertical one.
  ScriptedRandom random({32, -32});
  CombatText* text = b.factory->CreateCombatText(1, false, &b.unit.transform(), CombatTextMode::None);
  auto* rt = text->GetComponent<RectTransform>();
  EXPECT_EQ(rt->anchoredPosition(), Vector2(32.0f, -32.0f));
  // The anchors meet in one point that marks the hit point, while anchoredPosition holds just the
  // random offset from it.
  EXPECT_EQ(rt->anchorMin, rt->anchorMax);
  EXPECT_NEAR(rt->anchorMin.x, 0.5f, 1e-5f) << "the unit is in the middle of the view";
  // Each reuse needs two fresh draws. If the offset were added to the old position instead of
  // replacing it, x would reach 6 * 32 = 192 after the five reuses.
  for (int i = 0; i < 5; ++i) {
    text->gameObject().SetActive(false);
    random.Push(32);
    random.Push(-32);
    ASSERT_EQ(b.factory->CreateCombatText(1, false, &b.unit.transform(), CombatTextMode::None), text);
  }
  EXPECT_EQ(rt->anchoredPosition(), Vector2(32.0f, -32.0f)) << "no drift from use to use";
}

TEST(CombatText, MissingTemplateOrHitPointIsReported) {
  Battle b;
  Log::Capture log;
  // The first call has a valid template but no hit point, the second a valid hit point but an
  // unregistered template. Both return null, and together they log two errors.
  EXPECT_EQ(b.factory->CreateCombatText(5, false, nullptr, CombatTextMode::None), nullptr);
  b.factory->combatTextTemplate = "Nothing";
  EXPECT_EQ(b.factory->CreateCombatText(5, false, &b.unit.transform(), CombatTextMode::None), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}
