/*
 * Runs the shooter's controller through whole games and checks the scenes, menus, pictures and
 * texts it switches. Submit on the title starts level one, whose scene loads over several frames
 * before the ship flies in; from there a finished level leads to the next one and a death or the
 * end of level three back to the title. Since loading is not immediate, the tests wait with a
 * bounded number of frames until the current scene name changes. The pause is a counter shared
 * with the rest of the game, so the controller may take back only the pause it added itself.
 */
#include "tests/minigames/shooter/ShooterFixture.h"

#include <stdexcept>

using namespace Orv;
using namespace Orv::Engine;
using Orv::Testing::ShooterTest;
using A = Common::OrvInputAction;

TEST_F(ShooterTest, TheSceneOpensOnTheTitleMenuWithTheShipHidden) {
  EXPECT_TRUE(titleMenu->gameObject().activeSelf());
  EXPECT_FALSE(ship->gameObject().activeSelf());
  EXPECT_FALSE(pauseMenu->activeSelf());
  EXPECT_FALSE(loadingLogo->activeSelf());
  EXPECT_EQ(scoreText->text, "SCORE 0");
  EXPECT_EQ(controller->level, 0);
  EXPECT_FALSE(SceneLoaded("QorLevel1"));
}

TEST_F(ShooterTest, SubmitStartsLevelOneAndTheShipFliesInFromTheLeft) {
  // A leftover score makes the reset visible; with 0 the check below would prove nothing.
  controller->score = 50.0f;
  script.Press(A::UISUBMIT);
  Frames(1);
  EXPECT_FALSE(titleMenu->gameObject().activeSelf());
  EXPECT_TRUE(loadingLogo->activeSelf()) << "the level loads behind the loading picture";
  EXPECT_EQ(controller->score, 0.0f) << "a new game";
  EXPECT_EQ(controller->level, 1);
  // The scene name changes only when the load is complete, so it marks the moment from which the
  // ship and its hit points can be checked.
  ASSERT_TRUE(Until([&] { return controller->mCurrentSceneName == "QorLevel1"; }, 8));
  EXPECT_FALSE(loadingLogo->activeSelf());
  EXPECT_TRUE(ship->gameObject().activeSelf());
  EXPECT_EQ(shipUnit->hp, 3.0f) << "every game starts with 3 hit points";
  EXPECT_EQ(ship->transform().position().x, -4.0f);
  EXPECT_FALSE(ship->enabled()) << "no steering during the entry flight";

  // Holding fire during the flight shoots; the ship glides in at 2 units a second.
  HoldFire(true);
  Seconds(0.75f);
  // From -4 at 2 units a second: -4 + 2 * 0.75 = -2.5, and after 1.5 s the ship is at its place at
  // -1.
  EXPECT_NEAR(ship->transform().position().x, -2.5f, 1e-4f);
  EXPECT_GT(LiveCount("Shot"), 0);
  Seconds(0.75f);
  EXPECT_NEAR(ship->transform().position().x, -1.0f, 1e-4f);
  Seconds(0.5f);
  // Compared exactly, because the flight must end on its target and not drift past it in the
  // remaining half second.
  EXPECT_EQ(ship->transform().position().x, -1.0f) << "it arrived after 1.5 s";
  Frames(2);
  EXPECT_TRUE(ship->enabled()) << "steering comes back after the 2 s start delay";
  EXPECT_TRUE(shipUnit->enabled());
}

