#include "tests/minigames/shooter/ShooterFixture.h"

#include "tests/support/framework/ScriptedRandom.h"

using namespace Orv;
using namespace Orv::Engine;
using Orv::Testing::ScriptedRandom;
using Orv::Testing::ShooterTest;
using T = Qor::QorPowerupType;

namespace {
// Draws of a pick-up's start: its type (an index into the open types), then its direction, x and
// y each an index into {-1, 1}.
Qor::QorPowerup& Pickup(ShooterTest& t, Vector2 at) {
  auto* go = t.world.Instantiate("TestPickup", Vector3{at.x, at.y, 0.0f});
  return *go->GetComponent<Qor::QorPowerup>();
}
}  // namespace

TEST_F(ShooterTest, APickupBouncesDiagonallyOffTheWalls) {
  Play();
  ScriptedRandom random({3, 1, 0});
  auto& pickup = Pickup(*this, {0.0f, 0.0f});
  Frames(2);
  EXPECT_EQ(pickup.powerupType, T::option) << "the fourth open type";
  EXPECT_EQ(pickup.GetComponent<SpriteRenderer>()->sprite, "option.png");
  EXPECT_EQ(pickup.dir, Vector2(1.0f, -1.0f));
  EXPECT_EQ(pickup.GetComponent<Rigidbody2D>()->velocity, Vector2(2.0f, -2.0f));
  ASSERT_TRUE(Until([&] { return pickup.dir.y == 1.0f; }, 128)) << "off the bottom wall";
  EXPECT_NEAR(pickup.transform().position().y, -1.8f + 0.15f, 0.1f);
  ASSERT_TRUE(Until([&] { return pickup.dir.x == -1.0f; }, 128)) << "off the right wall";
  EXPECT_NEAR(pickup.transform().position().x, 3.2f - 0.15f, 0.1f);
}

TEST_F(ShooterTest, TheShipTakesAPickupOrSendsARefusedOneAway) {
  Play();
  {
    ScriptedRandom random({0, 0, 0});
    auto& twinPickup = Pickup(*this, {-0.6f, 0.4f});
    ASSERT_TRUE(Until([&] { return !twinPickup.gameObject().activeSelf(); }, 64)) << "taken on touch";
  }
  EXPECT_EQ(twin->level, 1);
  EXPECT_EQ(ship->powerups[0], T::twin);

  shipUnit->hp = shipUnit->maxhp;
  ScriptedRandom random({4, 0, 0});
  auto& life = Pickup(*this, {-0.6f, 0.4f});
  Frames(1);
  ASSERT_EQ(life.dir, Vector2(-1.0f, -1.0f));
  ASSERT_TRUE(Until([&] { return life.dir.x == 1.0f; }, 64)) << "a full ship refuses a life";
  EXPECT_EQ(life.powerupType, T::life);
  Seconds(0.5f);
  EXPECT_TRUE(life.gameObject().activeSelf()) << "not consumed: it bounces on";
  EXPECT_GT(life.transform().position().x, -0.5f);
  EXPECT_EQ(shipUnit->hp, 5.0f);
}

TEST_F(ShooterTest, APlayerShotChangesAPickupAndPassesThroughItForAMoment) {
  Play();
  ScriptedRandom random({0, 0, 0});
  auto& pickup = Pickup(*this, {1.0f, 0.0f});
  Frames(1);
  pickup.dir = {0.0f, 0.0f};
  random.Push(1);  // the new roll: the second type open
  auto& first = Shot(ship->gameObject(), {0.5f, 0.0f}, 0.0f);
  ASSERT_TRUE(Until([&] { return !first.gameObject().activeSelf(); }, 32));
  EXPECT_EQ(pickup.powerupType, T::homing) << "twin, the current type, is not open";
  EXPECT_EQ(pickup.dir, Vector2(1.0f, 0.0f)) << "sent right";
  EXPECT_TRUE(pickup.isInvul);

  pickup.dir = {0.0f, 0.0f};
  auto& second = Shot(ship->gameObject(), {0.8f, 0.0f}, 0.0f);
  Frames(16);
  EXPECT_TRUE(second.gameObject().activeSelf()) << "it passed through";
  EXPECT_GT(second.transform().position().x, 1.3f);
  EXPECT_EQ(pickup.powerupType, T::homing);
  Seconds(0.2f);
  EXPECT_FALSE(pickup.isInvul);

  auto& enemyShot = Shot(Enemy({3.0f, 1.5f}, 1.0f).gameObject(), {0.8f, 0.0f}, 0.0f);
  Frames(12);
  EXPECT_TRUE(enemyShot.gameObject().activeSelf()) << "enemy shots leave pick-ups alone";
}

// A shot rolls a bomb pick-up again from the types the ship can still use: with none open it keeps
// the bomb without a draw (the scripted value stays unread, where a draw among every type, bound
// to fail, would have taken it); with one open it takes that one.
TEST_F(ShooterTest, ARollDrawsFromTheOpenTypesAndKeepsTheTypeWithNoneOpen) {
  Play();
  twin->level = split->level = homing->level = 2;
  ship->optionLevel = 2;
  shipUnit->hp = 5.0f;
  {
    ScriptedRandom start({5, 0, 0});
    Pickup(*this, {1.0f, 0.0f});
    Frames(1);
  }
  auto& pickup = *world.FindObjectOfType<Qor::QorPowerup>();
  ASSERT_EQ(pickup.powerupType, T::bomb);
  auto shoot = [&] {
    pickup.dir = {0.0f, 0.0f};
    auto& shot = Shot(ship->gameObject(), {0.5f, 0.0f}, 0.0f);
    ASSERT_TRUE(Until([&] { return !shot.gameObject().activeSelf(); }, 32));
    EXPECT_TRUE(pickup.isInvul) << "the shot hit it";
    EXPECT_EQ(pickup.dir.x, 1.0f);
  };
  {
    ScriptedRandom roll({0});
    shoot();
    EXPECT_EQ(pickup.powerupType, T::bomb);
    EXPECT_EQ(roll.Remaining(), 1u);
  }
  Seconds(0.25f);
  ASSERT_FALSE(pickup.isInvul);
  split->level = 1;
  ScriptedRandom roll({0});
  shoot();
  EXPECT_EQ(pickup.powerupType, T::split);
}
