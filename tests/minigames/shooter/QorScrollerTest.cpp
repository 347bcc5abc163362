/*
 * Runs the level scroller and the game area together for real frames. The scroller carries its
 * children left, and enemies that reach the area are listed there and become its children. The two
 * meet in area->isScrolling: a scroll stopper inside the area clears it, and the stopper's leaving
 * or dying sets it again. Contacts need frames to be noticed, so the tests run a few after placing
 * or moving an object.
 */
#include "tests/minigames/shooter/ShooterFixture.h"

using namespace Orv;
using namespace Orv::Engine;
using Orv::Testing::ShooterTest;

namespace {
// Plain pointers to objects that live in the fixture's world; they last no longer than that world
// does.
struct Level {
  Qor::QorAutoScroller* scroller;
  Transform* bg2;
  Transform* bg3;
};
// A scroller with two looping background layers among its children.
Level MakeLevel() {
  auto& root = GameObject::Create("Scroller");
  auto& bg2 = GameObject::Create("Bg2", &root.transform());
  auto& bg3 = GameObject::Create("Bg3", &root.transform());
  // The height and depth differ from zero so that a test can see what a wrap does to them: it
  // keeps y at 0.5 and puts z to 0.
  bg2.transform().SetPosition({0.0f, 0.5f, 4.0f});
  bg3.transform().SetPosition({0.0f, -0.5f, 6.0f});
  auto& scroller = root.AddComponent<Qor::QorAutoScroller>();
  scroller.bg2 = &bg2.transform();
  scroller.bg3 = &bg3.transform();
  scroller.bg2Loop = true;
  scroller.bg2Max = 1.0f;
  return {&scroller, &bg2.transform(), &bg3.transform()};
}
}  // namespace

// The level moves one unit a second after the wait. As children the layers ride along, but each is
// held back by a share: for every unit the scroller moves, bg2 moves 0.75 and bg3 0.5.
TEST_F(ShooterTest, TheScrollerWaitsThenCarriesTheLevelLeftWithTheLayersLagging) {
  Level level = MakeLevel();
  Seconds(2.0f);
  EXPECT_EQ(level.scroller->transform().position().x, 0.0f) << "2 s before it moves";
  Seconds(1.0f);
  EXPECT_NEAR(level.scroller->transform().position().x, -1.0f, 1e-4f);
  EXPECT_NEAR(level.bg2->position().x, -0.75f, 1e-4f);
  EXPECT_NEAR(level.bg3->position().x, -0.5f, 1e-4f);
  // The scroller now stands at -1.5. Without the wrap bg2 would be at -1.125, past its limit of 1,
  // while bg3 is simply at -0.75.
  Seconds(0.5f);
  EXPECT_GT(level.bg2->position().x, -1.0f + 1e-3f) << "it wrapped back past -1";
  EXPECT_EQ(level.bg2->position().y, 0.5f);
  EXPECT_EQ(level.bg2->position().z, 0.0f);
  EXPECT_LT(level.bg3->position().x, -0.7f) << "bg3 does not loop";
}

TEST_F(ShooterTest, AScrollStopperInTheAreaHoldsTheScrolling) {
  Level level = MakeLevel();
  // Set before the first frame of scrolling, so the level moves at once and the stopper needs no
  // extra two seconds to arrive.
  level.scroller->delay = 0.0f;
  auto& stopper = Enemy({4.0f, 0.0f}, 3.0f, "Stopper");
  stopper.isScrollStopper = true;
  // The second argument keeps the world position, so the stopper starts at x 4. The area ends at
  // 3.2 and the stopper's radius is 0.2, so they touch after about 0.6 units, well within 200
  // frames.
  stopper.transform().SetParent(&level.scroller->transform(), true);
  ASSERT_TRUE(Until([&] { return !area->isScrolling; }, 200));
  EXPECT_EQ(stopper.transform().parent(), &area->transform()) << "it no longer rides the scroller";
  float held = level.scroller->transform().position().x;
  Seconds(1.0f);
  EXPECT_EQ(level.scroller->transform().position().x, held);

  stopper.transform().SetPosition({6.0f, 0.0f, 0.0f});  // it leaves the area
  Frames(2);
  EXPECT_TRUE(area->isScrolling);
  EXPECT_TRUE(area->enemyList.empty());
  EXPECT_FALSE(stopper.IsInGameArea());
  Frames(4);
  EXPECT_LT(level.scroller->transform().position().x, held);
}

