/*
 * Plays out fights, enemy moves, spawns and level ends in the shooter rig. Each test starts a game
 * with Play(), so the ship stands at (-1, 0) with 3 hit points, then adds enemies or shots and
 * runs frames. Hits and contacts change a unit's hit points, and its death reaches the
 * controller's score and level, the area's list and the spawners. Where code draws random numbers,
 * ScriptedRandom hands out the listed values in the order of the draws, so a changed order of
 * draws changes the results.
 */
#include "tests/minigames/shooter/ShooterFixture.h"

#include <cmath>

#include "engine/script/StateGraph.h"
#include "framework/services/TimerAction.h"
#include "minigames/shooter/QorCallAction.h"
#include "minigames/shooter/QorEnemySpawner.h"
#include "minigames/shooter/QorEndGame.h"
#include "tests/support/framework/ScriptedRandom.h"

using namespace Orv;
using namespace Orv::Engine;
using Orv::Testing::ScriptedRandom;
using Orv::Testing::ShooterTest;

TEST_F(ShooterTest, AShotKillsAOnePointEnemyForItsScoreAndOnePointMore) {
  Play();
  auto& enemy = Enemy({1.0f, 0.0f});
  auto& shot = Shot(ship->gameObject(), {0.0f, 0.0f}, 0.0f);
  // The gap between the two circles is 1 - 0.2 - 0.05 = 0.75 units, or 12 frames at 4 units a
  // second; 32 frames leave room.
  ASSERT_TRUE(Until([&] { return !enemy.gameObject().activeSelf(); }, 32));
  EXPECT_FALSE(shot.gameObject().activeSelf());
  EXPECT_EQ(controller->score, 11.0f) << "1 for the hit, 10 for the death";
  // The fixture gives the hit and all three explosion sizes the same "Effect" template, so one
  // name counts both.
  EXPECT_EQ(LiveCount("Effect"), 2) << "the explosion and the bullet hit";
  EXPECT_TRUE(area->enemyList.empty());
  enemy.unit->Death();
  EXPECT_EQ(controller->score, 11.0f) << "a second death counts for nothing";
}

// The shot starts at x 1.5 and flies left along y 0, through the bystander at x 1 and on to the
// ship. The shooter stands at y 1.5, out of its way.
TEST_F(ShooterTest, EnemyShotsHurtTheShipAndScoreAndNobodyHurtsItsOwnSide) {
  Play();
  auto& shooter = Enemy({2.5f, 1.5f}, 1.0f, "Shooter");
  auto& bystander = Enemy({1.0f, 0.0f}, 1.0f, "Bystander");
  auto& enemyShot = Shot(shooter.gameObject(), {1.5f, 0.0f}, 180.0f);
  ASSERT_TRUE(Until([&] { return !enemyShot.gameObject().activeSelf(); }, 64));
  EXPECT_TRUE(bystander.gameObject().activeSelf()) << "enemy shots pass other enemies";
  // A game starts the ship at 3 hit points, not at the 5 the fixture gives it, so one hit leaves
  // 2.
  EXPECT_EQ(shipUnit->hp, 2.0f);
  EXPECT_EQ(controller->score, 1.0f) << "the hit on the player scores too";

  auto& ownShot = Shot(ship->gameObject(), {-1.5f, 0.0f}, 0.0f);
  // Eight frames move the shot half a unit, from -1.5 to the middle of the ship, so the two really
  // overlap when the check is made.
  Frames(8);
  EXPECT_EQ(shipUnit->hp, 2.0f) << "the ship's own shot passes it";
  EXPECT_TRUE(ownShot.gameObject().activeSelf());
}

// The circles meet at a distance of 0.35, after about three frames, and still overlap at the end.
// The ship goes from 3 to 1, so a lasting contact costs one hit of 2 and not one a frame.
TEST_F(ShooterTest, TouchingAnEnemyHurtsOnlyTheShip) {
  Play();
  shipUnit->enemyHitDamage = 2.0f;
  auto& enemy = Enemy({-0.6f, 0.0f}, 3.0f);
  enemy.GetComponent<Rigidbody2D>()->velocity = {-1.0f, 0.0f};
  Frames(40);
  EXPECT_EQ(shipUnit->hp, 1.0f);
  EXPECT_EQ(enemy.unit->hp, 3.0f);
}

