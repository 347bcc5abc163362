// The developer's fishing and basketball scenes with the shipped data and input, played by the
// player's actions alone.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "framework/core/GameVariables.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tools.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"
#include "minigames/basketball/BasketballController.h"
#include "minigames/fishing/FishMinigame.h"
#include "minigames/fishing/FishUI.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/content/ShippedContent.h"

using namespace Orv;
using A = Common::OrvInputAction;

namespace {

// Loads one scene with the shipped content and drives it through a scripted input backend in fixed
// frames of 1/64 s, so waits written as 64 * n are n seconds of game time.
class MinigameScene : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;
  Engine::World world;
  // The fixed seed gives each test the same sequence of draws.
  Common::RandomGenerator random{11};
  Engine::ScriptedInput* input = nullptr;

  void Load(const char* scene) {
    // Installed before the scene loads, so that draws made while it starts also come from the
    // seeded generator.
    Common::Tools::SetRandomSource(&random);
    Testing::UseShippedContent(world);
    ASSERT_TRUE(Content::ConfigureInput(world));
    auto& system = world.System<Engine::InputSystem>();
    input = &system.AddBackend<Engine::ScriptedInput>(system);
    ASSERT_NE(world.LoadSceneNow(scene, Engine::LoadSceneMode::Single), nullptr);
    input->UseDevice(Engine::ControllerType::Keyboard);
    Frame(2);
  }
  // Tools holds a pointer to this fixture's generator, which is destroyed with the fixture, so it
  // has to be cleared before that.
  void TearDown() override { Common::Tools::SetRandomSource(nullptr); }
  void Frame(int n = 1) { Engine::Runner::RunFrames(world, n, kFrame); }
  // Runs two frames after the press, so the checks that follow see its effect. These frames count
  // towards any timing measured around a press.
  void Press(int action) {
    input->Press(action);
    Frame(2);
  }
};

// Follows one catch through its states in order: cast, bite, reel, victory, then leaving by the
// quit question. Each wait has a frame cap, so a stuck state fails instead of hanging.
TEST_F(MinigameScene, AFishIsCaughtAtTheRiverbankWithTheInteractAndSubmitActions) {
  Load("FishingTest");
  auto* game = world.FindObjectOfType<Fishing::FishMinigame>(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->fishWeights.size(), 4u) << "the four river fish of the shipped data";
  Press(A::INTERACT);
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return game->stateMachine.GetKey() == Fishing::FishMinigame::STATE_BITE; }, 64 * 6));
  // STATE_BITE alone is not enough: the submit below must land while bitePressNow is set, and
  // RunUntil stops as soon as it is.
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return game->bitePressNow; }, 64 * 9));
  Press(A::UISUBMIT);
  ASSERT_EQ(game->stateMachine.GetKey(), Fishing::FishMinigame::STATE_REEL);
  // Pressed as the gauge drops below its middle, as a player holds the line.
  for (int i = 0; i < 64 * 9 && game->stateMachine.GetKey() == Fishing::FishMinigame::STATE_REEL; ++i) {
    // Presses at most every second frame, and only below -5. It calls input->Press directly
    // because the helper would run two more frames and let the gauge move on unwatched.
    if (game->lineStrength < -5.0f && i % 2 == 0) input->Press(A::UISUBMIT);
    Frame();
  }
  EXPECT_EQ(game->stateMachine.GetKey(), Fishing::FishMinigame::STATE_VICTORY);
  EXPECT_EQ(Common::GameToolbox::Variables().GetNum(Fishing::FishMinigame::FISHING), 1);
  ASSERT_NE(game->currentFish, nullptr);
  // The variable counts the catch, while this checks that the very fish hooked reached the party's
  // inventory.
  EXPECT_EQ(Rpg::RpgController::PlayerParty()->partyInventory->GetQuantity(game->currentFish), 1);

  Press(A::UICANCEL);
  auto* ui = world.FindObjectOfType<Fishing::FishUI>(true);
  ASSERT_TRUE(ui->isQuitting);
  Press(A::UISUBMIT);  // the question's first answer, yes
  EXPECT_FALSE(ui->isQuitting);
  Frame(64 * 3);
  EXPECT_EQ(game->stateMachine.GetKey(), Fishing::FishMinigame::STATE_IDLE);
  EXPECT_FALSE(ui->isEnabled);
}

TEST_F(MinigameScene, ATimedThrowInTheArcadeScoresAndTheBallGoesBackToItsRack) {
  Load("BasketballTest");
  auto* unit = world.FindObjectOfType<Basketball::UnitBasketballHandler>();
  auto* keeper = world.FindObjectOfType<Basketball::ArcadeBasketballHandler>();
  ASSERT_NE(unit, nullptr);
  ASSERT_EQ(unit->basketballs.size(), 3u);
  Basketball::BasketballController& ball = *unit->basketballs[0];
  // The hoop's gates see the fastest throw of the room between two physics steps.
  const float reach = ball.GetComponent<Engine::SphereCollider>()->radius * 2.0f * ball.transform().localScale().x;
  const float gate = ball.ballHoopStart->GetComponent<Engine::BoxCollider>()->size.y;
  Press(A::UISUBMIT);
  ASSERT_TRUE(ball.isPrimed);
  // The meter climbs from nothing at 1.25 a second: its top (a perfect throw) after 0.8 s.
  Frame(51);
  // Press ran two frames before the 51, so 53 frames, about 0.83 s, separate the two submits.
  Press(A::UISUBMIT);
  ASSERT_FALSE(ball.isPrimed);
  // Compares the distance covered in one physics step with the depth of gate and ball together. If
  // a step were longer, the ball could be before the gate in one step and past it in the next, and
  // the score would be missed.
  EXPECT_GT(gate + reach, ball.currentSpeed * world.fixedDeltaTime);
  EXPECT_TRUE(Engine::Runner::RunUntil(world, [&] { return keeper->score == 1; }, 64 * 2));
  EXPECT_TRUE(Engine::Runner::RunUntil(world, [&] { return ball.isReady; }, 64 * 3));
  // An exact comparison: the ball must be put back at startPos, not merely come to rest near it.
  EXPECT_EQ(ball.transform().position(), ball.startPos);
  // Checked again once the ball is back, so a throw counted twice on its way down or during the
  // return would fail.
  EXPECT_EQ(keeper->score, 1);
}

}  // namespace