TEST_F(ShooterTest, AStopperThatDiesInTheAreaLetsTheLevelScrollOn) {
  auto& stopper = Enemy({1.0f, 0.0f}, 1.0f, "Stopper");
  stopper.isScrollStopper = true;
  Frames(2);
  ASSERT_FALSE(area->isScrolling);
  // No frame runs between the damage and the check: the death itself must release the scrolling,
  // without waiting for a contact to end.
  stopper.unit->Damage(1.0f);
  EXPECT_TRUE(area->isScrolling);
}

TEST_F(ShooterTest, AfterNineHundredSecondsOfScrollingTheScrollerStopsForGood) {
  Level level = MakeLevel();
  // 901.75 / 0.25 = 3607 frames: 8 of waiting and 3599 of scrolling. Quarter seconds add up
  // exactly in a float, so the stop can be pinned to one frame and the position compared with
  // EXPECT_EQ.
  Runner::RunFrames(world, static_cast<int>((2.0f + 899.75f) / 0.25f), 0.25f);
  EXPECT_FALSE(level.scroller->isStopScrolling);
  Runner::RunFrames(world, 1, 0.25f);
  EXPECT_TRUE(level.scroller->isStopScrolling);
  float at = level.scroller->transform().position().x;
  EXPECT_EQ(at, -899.75f) << "the frame that runs the time out moves no more";
  // Raising the area's flag again shows that this stop does not depend on it.
  area->isScrolling = true;
  Runner::RunFrames(world, 8, 0.25f);
  EXPECT_EQ(level.scroller->transform().position().x, at);
}

TEST_F(ShooterTest, TheAreaOffersTheLiveEnemyNearestItsCentre) {
  EXPECT_EQ(area->GetClosestEnemy(), nullptr);
  auto& a = Enemy({2.0f, 1.0f}, 1.0f, "A");
  auto& b = Enemy({-1.0f, -1.0f}, 1.0f, "B");
  auto& c = Enemy({1.0f, 1.0f}, 1.0f, "C");
  Frames(2);
  ASSERT_EQ(area->enemyList.size(), 3u);
  // B and C are both the square root of 2 from the centre, A the square root of 5. The order in
  // which the area lists them is not fixed here, so the test looks up which of the tied two comes
  // first.
  Qor::QorEnemyAI* firstOfTie = nullptr;
  for (auto& h : area->enemyList)
    if (!firstOfTie && (h.Get() == &b || h.Get() == &c)) firstOfTie = h.Get();
  EXPECT_EQ(area->GetClosestEnemy(), &firstOfTie->gameObject()) << "b and c tie: the first listed";
  Qor::QorEnemyAI& other = firstOfTie == &b ? c : b;
  firstOfTie->gameObject().SetActive(false);
  EXPECT_EQ(area->GetClosestEnemy(), &other.gameObject()) << "a switched-off enemy is never the target";
  other.unit->Death();
  EXPECT_EQ(area->GetClosestEnemy(), &a.gameObject());
  area->enemyList.emplace_back(&other);  // listed while off, as a dead one can be
  // Both of the nearer enemies are off by now, so only A may stay listed.
  area->RemoveDeactivatedEnemies();
  EXPECT_EQ(area->enemyList.size(), 1u);
}

TEST_F(ShooterTest, ShotsLeavingTheAreaAreSwitchedOffAndCleanupEmptiesIt) {
  auto& shot = Shot(ship->gameObject(), {2.5f, 0.0f}, 0.0f);
  Frames(2);
  EXPECT_TRUE(shot.gameObject().activeSelf());
  // At 4 units a second the shot covers two more units, far past the edge at 3.2.
  Seconds(0.5f);
  EXPECT_FALSE(shot.gameObject().activeSelf());

  Enemy({1.0f, 0.0f});
  Frames(2);
  // An enemy that enters becomes a child of the area, which is how the test can count it here and
  // see it gone after the cleanup.
  ASSERT_EQ(area->transform().childCount(), 1);
  area->Cleanup();
  Frames(1);
  EXPECT_EQ(area->transform().childCount(), 0);
  EXPECT_TRUE(area->enemyList.empty());
  EXPECT_EQ(GameObject::Find("Left") != nullptr, true) << "the walls are not the area's";
}