TEST_F(ShooterTest, AnInvulnerableUnitIgnoresDamageButStillEatsTheBulletAndScores) {
  Play();
  auto& enemy = Enemy({1.0f, 0.0f}, 5.0f);
  enemy.unit->canInvul = true;
  // Fires from half a unit to the left and waits until the bullet is switched off, so the hit has
  // been dealt with when the helper returns.
  auto hit = [&] {
    auto& shot = Shot(ship->gameObject(), {0.5f, 0.0f}, 0.0f);
    EXPECT_TRUE(Until([&] { return !shot.gameObject().activeSelf(); }, 32));
  };
  hit();
  EXPECT_EQ(enemy.unit->hp, 4.0f);
  EXPECT_TRUE(enemy.unit->isInvul);
  hit();
  EXPECT_EQ(enemy.unit->hp, 4.0f);
  // Both hits scored a point although only the first cost hit points.
  EXPECT_EQ(controller->score, 2.0f);
  // The protection has run out after two seconds, and the next hit counts again.
  Seconds(2.0f);
  EXPECT_FALSE(enemy.unit->isInvul);
  hit();
  EXPECT_EQ(enemy.unit->hp, 3.0f);
}

// Dead at no hit points, below none after an overkill, or by its death flag whatever its hit
// points; Init brings it back.
TEST_F(ShooterTest, AUnitIsDeadAtOrBelowNoHitPointsOrByItsFlag) {
  Play();
  auto& enemy = Enemy({1.0f, 0.0f}, 1.0f);
  struct Case {
    float hp;
    bool flag, dead;
  };
  for (const Case c : {Case{0.5f, false, false}, Case{0.0f, false, true}, Case{-4.0f, false, true}, Case{1.0f, true, true}}) {
    enemy.unit->hp = c.hp;
    enemy.unit->deathed = c.flag;
    EXPECT_EQ(enemy.unit->IsDead(), c.dead) << "hp " << c.hp << ", flag " << c.flag;
  }
  // The last case left hp at 1 and the flag raised, so it is the flag that Init has to clear here.
  enemy.unit->Init();
  EXPECT_FALSE(enemy.unit->IsDead());
  // Damage is not cut off at zero: 1 - 5 = -4. Code that asks for a death must therefore test for
  // zero or less, not for equality with zero.
  enemy.unit->Damage(5.0f);
  EXPECT_EQ(enemy.unit->hp, -4.0f) << "an overkill goes below zero";
  EXPECT_TRUE(enemy.unit->IsDead());
}

// A unit above its maxhp (the ship starts every game at 3 whatever maxhp is) heals no further.
TEST_F(ShooterTest, HealingStopsAtMaxHpAndAboveIt) {
  Play();
  auto& enemy = Enemy({1.0f, 0.0f}, 2.0f);
  enemy.unit->hp = 1.0f;
  // Heal adds one point and reports whether it did, so the first call reaches maxhp at 2 and the
  // second returns false.
  EXPECT_TRUE(enemy.unit->Heal());
  EXPECT_EQ(enemy.unit->hp, 2.0f);
  EXPECT_FALSE(enemy.unit->Heal());
  enemy.unit->hp = 3.0f;
  EXPECT_FALSE(enemy.unit->Heal());
  // The refused heal does not pull the surplus point down to maxhp either.
  EXPECT_EQ(enemy.unit->hp, 3.0f);
}

TEST_F(ShooterTest, MovesWaitForTheGameAreaButShotsDoNot) {
  Play();
  // The area ends at x 3.2, so an enemy of radius 0.2 at x 5 is wholly outside.
  auto& enemy = Enemy({5.0f, 0.0f}, 1.0f);
  Frames(2);
  enemy.MoveLeft();
  enemy.ParkOnTheRight();
  EXPECT_EQ(enemy.GetComponent<Rigidbody2D>()->velocity, Vector2(0.0f));
  // The same enemy may fire from out there, as shooting does not ask whether it is in the area.
  enemy.ShootSmall();
  auto* shot = pooler->smallBulletPooler.pooledObjects.back()->GetComponent<Qor::QorStraightBullet>();
  EXPECT_EQ(shot->speed, 1.5f);
  EXPECT_NEAR(shot->angle, 180.0f, 1e-3f) << "aimed at the ship straight left";
  EXPECT_EQ(shot->transform().position().z, -5.0f);
  EXPECT_EQ(shot->owner.Get(), &enemy.gameObject());
  EXPECT_EQ(shot->damage, 1.0f);

  // Inside, parking stops at x 1 or less.
  enemy.transform().SetPosition({2.0f, 0.0f, 0.0f});
  enemy.unit->speed = 2.0f;
  Frames(2);
  ASSERT_TRUE(enemy.IsInGameArea());
  // ParkOnTheRight is called before every frame because it both drives and stops the enemy. At 2 /
  // 64 = 0.03125 units a frame the way from 2 to 1 takes 32 frames, and the last step can
  // overshoot by no more than that, hence the lower bound of 0.9.
  for (int i = 0; i < 64; ++i) {
    enemy.ParkOnTheRight();
    Frames(1);
  }
  EXPECT_LE(enemy.transform().position().x, 1.0f);
  EXPECT_GT(enemy.transform().position().x, 0.9f);
  EXPECT_EQ(enemy.GetComponent<Rigidbody2D>()->velocity, Vector2(0.0f));
}

