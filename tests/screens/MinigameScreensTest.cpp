#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "framework/widgets/EnergyBar.h"
#include "framework/widgets/OrvButton.h"
#include "minigames/basketball/BasketballController.h"
#include "minigames/fishing/FishMinigame.h"
#include "minigames/fishing/FishUI.h"
#include "tests/screens/SceneScreens.h"

using namespace Orv;
using A = Common::OrvInputAction;

namespace {

// The minigames' developer scenes in the screen tests' window, played by the player's actions.
class MinigameScreens : public Testing::SceneScreens {
 protected:
  void Load(const char* scene) {
    ASSERT_NO_FATAL_FAILURE(Open(scene, 5));
    Run(2);
  }
};

// Reeling in at the riverbank: the screen's buttons with their names, and the tension gauge
// filled from its left to its middle with the line at rest.
TEST_F(MinigameScreens, TheFishingScreenWithItsGauge) {
  Load("FishingTest");
  auto* game = world.FindObjectOfType<Fishing::FishMinigame>(true);
  auto* ui = world.FindObjectOfType<Fishing::FishUI>(true);
  ASSERT_TRUE(game && ui);
  Press(A::INTERACT);
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return game->bitePressNow; }, 64 * 14));
  Press(A::UISUBMIT);
  ASSERT_EQ(game->stateMachine.GetKey(), Fishing::FishMinigame::STATE_REEL);
  Run(8);  // before the first pull: the line rests at one half
  const Engine::Desktop::Pixels p = Picture("fishing-reel");
  const Engine::Rect bar = OnScreen(ui->fishBar->gameObject());
  const auto filled = At(p, bar.x + bar.width * 0.25f, bar.y + bar.height * 0.5f);
  const auto empty = At(p, bar.x + bar.width * 0.75f, bar.y + bar.height * 0.5f);
  EXPECT_GT(filled[0], 200) << "the gauge's colour left of the middle";
  EXPECT_GT(filled[1], 150);
  EXPECT_LT(empty[0], 60) << "its dark back right of the middle";
  for (auto* button : {ui->reelButton.Get(), ui->helpButton.Get(), ui->quitButton.Get()})
    EXPECT_GT(Lit(p, OnScreen(button->gameObject())), 40) << button->name();
}

// A ball in flight towards the hoop, lit orange against the wall, and the score after it went in.
TEST_F(MinigameScreens, TheArcadeThrow) {
  Load("BasketballTest");
  auto* unit = world.FindObjectOfType<Basketball::UnitBasketballHandler>();
  auto* keeper = world.FindObjectOfType<Basketball::ArcadeBasketballHandler>();
  ASSERT_TRUE(unit && keeper);
  Press(A::UISUBMIT);
  Run(51);
  Press(A::UISUBMIT);
  Basketball::BasketballController& ball = *unit->basketballs[0];
  ASSERT_FALSE(ball.isPrimed);
  Run(20);
  const Engine::Desktop::Pixels p = Picture("basketball-throw");
  const Engine::Camera* camera = Engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const Engine::Vector3 at = camera->WorldToScreenPoint(ball.transform().position());
  const auto colour = At(p, at.x, at.y);
  EXPECT_GT(colour[0], 150) << "the ball's orange where it flies";
  EXPECT_GT(colour[0], colour[1] + 40);
  EXPECT_GT(colour[1], colour[2]);
  ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return keeper->score == 1; }, 64 * 2));
  Run();
  const Engine::Desktop::Pixels scored = Picture("basketball-score");
  EXPECT_GT(Lit(scored, OnScreen(keeper->textUI->gameObject())), 40) << "the score's 1";
}

}  // namespace
