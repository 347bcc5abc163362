/*
 * Checks the shooter's rule functions on plain values, without a world, frames or components. Each
 * test hands in numbers, tags or a small ship struct and compares what comes back. Upgrade changes
 * the ShipLoadout it is given, so the order of its calls matters: the ring slots, gun levels and
 * hit points left by one call are the start of the next. The roll functions take a ShipView, which
 * the test builds by hand.
 */
#include <gtest/gtest.h>

#include "minigames/shooter/QorRules.h"

using namespace Orv::Qor;
using namespace Orv::Qor::QorRules;
using T = QorPowerupType;

// The threshold itself still counts as rest: 0.1 gives 0, while 0.11 comes back as 0.11, not
// scaled down or shifted by the threshold.
TEST(QorRules, TheDeadZoneSwallowsAxisValuesUpToATenth) {
  struct Case {
    float in, out;
  };
  for (Case c : {Case{0.1f, 0.0f}, Case{-0.1f, 0.0f}, Case{0.0f, 0.0f}, Case{0.11f, 0.11f}, Case{-0.11f, -0.11f},
                 Case{1.0f, 1.0f}})
    EXPECT_EQ(CleanMove(c.in, 0.1f), c.out) << c.in;
}

TEST(QorRules, TheShownScoreCountsUpAtFiveHundredASecondAndNeverPassesTheScore) {
  float shown = 0.0f;
  int frames = 0;
  // A step is 500 / 64 = 7.8125, which a float holds exactly, so 128 steps land on 1000 without
  // rounding error. The limit of 1000 frames ends the loop if the count ever stalls.
  while (shown < 1000.0f && frames < 1000) {
    shown = CountUp(shown, 1000.0f, 1.0f / 64.0f);
    ++frames;
  }
  EXPECT_EQ(frames, 128) << "two seconds";
  // 995 + 7.8125 would be 1002.8125, so the last step is cut to the score.
  EXPECT_EQ(CountUp(995.0f, 1000.0f, 1.0f / 64.0f), 1000.0f);
  EXPECT_EQ(CountUp(500.0f, 200.0f, 1.0f), 500.0f) << "it never falls";
  EXPECT_EQ(ScoreText(0.0f), "SCORE 0");
  EXPECT_EQ(ScoreText(7.8125f), "SCORE 7");
  // The text drops the fraction and stops at the largest signed 64-bit integer, which 1e30 is far
  // beyond.
  EXPECT_EQ(ScoreText(1e30f), "SCORE 9223372036854775807");
}

TEST(QorRules, LevelScenesAreOnlyTheThreePlayableLevels) {
  EXPECT_EQ(LevelSceneName(0), "");
  EXPECT_EQ(LevelSceneName(1), "QorLevel1");
  EXPECT_EQ(LevelSceneName(3), "QorLevel3");
  EXPECT_EQ(LevelSceneName(4), "");
  EXPECT_EQ(LevelSceneName(-1), "");
}

// The first tag is the unit that was hit, the second the owner of the bullet. An ally's bullets
// count as the player's, yet an ally is not hurt by an enemy's, and a unit without a side tag
// takes no harm.
TEST(QorRules, OnlyTheOtherSidesBulletsHurt) {
  struct Case {
    const char *unit, *owner;
    bool hurts;
  };
  for (Case c : {Case{"Enemy", "Player", true}, Case{"Enemy", "Ally", true}, Case{"Enemy", "Enemy", false},
                 Case{"Player", "Enemy", true}, Case{"Player", "Player", false}, Case{"Player", "Ally", false},
                 Case{"Ally", "Enemy", false}, Case{"Untagged", "Player", false}})
    EXPECT_EQ(BulletHurts(c.unit, c.owner), c.hurts) << c.unit << " by " << c.owner;
}