TEST_F(ShooterTest, TheYoyoGoesUpToPointSevenAndDownToMinusPointSix) {
  Play();
  auto& enemy = Enemy({2.0f, 0.0f}, 1.0f);
  enemy.unit->speed = 2.0f;
  Frames(2);
  float top = 0.0f, bottom = 0.0f;
  // 200 frames at 2 units a second are 6.25 units of travel. Going up to 0.7 and down to -0.6
  // takes 2, so both turns are passed more than once.
  for (int i = 0; i < 200; ++i) {
    enemy.Yoyo();
    Frames(1);
    top = std::max(top, enemy.transform().position().y);
    bottom = std::min(bottom, enemy.transform().position().y);
  }
  // A turn keeps the old velocity for that call, so the bounds are passed by a step at most.
  EXPECT_NEAR(top, 0.7f, 0.08f);
  EXPECT_NEAR(bottom, -0.6f, 0.08f);

  // Starts above the upper bound with the flag still up. No frame runs between the two calls, so
  // the height stays the same and only the flag makes them differ.
  enemy.transform().SetPosition({2.0f, 0.75f, 0.0f});
  enemy.dirUp = true;
  enemy.GetComponent<Rigidbody2D>()->velocity = {0.0f, 2.0f};
  enemy.Yoyo();
  EXPECT_FALSE(enemy.dirUp);
  EXPECT_EQ(enemy.GetComponent<Rigidbody2D>()->velocity, Vector2(0.0f, 2.0f)) << "only the flag turns";
  enemy.Yoyo();
  EXPECT_EQ(enemy.GetComponent<Rigidbody2D>()->velocity, Vector2(0.0f, -2.0f));
}

TEST_F(ShooterTest, EnemyVolleysAimAroundTheShip) {
  Play();
  auto& enemy = Enemy({2.0f, 0.0f}, 1.0f);
  // Collects the angles of the live pooled shots and switches them off, so that the next volley is
  // counted alone.
  auto angles = [&] {
    std::vector<float> out;
    for (auto& h : pooler->smallBulletPooler.pooledObjects)
      if (h->activeSelf()) {
        out.push_back(h->GetComponent<Qor::QorStraightBullet>()->angle);
        h->SetActive(false);
      }
    return out;
  };
  // The ship is 3 units to the left of the enemy. Each shot of a volley aims at the ship's
  // position moved up or down by yOff, so an offset of 0 gives 180 degrees.
  auto aim = [](float yOff) { return std::atan2(yOff, -3.0f) * Math::Rad2Deg; };
  enemy.ShootTripleSmall();
  std::vector<float> triple = angles();
  ASSERT_EQ(triple.size(), 3u);
  EXPECT_FLOAT_EQ(triple[0], aim(0.0f));
  EXPECT_FLOAT_EQ(triple[1], aim(-0.4f));
  EXPECT_FLOAT_EQ(triple[2], aim(0.4f));

  // Four shots take a drawn offset each and the fifth aims straight at the ship. The last draw is
  // 0, which is why aim(0) is expected twice.
  ScriptedRandom random({0.7, -0.7, 0.1, 0.0});
  enemy.ShootEnBoss01();
  std::vector<float> boss = angles();
  ASSERT_EQ(boss.size(), 5u);
  std::vector<float> want{aim(0.0f), aim(0.7f), aim(-0.7f), aim(0.1f), aim(0.0f)};
  // Shots switched off after the first volley may be used again, so the order in the pool need not
  // be the order of firing; sorting compares the volleys as sets.
  std::sort(boss.begin(), boss.end());
  std::sort(want.begin(), want.end());
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(boss[i], want[i]);
}