TEST_F(ShooterTest, MainMenuPausesAndResumesAndThePausedTitleIgnoresSubmit) {
  script.Press(A::MAIN_MENU);
  Frames(1);
  EXPECT_TRUE(controller->isPaused);
  EXPECT_TRUE(pauseMenu->activeSelf());
  EXPECT_EQ(world.timeScale(), 0.0f);
  // On a running title this press would start level one; paused, the level has to stay 0.
  script.Press(A::UISUBMIT);
  Frames(2);
  EXPECT_EQ(controller->level, 0);
  EXPECT_TRUE(titleMenu->gameObject().activeSelf());

  script.Press(A::MAIN_MENU);
  Frames(1);
  EXPECT_FALSE(controller->isPaused);
  EXPECT_FALSE(pauseMenu->activeSelf());
  EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(ShooterTest, AScoreJumpIsShownCountingUpOverTwoSeconds) {
  controller->score = 1000.0f;
  // The jump of 1000 is spread over 2 s, so the display gains 500 a second: 500 after 1 s and 750
  // after 1.5 s. The last step goes past the end to show that the count stops at 1000.
  Seconds(1.0f);
  EXPECT_EQ(scoreText->text, "SCORE 500");
  Seconds(0.5f);
  EXPECT_EQ(scoreText->text, "SCORE 750");
  Seconds(1.0f);
  EXPECT_EQ(scoreText->text, "SCORE 1000");
  EXPECT_EQ(controller->tempScore, 1000.0f);
}

TEST_F(ShooterTest, TheHudShowsHitPointsTheRingAndTheBombs) {
  StartGame();
  ship->Upgrade(Qor::QorPowerupType::twin);
  // Bombs are counted and take no place in the ring, so after these two pick-ups the second slot
  // is still empty and next in line.
  ship->Upgrade(Qor::QorPowerupType::bomb);
  ship->Upgrade(Qor::QorPowerupType::bomb);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->value(), 3.0f / 5.0f);
  EXPECT_EQ(bombText->text, "x2");
  EXPECT_EQ(slots[0]->sprite, "twin.png");
  EXPECT_FALSE(slots[1]->enabled()) << "an empty slot shows no icon";
  EXPECT_EQ(slots[1]->color, Vector4(1.0f)) << "the slot the next pick-up fills is white";
  EXPECT_EQ(slots[0]->color, Vector4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(ShooterTest, FinishedLevelsFollowEachOtherAndTheThirdEndsOnTheTitle) {
  StartGame();
  controller->score = 120.0f;
  // Only levels 2 and 3 are followed by a scene; the finish after the loop has no next level and
  // leads to the title.
  for (int next : {2, 3}) {
    controller->LevelFinished();
    EXPECT_TRUE(flight->m_Ending);
    EXPECT_EQ(controller->level, next);
    // 4.9 s is just short of the 5 s delay. The bounded wait below covers the rest of the delay
    // and the loading.
    Seconds(4.9f);
    EXPECT_EQ(controller->mCurrentSceneName, "QorLevel" + std::to_string(next - 1)) << "5 s before the next level";
    ASSERT_TRUE(Until([&] { return controller->mCurrentSceneName == "QorLevel" + std::to_string(next); }, 16));
    EXPECT_FALSE(SceneLoaded("QorLevel" + std::to_string(next - 1)));
    EXPECT_TRUE(flight->m_Starting);
  }
  controller->LevelFinished();
  Seconds(5.0f);
  Frames(1);
  // The level number still moves on to 4, although no such scene is loaded.
  EXPECT_EQ(controller->level, 4);
  EXPECT_TRUE(titleMenu->gameObject().activeSelf());
  EXPECT_FALSE(ship->gameObject().activeSelf());
  EXPECT_FALSE(gameOverLogo->activeSelf()) << "the end of level 3 is no game over";
  EXPECT_FALSE(SceneLoaded("QorLevel3"));
  Seconds(1.0f);
  EXPECT_EQ(scoreText->text, "SCORE 120") << "the final score stays until the next game";
}

TEST_F(ShooterTest, TheShipsDeathShowsTheGameOverAndTheTitleFiveSecondsLater) {
  StartGame();
  // Passes the 2 s start delay, during which the ship's unit is switched off, so that the damage
  // below counts.
  Seconds(2.1f);
  shipUnit->Damage(10.0f);
  EXPECT_FALSE(ship->gameObject().activeSelf());
  EXPECT_TRUE(gameOverLogo->activeSelf());
  // The level number drops to 0 at once, while the scene itself stays loaded behind the picture
  // until the 5 s are over.
  EXPECT_EQ(controller->level, 0);
  Seconds(4.9f);
  EXPECT_TRUE(SceneLoaded("QorLevel1"));
  Seconds(0.2f);
  EXPECT_TRUE(titleMenu->gameObject().activeSelf());
  EXPECT_FALSE(SceneLoaded("QorLevel1"));
  EXPECT_TRUE(gameOverLogo->activeSelf()) << "the picture stays until a new game";
  // A new game has to clear both the picture and the dead state of the ship.
  StartGame();
  EXPECT_FALSE(gameOverLogo->activeSelf());
  EXPECT_FALSE(shipUnit->IsDead());
}

// A boss that dies together with the level's end hook, or after the ship's death, must neither
// skip a level nor bring a level in behind the game over.
TEST_F(ShooterTest, ALevelEndWhileOneIsPendingOrAfterAGameOverIsIgnored) {
  StartGame();
  controller->LevelFinished();
  // The first call has already raised the level to 2 and its change is still pending; counting
  // this one too would skip to level 3.
  controller->LevelFinished();
  EXPECT_EQ(controller->level, 2);
  ASSERT_TRUE(Until([&] { return controller->mCurrentSceneName == "QorLevel2"; }, 400));

  Seconds(2.1f);
  shipUnit->Damage(10.0f);
  // The ship is dead, so this must not schedule a change that would later replace the title.
  controller->LevelFinished();
  EXPECT_EQ(controller->level, 0);
  EXPECT_FALSE(controller->changingLevel);
  // Waits beyond the 5 s that both a level change and the return to the title take, so a wrongly
  // scheduled level would have shown up.
  Seconds(5.1f);
  EXPECT_TRUE(titleMenu->gameObject().activeSelf());
  EXPECT_FALSE(ship->gameObject().activeSelf());
}

TEST_F(ShooterTest, QuittingUnloadsTheLevelAndLiftsOnlyItsOwnPause) {
  StartGame();
  script.Press(A::MAIN_MENU);
  Frames(1);
  // The counter stands at 2 now, and quitting may lower it only to 1.
  Common::GameToolbox::Pause();  // someone else's pause as well
  controller->QuitGame();
  EXPECT_TRUE(controller->mCurrentSceneName.empty());
  EXPECT_FALSE(controller->isPaused);
  EXPECT_FALSE(pauseMenu->activeSelf());
  EXPECT_EQ(Common::GameToolbox::Instance()->pauseCtr, 1);
  Common::GameToolbox::Resume();
  Frames(2);
  EXPECT_FALSE(SceneLoaded("QorLevel1"));

  controller->QuitGame();  // quitting again, unpaused, resumes nobody's pause
  Common::GameToolbox::Pause();
  // The controller is not paused here, so the only pause in the counter is foreign and time must
  // stay stopped.
  controller->QuitGame();
  EXPECT_EQ(Common::GameToolbox::Instance()->pauseCtr, 1);
  EXPECT_EQ(world.timeScale(), 0.0f);
}

TEST_F(ShooterTest, ALoadThatFinishesAfterQuittingBringsNoLevelBack) {
  script.Press(A::UISUBMIT);
  // One frame starts the load but does not finish it, which is the state this test needs.
  Frames(1);
  ASSERT_TRUE(controller->IsLoading());
  controller->QuitGame();
  controller->ChangeLevel(0);
  // Gives the late scene time to arrive and be unloaded; checking at once would pass before it had
  // come in.
  Frames(4);
  EXPECT_FALSE(SceneLoaded("QorLevel1")) << "the late scene is unloaded as it arrives";
  EXPECT_TRUE(controller->mCurrentSceneName.empty());
  EXPECT_FALSE(ship->gameObject().activeSelf());
  EXPECT_FALSE(loadingLogo->activeSelf());
  EXPECT_TRUE(titleMenu->gameObject().activeSelf());
}

TEST_F(ShooterTest, LeavingTheShooterWithoutQuittingTakesTheLevelAlongAndResumes) {
  StartGame();
  script.Press(A::MAIN_MENU);
  Frames(1);
  ASSERT_EQ(world.timeScale(), 0.0f);
  // Destroying the controller skips QuitGame, so the cleanup has to happen as the object goes
  // away, its own pause included.
  Destroy(&controller->gameObject());
  Frames(3);
  EXPECT_FALSE(SceneLoaded("QorLevel1"));
  EXPECT_EQ(world.timeScale(), 1.0f);
  EXPECT_EQ(Common::GameToolbox::Instance()->pauseCtr, 0);
}

TEST_F(ShooterTest, ALevelThatFailsToLoadFallsBackToTheTitle) {
  // The fixture's hook for the content of a level throws, so the load breaks off after the loading
  // picture is already up.
  levelContent = [](int) { throw std::runtime_error("broken level"); };
  script.Press(A::UISUBMIT);
  Frames(4);
  EXPECT_EQ(controller->level, 0);
  EXPECT_FALSE(loadingLogo->activeSelf()) << "no loading picture left standing";
  EXPECT_TRUE(titleMenu->gameObject().activeSelf());
  EXPECT_FALSE(ship->gameObject().activeSelf());
}
