/*
 * Flies the ship through a running level and checks its steering, trail, options, guns and bombs.
 * Each moving frame adds a point to the ship's trail, and the two options take their places from
 * it and copy the levels of the ship's guns. The guns share a pattern of level and cooldown, where
 * a higher level gives more shots or a shorter cooldown. Tests that count frames rely on the fixed
 * step of 1/64 s, and scripted random values make the spread and the start turn of shots exact.
 */
#include "tests/minigames/shooter/ShooterFixture.h"

#include <algorithm>
#include <cmath>

#include "tests/support/framework/ScriptedRandom.h"

using namespace Orv;
using namespace Orv::Engine;
using Orv::Testing::ShooterTest;
using A = Common::OrvInputAction;
using T = Qor::QorPowerupType;

TEST_F(ShooterTest, TheShipSteersOutsideTheDeadZoneAndTheWallsHoldItIn) {
  Play();
  // The limit itself belongs to the dead zone: 0.1 does nothing, while 0.11 below already steers.
  script.SetAxis(A::HORIZONTAL, 0.1f);
  script.SetAxis(A::VERTICAL, -0.1f);
  Frames(8);
  EXPECT_EQ(ship->transform().position(), Vector3(-1.0f, 0.0f, 0.0f)) << "a tenth counts as no input";
  EXPECT_FALSE(ship->isMoving);

  script.SetAxis(A::HORIZONTAL, 0.11f);
  Seconds(1.0f);
  // The input is used as it is and not rescaled from the edge of the dead zone: 2 * 0.11 * 1 s =
  // 0.22 units.
  EXPECT_NEAR(ship->transform().position().x, -1.0f + 0.22f, 0.01f) << "speed 2 times 0.11";
  EXPECT_TRUE(ship->isMoving);

  script.SetAxis(A::HORIZONTAL, -1.0f);
  Seconds(3.0f);
  // The wall is at -3.2 and the ship reaches 0.15 from its centre, so it stops at -3.05.
  // Unhindered, 3 s at speed 2 would carry it 6 units.
  EXPECT_NEAR(ship->transform().position().x, -3.2f + 0.15f, 0.02f) << "against the left wall";
  script.SetAxis(A::HORIZONTAL, 0.0f);
  script.SetAxis(A::VERTICAL, 1.0f);
  Seconds(2.0f);
  EXPECT_NEAR(ship->transform().position().y, 1.8f - 0.15f, 0.02f) << "under the top wall";
}

TEST_F(ShooterTest, TheTrailHoldsThirtyPointsAndTheOptionsFollowItOnlyWhileTheShipMoves) {
  Play();
  ship->Upgrade(T::option);
  ship->Upgrade(T::option);
  EXPECT_TRUE(nearOption->gameObject().activeSelf());
  EXPECT_TRUE(farOption->gameObject().activeSelf());
  script.SetAxis(A::VERTICAL, 0.5f);
  // Forty moving frames are more than the trail holds, so the oldest points have been dropped and
  // the front is the oldest one kept.
  Frames(40);
  ASSERT_EQ(ship->playerPos.size(), 30u);
  EXPECT_NEAR(nearOption->transform().position().y, ship->playerPos[15].y, 1e-5f);
  EXPECT_NEAR(farOption->transform().position().y, ship->playerPos.front().y, 1e-5f);
  // The ship climbs, so the option that follows the older point must be the lower one.
  EXPECT_LT(farOption->transform().position().y, nearOption->transform().position().y);

  script.SetAxis(A::VERTICAL, 0.0f);
  // One frame takes in the released stick before the resting position is noted.
  Frames(1);
  Vector3 farStill = farOption->transform().position();
  Frames(10);
  EXPECT_EQ(farOption->transform().position(), farStill) << "no following while the ship stands";
  EXPECT_EQ(ship->playerPos.size(), 30u);

  // Paused, the options neither follow nor copy the ship's guns.
  script.Press(A::MAIN_MENU);
  Frames(1);
  script.SetAxis(A::VERTICAL, -0.5f);
  // The ship takes the upgrade even while paused; the option's gun stays at level 0 until the game
  // resumes and then catches up.
  ship->Upgrade(T::twin);
  Frames(5);
  EXPECT_EQ(farOption->transform().position(), farStill);
  EXPECT_EQ(farOption->GetComponent<Qor::QorTwinGuns>()->level, 0);
  script.Press(A::MAIN_MENU);
  Frames(2);
  EXPECT_EQ(farOption->GetComponent<Qor::QorTwinGuns>()->level, 1);
}

