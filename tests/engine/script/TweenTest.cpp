/*
 * Checks position tweens by running a world frame by frame and reading transforms, callback counts
 * and the number of live moves. A test starts a move through the current Tweens, steps time with
 * the Runner, then compares with exact equality. That works because 32 frames are exactly half a
 * second, so a frame is 1/64 s and these fractions have no rounding error.
 */
#include <gtest/gtest.h>

#include "engine/core/Runner.h"
#include "engine/script/Tween.h"

using namespace Orv::Engine;

TEST(Tween, EasingCurvesMeetTheirEnds) {
  struct Case {
    Ease ease;
    float half;  // share covered at t = 0.5
  };
  // In curves give t^n at half time (0.25, 0.125), Out curves the mirror 1 - (1 - t)^n (0.75,
  // 0.875), and InOut curves cross the middle at 0.5.
  const Case cases[] = {{Ease::Linear, 0.5f},  {Ease::InQuad, 0.25f},   {Ease::OutQuad, 0.75f}, {Ease::InOutQuad, 0.5f},
                        {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f}};
  for (const auto& c : cases) {
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(c.ease, 0.5f), c.half);
    EXPECT_EQ(Evaluate(c.ease, 2.0f), 1.0f) << "clamped";
  }
}

TEST(Tween, MovesOnScaledTimeAndLandsExactly) {
  World world;
  auto& target = GameObject::Create("camTarget").transform();
  target.SetPosition({0.0f, 0.0f, 0.0f});
  int done = 0;
  Tweens::Current().Move(target, {8.0f, 0.0f, -4.0f}, 0.5f, Ease::InQuad, [&] { ++done; });

  Runner::RunFrames(world, 16);  // a quarter second after the first step
  EXPECT_EQ(target.position(), Vector3(2.0f, 0.0f, -1.0f)) << "ease-in: a quarter of the way at half time";

  // 16 of the move's 32 frames are used up; if these 50 counted, it would already have ended.
  world.SetTimeScale(0.0f);
  Runner::RunFrames(world, 50);
  EXPECT_EQ(target.position().x, 2.0f) << "a paused game holds the move";
  world.SetTimeScale(1.0f);

  Runner::RunFrames(world, 16);
  EXPECT_EQ(target.position(), Vector3(8.0f, 0.0f, -4.0f));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Tweens::Current().IsMoving(target));
  Runner::RunFrames(world, 5);
  EXPECT_EQ(done, 1);
}

TEST(Tween, ANewMoveOnTheSameTargetCancelsTheRunningOne) {
  World world;
  auto& target = GameObject::Create("camTarget").transform();
  auto& other = GameObject::Create("other").transform();
  int firstDone = 0;
  Tweens::Current().Move(target, {10.0f, 0.0f, 0.0f}, 1.0f, Ease::Linear, [&] { ++firstDone; });
  Tweens::Current().Move(other, {0.0f, 5.0f, 0.0f}, 1.0f);
  Runner::RunFrames(world, 32);  // half a second
  ASSERT_EQ(target.position().x, 5.0f);

  // Two moves remain: this one replaces the first on target, and the one on other still runs.
  Tweens::Current().Move(target, {5.0f, 0.0f, 4.0f}, 0.25f);
  EXPECT_EQ(Tweens::Current().Count(), 2);
  Runner::RunFrames(world, 80);
  EXPECT_EQ(target.position(), Vector3(5.0f, 0.0f, 4.0f)) << "the second move starts where the first was cut";
  EXPECT_EQ(firstDone, 0) << "a cancelled move never reports done";
  EXPECT_EQ(other.position(), Vector3(0.0f, 5.0f, 0.0f)) << "other targets are untouched";
}

TEST(Tween, EdgeCasesEndCleanly) {
  World world;
  auto& a = GameObject::Create("a").transform();
  int done = 0;
  // No frame has run when the checks below are made, so Move itself places the target and calls
  // back.
  Tweens::Current().Move(a, {1.0f, 2.0f, 3.0f}, 0.0f, Ease::Linear, [&] { ++done; });
  EXPECT_EQ(a.position(), Vector3(1.0f, 2.0f, 3.0f)) << "no duration: there at once";
  EXPECT_EQ(done, 1);

  auto& b = GameObject::Create("b");
  Tweens::Current().Move(b.transform(), {9.0f, 0.0f, 0.0f}, 1.0f, Ease::Linear, [&] { ++done; });
  Destroy(&b);
  Runner::RunFrames(world, 80);
  EXPECT_EQ(Tweens::Current().Count(), 0) << "a destroyed target drops its move";
  EXPECT_EQ(done, 1);

  // Cancelled before a frame runs, so the position from the zero-length move must stand.
  Tweens::Current().Move(a, {0.0f, 0.0f, 0.0f}, 1.0f);
  Tweens::Current().Cancel(a);
  Runner::RunFrames(world, 10);
  EXPECT_EQ(a.position(), Vector3(1.0f, 2.0f, 3.0f));
}