// The ring has four slots and powerupIndex names the one to be written next. Four pick-ups fill
// slots 0 to 3 and bring the index back to 0, so the fifth overwrites the oldest.
TEST(QorRules, GunAndOptionPickupsFillTheRingAndTheOldestSlotGivesALevelBack) {
  ShipLoadout ship;
  for (T t : {T::twin, T::twin, T::split, T::split}) EXPECT_EQ(Upgrade(ship, t), UpgradeResult::TakenIntoRing);
  EXPECT_EQ(ship.twin, 2);
  EXPECT_EQ(ship.split, 2);
  EXPECT_EQ(ship.powerupIndex, 0);

  EXPECT_EQ(Upgrade(ship, T::homing), UpgradeResult::TakenIntoRing);
  EXPECT_EQ(ship.homing, 1);
  EXPECT_EQ(ship.twin, 1) << "the oldest slot held a twin";
  EXPECT_EQ(ship.ring, (std::array<T, 4>{T::homing, T::twin, T::split, T::split}));
  EXPECT_EQ(ship.powerupIndex, 1) << "the next slot to go holds the second twin";

  // A twin into the slot that holds a twin: up and down once each, and the slot moves on.
  EXPECT_EQ(Upgrade(ship, T::twin), UpgradeResult::TakenIntoRing);
  // One level up for the pick-up and one down for the twin that leaves slot 1 give 1 - 1 + 1 = 1.
  EXPECT_EQ(ship.twin, 1);
  EXPECT_EQ(ship.powerupIndex, 2);

  EXPECT_EQ(Upgrade(ship, T::split), UpgradeResult::Refused) << "split is at level 2";
  EXPECT_EQ(Upgrade(ship, T::none), UpgradeResult::Refused);
  // A refused pick-up must leave the ring alone: slot 2, next to be written, still holds its
  // split.
  EXPECT_EQ(ship.ring[2], T::split);

  ShipLoadout options;
  EXPECT_EQ(Upgrade(options, T::option), UpgradeResult::TakenIntoRing);
  EXPECT_EQ(Upgrade(options, T::option), UpgradeResult::TakenIntoRing);
  EXPECT_EQ(Upgrade(options, T::option), UpgradeResult::Refused);
  EXPECT_EQ(options.option, 2);
  // Two options filled slots 0 and 1. Setting the index back makes the next pick-up overwrite an
  // option at once, without filling slots 2 and 3 first.
  options.powerupIndex = 0;
  EXPECT_EQ(Upgrade(options, T::twin), UpgradeResult::TakenIntoRing);
  EXPECT_EQ(options.option, 1) << "the option slot gave its level back";
}

// Two lives take the ship from 3 to 4 to 5 hit points, and the third is refused because hp has
// reached maxhp.
TEST(QorRules, LivesStopAtMaxHpAndBombsAlwaysCount) {
  ShipLoadout ship;
  ship.hp = 3.0f;
  ship.maxhp = 5.0f;
  EXPECT_EQ(Upgrade(ship, T::life), UpgradeResult::Taken);
  EXPECT_EQ(Upgrade(ship, T::life), UpgradeResult::Taken);
  EXPECT_EQ(ship.hp, 5.0f);
  EXPECT_EQ(Upgrade(ship, T::life), UpgradeResult::Refused);
  // Every game starts at 3 hit points: a ship whose maxhp is lower is already full.
  ShipLoadout small;
  small.hp = 3.0f;
  small.maxhp = 1.0f;
  // Refusal also means no clamping: hp stays at 3 although maxhp is 1.
  EXPECT_EQ(Upgrade(small, T::life), UpgradeResult::Refused);
  EXPECT_EQ(small.hp, 3.0f);

  EXPECT_EQ(Upgrade(ship, T::bomb), UpgradeResult::Taken);
  EXPECT_EQ(ship.bombs, 1);
  EXPECT_EQ(ship.ring, (std::array<T, 4>{}));
  EXPECT_EQ(ship.powerupIndex, 0) << "lives and bombs take no slot";
}