TEST_F(ShooterTest, TheNearOptionWaitsForSixteenTrailPoints) {
  Play();
  ship->Upgrade(T::option);
  script.SetAxis(A::VERTICAL, 1.0f);
  // Fifteen points fill the places 0 to 14, so place 15, which the near option follows, does not
  // exist until the next frame.
  Frames(15);
  EXPECT_EQ(nearOption->transform().localPosition(), Vector3(0.0f)) << "it stays where it is on the ship";
  Frames(1);
  EXPECT_NEAR(nearOption->transform().position().y, ship->playerPos[15].y, 1e-5f);
  // At 16 points place 15 is the newest one and there is no lag yet; ten frames later the option
  // is ten points behind the ship.
  Frames(10);
  EXPECT_NEAR(nearOption->transform().position().y, ship->playerPos[15].y, 1e-5f);
  EXPECT_LT(nearOption->transform().position().y, ship->transform().position().y) << "it lags behind";
}

TEST_F(ShooterTest, GunsFireWhileHeldOncePerCooldown) {
  Play();
  twin->speed = 1.0f;  // slow enough to stay in the field while they are counted
  auto fired = [&](float seconds) {
    // Shots left from an earlier round are switched off so that only the new ones are counted.
    for (auto* b : LiveShots()) b->gameObject().SetActive(false);
    HoldFire(true);
    Seconds(seconds);
    HoldFire(false);
    Frames(1);
    return static_cast<int>(LiveShots().size());
  };
  // 0.15 s at 1/64 s a frame is ten frames: a shot on every tenth.
  EXPECT_EQ(fired(1.0f), 7);
  // Lets the last cooldown run out, so that the next round can fire in its first frame.
  Frames(10);
  twin->level = 2;
  Testing::ScriptedRandom random({});
  // One draw for each pair. 0.075 s is 4.8 frames, rounded up to 5, so pairs leave in frames 1, 6
  // and so on up to 61, which makes 13.
  for (int i = 0; i < 13; ++i) random.Push(0.0);
  EXPECT_EQ(fired(1.0f), 2 * 13) << "pairs at half the cooldown";
}

TEST_F(ShooterTest, TwinAndSplitVolleysByLevel) {
  Play();
  Vector3 muzzle = shipUnit->Muzzle().position();
  auto volley = [&] {
    for (auto* b : LiveShots()) b->gameObject().SetActive(false);
    // Both cooldowns are cleared so that each call fires at once, without waiting for frames in
    // which the shots would move.
    twin->tempCooldown = split->tempCooldown = 0.0f;
    twin->Shoot();
    split->Shoot();
    std::vector<std::pair<float, float>> out;  // angle, height above the muzzle
    for (auto* b : LiveShots()) out.emplace_back(b->angle, b->transform().position().y - muzzle.y);
    // Sorting by angle and then height makes the result independent of the order in which the
    // shots are found.
    std::sort(out.begin(), out.end());
    return out;
  };
  // Angles must match exactly; heights get a small tolerance because they are differences of
  // computed positions.
  auto near = [](std::vector<std::pair<float, float>> got, std::vector<std::pair<float, float>> want) {
    if (got.size() != want.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i)
      if (got[i].first != want[i].first || std::fabs(got[i].second - want[i].second) > 1e-5f) return false;
    return true;
  };
  EXPECT_TRUE(near(volley(), {{0.0f, 0.0f}})) << "twin alone, split silent";

  twin->level = split->level = 1;
  // The draw shifts the twin pair as a whole: 0.01 puts it at -0.03 and 0.05 from the muzzle. The
  // split shots at 30 degrees are not shifted.
  Testing::ScriptedRandom r1({0.01});
  EXPECT_TRUE(near(volley(), {{-30.0f, 0.0f}, {0.0f, 0.01f - 0.04f}, {0.0f, 0.01f + 0.04f}, {30.0f, 0.0f}}));
  EXPECT_EQ(LiveShots().front()->speed, 4.0f) << "straight shots take the gun's speed";

  twin->level = split->level = 2;
  Testing::ScriptedRandom r2({-0.04});
  EXPECT_TRUE(near(volley(), {{-40.0f, 0.0f},
                              {-20.0f, 0.0f},
                              {0.0f, -0.04f - 0.04f},
                              {0.0f, -0.04f + 0.04f},
                              {20.0f, 0.0f},
                              {40.0f, 0.0f}}));
  // Level 2 halves the twin gun's cooldown, while the split gun keeps its own and fires four shots
  // instead of two.
  EXPECT_FLOAT_EQ(twin->tempCooldown, 0.075f);
  EXPECT_FLOAT_EQ(split->tempCooldown, 0.15f);
}

