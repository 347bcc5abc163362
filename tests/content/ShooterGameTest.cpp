// The shooter as shipped: its scene and the three level scenes built from the data, played by
// input actions as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/ShooterData.h"
#include "content/scenes/ShooterScenes.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tools.h"
#include "framework/input/OrvInput.h"
#include "minigames/shooter/QorBullet.h"
#include "minigames/shooter/QorController.h"
#include "minigames/shooter/QorEnemyAI.h"
#include "minigames/shooter/QorGameArea.h"
#include "minigames/shooter/QorPlayerController.h"
#include "minigames/shooter/QorPowerup.h"
#include "minigames/shooter/QorUnit.h"
#include "tests/content/ShippedContent.h"
#include "tests/content/QorPilot.h"

using namespace Orv;
using namespace Orv::Engine;
using A = Common::OrvInputAction;

namespace {

// The shooter's scene, loaded as `vellora --scene QorGame` loads it, on a fixed step and a fixed
// seed, with the input scripted.
class ShooterGame : public testing::Test {
 protected:
  // Members are built top to bottom and destroyed in reverse, so the world must come before the
  // input system and the scripted backend, which are references taken through it.
  World world;
  InputSystem& input = world.System<InputSystem>();
  ScriptedInput& script = input.AddBackend<ScriptedInput>(input);
  Qor::QorController* controller = nullptr;
  Qor::QorPlayerController* ship = nullptr;
  Qor::QorUnit* shipUnit = nullptr;
  Common::RandomGenerator random{2024};
  // The asset database is shared by every test of the run and may already hold errors, so a test
  // compares against this count rather than against zero.
  std::size_t errorsBefore = 0;

  // The order matters: the content is registered before the scene is asked for by name, and the
  // seeded source is in place before the load, so random draws made while the scene is built
  // repeat too. A failed assertion here keeps the test body from running with null pointers.
  void SetUp() override {
    Testing::UseShippedContent(world);
    errorsBefore = AssetDatabase::Main().Errors().size();
    ASSERT_TRUE(Content::ConfigureInput(world));
    Common::Tools::SetRandomSource(&random);
    ASSERT_NE(world.LoadSceneNow(Content::kShooterScene, LoadSceneMode::Single), nullptr);
    Frames(1);
    controller = Qor::QorController::Instance();
    ASSERT_NE(controller, nullptr);
    ship = controller->player.Get();
    ASSERT_NE(ship, nullptr);
    shipUnit = ship->unit.Get();
  }

  // The tools hold a bare pointer to this fixture's generator, so it is cleared before the fixture
  // is destroyed and the next test starts.
  void TearDown() override { Common::Tools::SetRandomSource(nullptr); }

  void Frames(int n) { Runner::RunFrames(world, n); }
  // Gives false when maxFrames pass without the condition holding. The limits count 64 frames to
  // the second, so 64 * 120 is 7680 frames, or two minutes.
  bool Until(const std::function<bool()>& done, int maxFrames) { return Runner::RunUntil(world, done, maxFrames); }

  // A new pilot is made for each call, so it can carry nothing in itself from one frame to the
  // next.
  void Pilot() { Testing::QorPilot(world, script, *ship).Frame(); }
};

}  // namespace

TEST_F(ShooterGame, APilotPlaysTheFirstLevelToItsEnd) {
  EXPECT_TRUE(controller->mainMenuUI->activeSelf());
  script.Press(A::UISUBMIT);
  ASSERT_TRUE(Until([&] { return controller->mCurrentSceneName == "QorLevel1"; }, 8));
  // The condition also does the steering: while neither ending has come, each check plays one
  // pilot step. It stops on a level change or on the loss of the ship, and the assertions below
  // tell these apart.
  bool finished = Until(
      [&] {
        if (controller->changingLevel || !ship->gameObject().activeSelf()) return true;
        Pilot();
        return false;
      },
      64 * 120);
  ASSERT_TRUE(finished) << "two minutes of play";
  ASSERT_TRUE(controller->changingLevel) << "the ship was shot down with " << controller->score << " points";
  EXPECT_EQ(controller->level, 2);
  EXPECT_FALSE(shipUnit->IsDead());
  EXPECT_GT(controller->score, 1000.0f) << "the boss alone is worth 1000";
  // The boss is looked for among all objects, inactive ones included, and before the wait for the
  // second level, which takes the first level's scene away.
  bool bossDown = false;
  for (const auto& go : world.Objects())
    if (go->name() == "Warden" && !go->activeSelf()) bossDown = true;
  EXPECT_TRUE(bossDown) << "the level ended with its boss";
  // The pilot gives no more input from here, so the button is let go rather than left held into
  // the next level.
  script.Release(A::INTERACT);
  ASSERT_TRUE(Until([&] { return controller->mCurrentSceneName == "QorLevel2"; }, 64 * 6));
  EXPECT_FALSE(world.GetSceneByName("QorLevel1"));
  EXPECT_TRUE(ship->gameObject().activeSelf());
}

TEST_F(ShooterGame, AShipThatOnlyWaitsIsShotDownAndTheTitleComesBack) {
  script.Press(A::UISUBMIT);
  ASSERT_TRUE(Until([&] { return controller->mCurrentSceneName == "QorLevel1"; }, 8));
  ASSERT_TRUE(Until([&] { return !ship->gameObject().activeSelf(); }, 64 * 120));
  EXPECT_TRUE(shipUnit->IsDead());
  EXPECT_TRUE(controller->gameOverLogo->activeSelf());
  EXPECT_TRUE(controller->endingLevel);
  EXPECT_EQ(controller->level, 0);
  // Kept to show that the return to the title leaves the score standing.
  float score = controller->score;
  EXPECT_GT(score, 0.0f) << "the hits on the ship scored";
  ASSERT_TRUE(Until([&] { return controller->mainMenuUI->activeSelf(); }, 64 * 6));
  Frames(1);
  EXPECT_TRUE(controller->mCurrentSceneName.empty());
  EXPECT_FALSE(world.GetSceneByName("QorLevel1"));
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Enemy").empty()) << "the level's enemies went with it";
  EXPECT_EQ(controller->score, score);
}

// Levels are changed directly, without playing them. Exactly one boss is expected each time, so
// one still found from the level before would make the count two and fail.
TEST_F(ShooterGame, EveryLevelLoadsWithItsWavesAndItsBoss) {
  for (int n = 1; n <= 3; ++n) {
    std::string name = "QorLevel" + std::to_string(n);
    controller->ChangeLevel(n);
    ASSERT_TRUE(Until([&] { return controller->mCurrentSceneName == name; }, 8)) << name;
    int enemies = 0, bosses = 0;
    for (auto* enemy : world.FindObjectsOfType<Qor::QorEnemyAI>()) {
      ++enemies;
      if (enemy->isFinalBoss && enemy->isScrollStopper) ++bosses;
    }
    EXPECT_GT(enemies, 20) << name;
    EXPECT_EQ(bosses, 1) << name;
  }
  // Only errors added since the set-up count: with 3 before and 5 now, the message prints the last
  // two. The minimum keeps the start of that range within the list.
  const auto& errors = AssetDatabase::Main().Errors();
  EXPECT_EQ(errors.size(), errorsBefore) << "the levels' own errors: "
                                         << ::testing::PrintToString(std::vector<std::string>(
                                                errors.begin() + static_cast<std::ptrdiff_t>(std::min(errorsBefore, errors.size())), errors.end()));
}