TEST_F(ShooterTest, MoveRandomLeftHeadsForTheLeftEdgeAndTowardsThePlayerForTheShip) {
  Play();
  auto& enemy = Enemy({2.0f, 0.0f}, 1.0f);
  enemy.unit->speed = 3.0f;
  Frames(2);
  // The draw is the height of the target on the left edge at x -4. From (2, 0) to (-4, 1) the
  // offset is (-6, 1) with length sqrt(37), and the velocity is that direction times the speed of
  // 3.
  ScriptedRandom random({1.0});
  enemy.MoveRandomLeft();
  Vector2 v = enemy.GetComponent<Rigidbody2D>()->velocity;
  EXPECT_NEAR(v.x, -3.0f * 6.0f / std::sqrt(37.0f), 1e-4f);
  EXPECT_NEAR(v.y, 3.0f * 1.0f / std::sqrt(37.0f), 1e-4f);
  enemy.MoveLeftTowardsPlayer();
  v = enemy.GetComponent<Rigidbody2D>()->velocity;
  // The ship lies straight to the left at the same height, so the whole speed goes into x.
  EXPECT_NEAR(v.x, -3.0f, 1e-4f);
  EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}

TEST_F(ShooterTest, AFinalBossEndsTheLevelAndACarrierLeavesAPickup) {
  Play();
  auto& carrier = Enemy({1.5f, 0.5f}, 1.0f);
  carrier.isPowerupSpawner = true;
  auto& boss = Enemy({2.0f, 0.0f}, 1.0f);
  boss.isFinalBoss = true;
  Frames(2);
  // A new pick-up draws its type, then its x and y directions, so three values must be ready
  // before the carrier dies.
  ScriptedRandom random({0, 0, 0});
  carrier.unit->Damage(1.0f);
  auto* pickup = world.FindObjectOfType<Qor::QorPowerup>();
  ASSERT_NE(pickup, nullptr);
  // No frame has run since the death, so the pick-up has not begun to drift from the carrier's
  // place.
  EXPECT_EQ(Vector2(pickup->transform().position()), Vector2(1.5f, 0.5f));
  EXPECT_FALSE(controller->changingLevel);
  boss.unit->Damage(1.0f);
  EXPECT_TRUE(controller->changingLevel);
  EXPECT_EQ(controller->level, 2);
}