TEST(QorRules, ARollOffersWhatTheShipCanStillUse) {
  ShipView none;
  EXPECT_EQ(ValidPowerups(T::none, none).size(), 6u) << "before the ship is known anything goes";
  EXPECT_EQ(ValidPowerups(T::twin, none).size(), 5u) << "never the current type";

  // A known ship with only split below level 2. Twin, homing and option are full and 5 hit points
  // rule out a life, which leaves split and bomb.
  ShipView ship{true, 2, 1, 2, 2, 5.0f};
  EXPECT_EQ(ValidPowerups(T::none, ship), (std::vector<T>{T::split, T::bomb}));
  EXPECT_TRUE(PowerupInvalid(T::life, T::none, ship)) << "5 hit points";
  // Anything below 5 hit points opens the life again, even by a tenth.
  ship.hp = 4.9f;
  EXPECT_FALSE(PowerupInvalid(T::life, T::none, ship));

  // A bomb stays open to a maxed ship, so the list is empty only because the bomb is also the
  // current type.
  ShipView maxed{true, 2, 2, 2, 2, 5.0f};
  EXPECT_TRUE(ValidPowerups(T::bomb, maxed).empty()) << "nothing left: the roll keeps the bomb";
}

TEST(QorRules, GunCooldownsHalveAtLevelTwoForTwinAndHoming) {
  struct Case {
    GunKind kind;
    int level;
    float cooldown;
  };
  // Halving a float is exact, so 0.15f / 2 equals 0.075f and EXPECT_EQ can compare without a
  // tolerance.
  for (Case c : {Case{GunKind::twin, 0, 0.15f}, Case{GunKind::twin, 1, 0.15f}, Case{GunKind::twin, 2, 0.075f},
                 Case{GunKind::split, 2, 0.15f}, Case{GunKind::homing, 1, 0.15f}, Case{GunKind::homing, 2, 0.075f}})
    EXPECT_EQ(GunCooldown(c.kind, c.level, 0.15f), c.cooldown) << static_cast<int>(c.kind) << " at " << c.level;
}

TEST(QorRules, TheYoyoTurnsAtItsBoundsWithoutSettingAVelocityThere) {
  YoyoStep up = Yoyo(0.0f, true, 2.0f);
  EXPECT_TRUE(up.setVelocity);
  EXPECT_EQ(up.velocity, Orv::Engine::Vector2(0.0f, 2.0f));
  YoyoStep top = Yoyo(0.7f, true, 2.0f);
  EXPECT_FALSE(top.setVelocity);
  EXPECT_FALSE(top.dirUp);
  // The flipped flag from the call before goes in at the same height: the turn takes one call and
  // the new velocity comes with the next.
  YoyoStep down = Yoyo(0.7f, top.dirUp, 2.0f);
  EXPECT_EQ(down.velocity, Orv::Engine::Vector2(0.0f, -2.0f));
  YoyoStep bottom = Yoyo(-0.6f, false, 2.0f);
  EXPECT_FALSE(bottom.setVelocity);
  EXPECT_TRUE(bottom.dirUp);
}

TEST(QorRules, AimAndTowards) {
  EXPECT_FLOAT_EQ(AimAngle({0, 0}, {-1, 0}), 180.0f);
  EXPECT_FLOAT_EQ(AimAngle({0, 0}, {0, 2}), 90.0f);
  // The offset (-4, 3) has length 5, so at speed 5 the velocity equals the offset.
  Orv::Engine::Vector2 v = Towards({0, 0}, {-4, 3}, 5.0f);
  EXPECT_NEAR(v.x, -4.0f, 1e-5f);
  EXPECT_NEAR(v.y, 3.0f, 1e-5f);
  // With no distance there is no direction to normalise, and the result is zero.
  EXPECT_EQ(Towards({1, 1}, {1, 1}, 5.0f), Orv::Engine::Vector2(0.0f));
}