TEST_F(ShooterTest, HomingShotsTurnTowardsTheEnemyNearestTheAreaCentre) {
  Play();
  auto& far = Enemy({2.5f, 1.2f}, 50.0f, "Far");
  auto& close = Enemy({1.0f, -1.0f}, 50.0f, "Close");
  // The area needs frames to notice the new enemies; a shot fired before that would have no target
  // to choose from.
  Frames(2);
  ASSERT_EQ(area->enemyList.size(), 2u);
  homing->level = 1;
  Testing::ScriptedRandom random({44.0});
  homing->Shoot();
  auto* shot = world.FindObjectOfType<Qor::QorHomingBullet>();
  ASSERT_NE(shot, nullptr);
  EXPECT_NEAR(shot->transform().eulerAngles().z, 44.0f, 1e-3f) << "a random start turn";
  // The shot switches itself off when it hits, and the bound keeps a shot that misses from running
  // the test forever.
  Until([&] { return !shot->gameObject().activeSelf(); }, 200);
  EXPECT_LT(close.GetComponent<Qor::QorUnit>()->hp, 50.0f);
  EXPECT_EQ(far.GetComponent<Qor::QorUnit>()->hp, 50.0f);
  EXPECT_FLOAT_EQ(homing->GetCooldown(), 0.15f);
  homing->level = 2;
  EXPECT_FLOAT_EQ(homing->GetCooldown(), 0.075f);
}

TEST_F(ShooterTest, HoldingTheBombHitsEveryEnemyInTheAreaEveryThreeSeconds) {
  Play();
  auto& a = Enemy({1.0f, 0.5f}, 100.0f, "A");
  auto& b = Enemy({2.0f, -0.5f}, 100.0f, "B");
  // Stands beyond the area, so it must keep all its hit points although the bomb goes off.
  auto& outside = Enemy({6.0f, 0.0f}, 100.0f, "Outside");
  ship->bombs = 3;
  Frames(2);
  // The button stays held to the end of the test, so every later bomb comes from the 3 s interval
  // and not from a new press.
  script.Hold(A::ABILITY_MENU);
  Frames(1);
  EXPECT_EQ(a.GetComponent<Qor::QorUnit>()->hp, 90.0f);
  EXPECT_EQ(b.GetComponent<Qor::QorUnit>()->hp, 90.0f);
  EXPECT_EQ(outside.GetComponent<Qor::QorUnit>()->hp, 100.0f);
  EXPECT_EQ(ship->bombs, 2);
  auto* effect = world.FindObjectOfType<ParticleSystem>();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->isPlaying());
  Seconds(2.9f);
  EXPECT_EQ(ship->bombs, 2);
  Seconds(0.2f);
  EXPECT_EQ(ship->bombs, 1);
  // Now 9.1 s have passed, enough for the third bomb at 6 s. Three bombs of 10 each leave 100 - 30
  // = 70 hit points.
  Seconds(6.0f);
  EXPECT_EQ(ship->bombs, 0);
  EXPECT_EQ(a.GetComponent<Qor::QorUnit>()->hp, 70.0f);
  Seconds(3.0f);
  EXPECT_EQ(a.GetComponent<Qor::QorUnit>()->hp, 70.0f) << "the stock is empty";
}

TEST_F(ShooterTest, CancelRaisesEveryGunAndTheOptionsButNotTheRing) {
  Play();
  // Three presses for a highest level of 2, so the last one also shows that the levels stop there.
  for (int i = 0; i < 3; ++i) {
    script.Press(A::UICANCEL);
    Frames(2);
  }
  EXPECT_EQ(twin->level, 2);
  EXPECT_EQ(split->level, 2);
  EXPECT_EQ(homing->level, 2);
  EXPECT_EQ(ship->optionLevel, 2);
  EXPECT_TRUE(farOption->gameObject().activeSelf());
  EXPECT_EQ(ship->powerups, (std::array<T, 4>{}));
}

TEST_F(ShooterTest, ANewGameResetsTheShip) {
  Play();
  ship->Upgrade(T::twin);
  ship->Upgrade(T::option);
  ship->Upgrade(T::bomb);
  controller->LevelFinished();
  // The change takes 5 s, which is 320 frames, so 400 leave room for the loading.
  ASSERT_TRUE(Until([&] { return controller->mCurrentSceneName == "QorLevel2"; }, 400));
  EXPECT_EQ(twin->level, 1) << "the ring, guns and bombs survive level changes";
  EXPECT_EQ(ship->bombs, 1);
  // Quitting and going back to the title comes first, because only the start of a new game is
  // meant to reset the ship.
  controller->QuitGame();
  controller->ChangeLevel(0);
  StartGame();
  EXPECT_EQ(twin->level, 0);
  EXPECT_EQ(ship->optionLevel, 0);
  EXPECT_FALSE(nearOption->gameObject().activeSelf());
  EXPECT_EQ(ship->bombs, 0);
  EXPECT_EQ(ship->powerups, (std::array<T, 4>{}));
  // The ring's position must go back as well, or the first pick-up of the new game would land in a
  // later slot.
  EXPECT_EQ(ship->powerupIndex, 0);
}