TEST_F(ShooterTest, SpawnersPlaceTheirEnemiesAroundThemselves) {
  Play();
  // The template has only a name and the enemy tag, which is enough to find the spawned objects
  // and read their places.
  world.RegisterPrefab("TestSpawned", [](GameObject& go) {
    go.SetName("Spawned");
    go.SetTag(Common::Tags::enemy);
  });
  auto& spawnerObject = GameObject::Create("Spawner");
  spawnerObject.transform().SetPosition({1.0f, 0.5f, 3.0f});
  auto& spawner = spawnerObject.AddComponent<Qor::QorEnemySpawner>();
  spawner.spawns = {"TestSpawned", "TestSpawned"};
  spawner.posOffset = 0.5f;
  spawner.randomRotation = true;
  // Each spawn draws three values: a direction in degrees, how far out to go, and its own
  // rotation. The first goes straight up by the whole 0.5, from (1, 0.5) to (1, 1); the second
  // goes right by half of it, to x 1.25.
  ScriptedRandom random({90.0, 1.0, 30, 0.0, 0.25, 359});
  spawnerObject.SendMessage("Spawn");
  std::vector<GameObject*> made = GameObject::FindGameObjectsWithTag(Common::Tags::enemy);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NEAR(made[0]->transform().position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(made[0]->transform().position().y, 1.0f, 1e-5f) << "a quarter turn, the whole offset";
  EXPECT_EQ(made[0]->transform().position().z, 0.0f);
  // Compares the right vector with the cosine and sine instead of comparing angles, so 359 degrees
  // and -1 degree count as the same turn.
  auto turned = [](GameObject* go, float degrees) {
    Vector3 right = go->transform().right();
    return std::fabs(right.x - std::cos(degrees * Math::Deg2Rad)) < 1e-5f &&
           std::fabs(right.y - std::sin(degrees * Math::Deg2Rad)) < 1e-5f;
  };
  EXPECT_TRUE(turned(made[0], 30.0f));
  EXPECT_NEAR(made[1]->transform().position().x, 1.25f, 1e-5f) << "no turn, half the offset";
  EXPECT_TRUE(turned(made[1], 359.0f));

  auto& mother = Enemy({2.0f, 0.0f}, 1.0f, "Mother");
  auto& deathSpawner = mother.gameObject().AddComponent<Qor::QorEnemyDeathSpawner>();
  deathSpawner.spawns = {"TestSpawned"};
  // The earlier six values are used up; the child needs two more, and no third because this
  // spawner has not been given randomRotation.
  random.Push(0.0);
  random.Push(0.0);
  mother.unit->Damage(1.0f);
  // Two from the first spawner and one child make 3, so the dead mother, tagged as an enemy too,
  // is no longer found.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag(Common::Tags::enemy).size(), 3u) << "its child took its place";
}

// A wave as the levels write it: wait for the area, then fly left and fire every half second.
TEST_F(ShooterTest, AnEnemysStateGraphDrivesItOnceItIsInTheArea) {
  Play();
  // Wait holds until the flag is set and then finishes. AGAIN leads from Attack back into Attack,
  // and entering the state anew fires a shot and restarts the timer, while MoveLeft is repeated
  // each frame in between.
  auto graph = StateGraphBuilder("Wave")
                   .Variable("inGameArea", false)
                   .State("Wait")
                   .Action<Qor::QorWaitFlagAction>([](Qor::QorWaitFlagAction& a) { a.flag = Engine::BoolVar::Named("inGameArea"); })
                   .On("FINISHED", "Attack")
                   .State("Attack")
                   .Action<Qor::QorCallAction>([](Qor::QorCallAction& a) {
                     a.call = "MoveLeft";
                     a.everyFrame = true;
                   })
                   .Action<Qor::QorCallAction>([](Qor::QorCallAction& a) { a.call = "ShootSmall"; })
                   .Action<Common::TimerAction>([](Common::TimerAction& a) {
                     a.endTime = 0.5f;
                     a.timerEndEvent = "AGAIN";
                   })
                   .On("AGAIN", "Attack")
                   .Build();
  auto& enemy = Enemy({4.0f, 0.0f}, 5.0f);
  enemy.unit->speed = 0.5f;
  auto& runner = enemy.gameObject().AddComponent<StateGraph>();
  runner.SetGraph(graph);
  // The enemy needs the runner to pass on its entry: the flag the Wait state reads is set in this
  // graph when the area takes the enemy in.
  enemy.graph = &runner;
  // Carried in from the right as a level would.
  auto& scroller = GameObject::Create("Scroller");
  enemy.transform().SetParent(&scroller.transform(), true);
  Frames(10);
  EXPECT_EQ(runner.ActiveStateName(), "Wait");
  // Moving the parent carries the enemy from x 4 to 3, across the edge of the area.
  scroller.transform().SetPosition({-1.0f, 0.0f, 0.0f});
  Frames(2);
  EXPECT_EQ(enemy.transform().parent(), &area->transform());
  EXPECT_TRUE(runner.GetBool("inGameArea"));
  EXPECT_EQ(runner.ActiveStateName(), "Attack");
  Seconds(1.0f);
  EXPECT_NEAR(enemy.transform().position().x, 3.0f - 0.5f, 0.05f);
  // Shots at 0, 0.5 and 1 second are all still flying: at 1.5 units a second the first has covered
  // only 1.5 of the nearly 4 units to the ship.
  int shots = 0;
  for (auto& h : pooler->smallBulletPooler.pooledObjects) shots += h->activeSelf() ? 1 : 0;
  EXPECT_EQ(shots, 3) << "at once, and after each half second";
}

TEST_F(ShooterTest, TheLevelEndHookFinishesTheLevelWhenTheAreaReachesIt) {
  Play();
  auto& hook = GameObject::Create("End");
  hook.transform().SetPosition({6.0f, 0.0f, 0.0f});
  hook.AddComponent<Rigidbody2D>();
  auto& box = hook.AddComponent<BoxCollider2D>();
  box.isTrigger = true;
  hook.AddComponent<Qor::QorEndGame>();
  Frames(2);
  EXPECT_FALSE(controller->changingLevel);
  // Placed across the area's right edge at 3.2, the hook touches the area; from x 6 it did not.
  hook.transform().SetPosition({3.0f, 0.0f, 0.0f});
  Frames(2);
  EXPECT_TRUE(controller->changingLevel);
  EXPECT_EQ(controller->level, 2);
}
