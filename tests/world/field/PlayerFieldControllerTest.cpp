/*
 * Runs heroes through the field with scripted keys and sticks and checks the outcome after a
 * counted number of 1/64 s frames. Input becomes a camera-relative direction and a blended speed
 * in the leader's controlled state; the leader's path is stored as a trail, and followers take
 * their destinations from it. Touching an enemy's body asks the level root for a battle, which the
 * tests read from its recorded list. Tests that place heroes themselves activate the level before
 * running frames, since activation moves the party to its starting places.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/world/field/FieldMoveFixture.h"
#include "world/field/PlayerWeapon.h"

namespace Orv::Testing {
namespace {

using Engine::KeyCode;
using Engine::Vector3;
using Rpg::PlayerFieldController;
using A = Common::OrvInputAction;

// Zero is north (+z) and 90 is east (+x). Due south can come out as 180 or -180, so a test for it
// compares the absolute value.
float Yaw(const Engine::Transform& t) {
  const Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * Engine::Math::Rad2Deg;
}

class HeroFieldTest : public FieldMoveFixture {
 public:
  Rpg::PlayerFieldControllerControlledState& Walk(PlayerFieldController& hero) { return *hero.controlledState; }
  Rpg::RoamTactic standStill = StandStill();
};

TEST_F(HeroFieldTest, TheLeaderRunsWhereTheKeysPointRelativeToTheCameraAndCountsItsSteps) {
  auto& leader = Leader();
  ASSERT_TRUE(leader.stateMachine.IsCurrentAction("PlayerFieldControllerControlledState"));
  Hold(KeyCode::D);
  Frames(128);
  const Vector3 at = leader.transform().position();
  EXPECT_NEAR(Walk(leader).moveSpeed, 6.0f, 1e-3f);  // runSpeed x mod, blended in at 10 per second
  // 128 frames are 2 s, or 12 units at full speed. Blending in from rest costs about half a unit,
  // so the bound of 9 leaves room without accepting a leader that runs much too slowly.
  EXPECT_GT(at.x, 9.0f);
  EXPECT_NEAR(at.z, 0.0f, 1e-4f);
  EXPECT_NEAR(at.y, 1.0f, 1e-3f);  // gravity keeps it on the floor
  EXPECT_NEAR(Yaw(leader.transform()), 90.0f, 1e-3f);
  EXPECT_NEAR(party->partyStats.stepsTaken, at.x, 0.05);

  // The camera now looks east: "up" runs east and "right" runs south.
  Release(KeyCode::D);
  LookCamera({1.0f, -1.0f, 0.0f});
  struct Case {
    KeyCode key;
    Vector3 direction;
  };
  for (const Case& c : {Case{KeyCode::W, {1, 0, 0}}, Case{KeyCode::D, {0, 0, -1}}, Case{KeyCode::A, {0, 0, 1}}}) {
    Hold(c.key);
    // One second lets both the turn and the speed settle on the new key, so the single frame
    // measured next is a full step of 6/64 = 0.09375 along one axis.
    Frames(64);
    const Vector3 from = leader.transform().position();
    Frames(1);
    const Vector3 step = leader.transform().position() - from;
    EXPECT_NEAR(step.x, c.direction.x * 6.0f / 64.0f, 2e-3f);
    EXPECT_NEAR(step.z, c.direction.z * 6.0f / 64.0f, 2e-3f);
    Release(c.key);
  }
}

TEST_F(HeroFieldTest, InputInsideTheDeadZoneMovesNothingAndFullDiagonalsRunNoFaster) {
  auto& leader = Leader();
  struct Case {
    float h, v, speed;
  };
  // The dead zone looks at the length of both axes together. 0.15 on each axis is below 0.2 by
  // itself, but the length is sqrt(0.045), about 0.212, so the leader moves at about 1.27. A full
  // diagonal has length 1.414 and is capped at 1, giving 6 and not 8.5.
  for (const Case& c : {Case{0.19f, 0.0f, 0.0f}, Case{0.2f, 0.0f, 1.2f}, Case{0.15f, 0.15f, 6.0f * std::sqrt(0.045f)}, Case{1.0f, 1.0f, 6.0f}}) {
    SCOPED_TRACE(testing::Message() << "h " << c.h << " v " << c.v);
    // Each case starts from rest; otherwise the speed blended in by the case before would carry
    // over into this one.
    Walk(leader).moveSpeed = Walk(leader).lastMoveSpeed = 0.0f;
    Stick(A::HORIZONTAL, c.h);
    Stick(A::VERTICAL, c.v);
    Frames(192);
    const Vector3 from = leader.transform().position();
    Frames(1);
    const Vector3 step = leader.transform().position() - from;
    EXPECT_NEAR(Walk(leader).moveSpeed, c.speed, 1e-3f);
    EXPECT_NEAR(std::hypot(step.x, step.z), c.speed / 64.0f, 1e-4f);
  }
}

TEST_F(HeroFieldTest, LettingGoTheSpeedDecaysAndStopsAtOneTenthFacingTheLastWay) {
  auto& leader = Leader();
  Hold(KeyCode::D);
  Frames(128);
  Release(KeyCode::D);
  float before = Walk(leader).moveSpeed;
  int frames = 0;
  while (Walk(leader).moveSpeed > 0.0f && frames < 200) {
    before = Walk(leader).moveSpeed;
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(Walk(leader).moveSpeed, 0.0f);
  // The last speed before the stop was above 0.1 and blended to 0.1 or below.
  EXPECT_GT(before, 0.1f);
  // A frame takes 10/64 of the way to zero and keeps 0.84375 of the speed. The last speed before
  // the stop therefore lies above 0.1 and at most at about 0.1185; anything higher would mean the
  // leader was cut off too early.
  EXPECT_LE(before * (1.0f - 10.0f / 64.0f), 0.1f);
  const Vector3 stopped = leader.transform().position();
  Frames(30);
  EXPECT_EQ(leader.transform().position().x, stopped.x);
  EXPECT_NEAR(Yaw(leader.transform()), 90.0f, 1e-3f);

  // A resting stick inside the dead zone moves nothing, but the leader faces where it leans.
  Stick(A::VERTICAL, 0.15f);
  // Turning from 90 to 0 degrees takes six frames at 15.625 degrees each, so 30 are plenty. Facing
  // follows the direction of the stick even when its length is too small to give any speed.
  Frames(30);
  EXPECT_EQ(leader.transform().position().x, stopped.x);
  EXPECT_EQ(Walk(leader).moveSpeed, 0.0f);
  EXPECT_NEAR(Yaw(leader.transform()), 0.0f, 1e-3f);
}

TEST_F(HeroFieldTest, TheLeaderTurnsAtItsTurnRateOrAtOnceWithSnapRotate) {
  auto& leader = Leader();
  ASSERT_NEAR(Yaw(leader.transform()), 0.0f, 1e-4f);
  Hold(KeyCode::D);
  std::vector<float> yaws;
  for (int i = 0; i < 7; ++i) {
    Frames(1);
    yaws.push_back(Yaw(leader.transform()));
  }
  // 1000 degrees a second at 1/64 s a frame: 15.625 degrees a frame, up to the 90 asked for.
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(yaws[i], 15.625f * static_cast<float>(i + 1), 1e-2f) << i;
  // Five full steps reach 78.125 degrees. A sixth would pass the target at 93.75, so it is cut
  // short at 90, and the seventh frame must not move on from there.
  EXPECT_NEAR(yaws[5], 90.0f, 1e-3f);
  EXPECT_NEAR(yaws[6], 90.0f, 1e-3f);

  Release(KeyCode::D);
  leader.snapRotate = true;
  Hold(KeyCode::S);
  Frames(1);
  // At the normal turn rate this frame would cover only 15.625 of the 90 degrees from east to
  // south.
  EXPECT_NEAR(std::fabs(Yaw(leader.transform())), 180.0f, 1e-3f);
}

TEST_F(HeroFieldTest, ACameraWithoutAHorizontalForwardMovesNobodyAndGivesNoNaN) {
  auto& leader = Leader();
  // Flattened onto the ground, this view direction has no length, so scaling it to length one
  // would divide by zero. Both keys must then give no direction at all, hence the exact zeros for
  // x and z below.
  LookCamera({0.0f, -1.0f, 0.0f});
  Hold(KeyCode::D);
  Hold(KeyCode::W);
  Frames(64);
  const Vector3 at = leader.transform().position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  EXPECT_EQ(at.x, 0.0f);
  EXPECT_EQ(at.z, 0.0f);
  EXPECT_EQ(Walk(leader).moveSpeed, 0.0f);
  EXPECT_TRUE(std::isfinite(Yaw(leader.transform())));
}

TEST_F(HeroFieldTest, TheLeaderFallsAFixedStepAFrameWithoutGatheringSpeed) {
  auto& leader = Leader();
  leader.characterController()->Teleport({0, 5, 0});
  std::vector<float> heights;
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    heights.push_back(leader.transform().position().y);
  }
  // Gravity 20 at 1/64 s: 0.3125 a frame, the same every frame.
  EXPECT_NEAR(heights[0], 5.0f - 0.3125f, 1e-4f);
  EXPECT_NEAR(heights[1] - heights[2], 0.3125f, 1e-4f);
}

TEST_F(HeroFieldTest, TheTrailKeepsPointsATenthApartUpToItsLimitAndFeedsTheFollowerSlots) {
  auto& leader = Leader();
  ASSERT_EQ(leader.storedPos.size(), 1u);  // the spawn restarted it
  Hold(KeyCode::D);
  Frames(256);
  ASSERT_EQ(leader.storedPos.size(), 30u);
  // At full run (6/64 a frame) a point more than a tenth away comes every second frame.
  for (size_t i = 1; i < leader.storedPos.size(); ++i) {
    const float gap = Engine::Math::Distance(leader.storedPos[i - 1], leader.storedPos[i]);
    EXPECT_GT(gap, 0.1f);
    EXPECT_NEAR(gap, 2.0f * 6.0f / 64.0f, 1e-3f);
  }
  // New points go to the back, so the front is the oldest. With 30 points slot 1 reads index 14,
  // near the middle, while 0 and 3, which are not follower slots, fall back to the oldest point.
  EXPECT_EQ(leader.GetPartyPosition(1), leader.storedPos[14]);
  EXPECT_EQ(leader.GetPartyPosition(2), leader.storedPos.back());  // slot 2 walks to the newest point
  EXPECT_EQ(leader.GetPartyPosition(0), leader.storedPos.front());
  EXPECT_EQ(leader.GetPartyPosition(3), leader.storedPos.front());

  // A lower limit drops one point a call.
  Release(KeyCode::D);
  leader.storedPosLimit = 27.0f;
  leader.StoreCurrentPos();
  // The trail goes from 30 to 29 and not straight to 27, so a lowered limit takes several calls to
  // be reached.
  EXPECT_EQ(leader.storedPos.size(), 29u);

  // A short trail gives its newest point to both slots.
  leader.ClearStoredPos();
  // Clearing leaves the leader's current position behind, so the trail is not empty and a follower
  // still has a point to walk to.
  ASSERT_EQ(leader.storedPos, std::vector<Vector3>{leader.transform().position()});
  leader.storedPos.push_back({1, 1, 1});
  EXPECT_EQ(leader.GetPartyPosition(1), Vector3(1, 1, 1));
  EXPECT_EQ(leader.GetPartyPosition(2), Vector3(1, 1, 1));
}

TEST_F(HeroFieldTest, WaitingHeroesStayParkedWhileFollowersWalkTheTrailAndStopNearTheirPoint) {
  auto& leader = FieldHero("Dorvan");
  auto& follower = FieldHero("Miravel", {50, 1, 50}, true);
  auto& waiter = FieldHero("Haldor", {50, 1, 50});
  FakeLevel().ActivateLevel();
  // Activation overrides the positions the heroes were created at. Each one stands back along z by
  // its place in the party: the follower 1 behind the spawn, the waiting hero 2 behind the wait
  // area.
  EXPECT_EQ(follower.transform().position(), Vector3(0, 1, -1));
  EXPECT_EQ(waiter.transform().position(), Vector3(-20, 1, -2));
  Frames(1);
  EXPECT_TRUE(follower.stateMachine.IsCurrentAction("PlayerFieldControllerFollowState"));

  Hold(KeyCode::D);
  Frames(256);
  Release(KeyCode::D);
  // The follower's speed decays and stops once it falls to 0.1 or below.
  float before = follower.followState->m_MoveSpeed;
  for (int frames = 0; follower.followState->m_MoveSpeed > 0.0f && frames < 192; ++frames) {
    before = follower.followState->m_MoveSpeed;
    Frames(1);
  }
  EXPECT_GT(before, 0.1f);
  Frames(64);
  EXPECT_TRUE(waiter.stateMachine.IsCurrentAction("PlayerFieldControllerIdleState"));
  EXPECT_EQ(waiter.transform().position(), Vector3(-20, 1, -2));
  // The leader has stopped by now, so its trail no longer grows and slot 1 is a fixed point to
  // compare with.
  const Vector3 point = leader.GetPartyPosition(1);
  EXPECT_EQ(follower.followState->destination, point);
  EXPECT_LT(Engine::Math::Distance(follower.transform().position(), point), 0.2f);
  EXPECT_EQ(follower.followState->m_MoveSpeed, 0.0f);
  EXPECT_GT(follower.transform().forward().x, 0.99f);  // still facing the point, east

  // The second follower walks to the newest point, onto the leader.
  waiter.m_stayInWaitArea = false;
  Frames(2);
  EXPECT_EQ(waiter.followState->destination, leader.storedPos.back());
}

TEST_F(HeroFieldTest, AHeroThatCannotMoveIdlesAtOnceAndAnOpenMenuHoldsTheLeader) {
  auto& leader = Leader();
  Hold(KeyCode::D);
  Frames(32);
  leader.GetComponent<Rpg::UnitState>()->SetInEvent(true);
  // Taken before the next frame runs, so the check further down also proves that the leader does
  // not take one last step in the frame that sends it to idle. D stays held throughout: the
  // standstill comes from the event, not from missing input.
  const Vector3 frozen = leader.transform().position();
  Frames(1);
  EXPECT_TRUE(leader.stateMachine.IsCurrentAction("PlayerFieldControllerIdleState"));
  EXPECT_FALSE(leader.m_MoveEnabled);
  Frames(16);
  EXPECT_EQ(leader.transform().position(), frozen);

  leader.GetComponent<Rpg::UnitState>()->SetInEvent(false);
  Frames(2);
  EXPECT_TRUE(leader.stateMachine.IsCurrentAction("PlayerFieldControllerControlledState"));
  controller->inMainMenu = true;
  Frames(2);
  const Vector3 inMenu = leader.transform().position();
  const size_t trail = leader.storedPos.size();
  Frames(32);
  EXPECT_EQ(leader.transform().position(), inMenu);
  EXPECT_EQ(leader.storedPos.size(), trail);
}

TEST_F(HeroFieldTest, ALeaderWhoLosesTheLeadFollowsAndTheNewLeaderWalks) {
  auto& first = FieldHero("Dorvan");
  auto& second = FieldHero("Miravel", {0, 1, 0}, true);
  FakeLevel().ActivateLevel();
  Frames(2);
  // The order of this list decides who leads; a single frame must be enough for both heroes to
  // change state.
  std::swap(party->activeParty[0], party->activeParty[1]);
  Frames(1);
  EXPECT_TRUE(first.stateMachine.IsCurrentAction("PlayerFieldControllerFollowState"));
  EXPECT_TRUE(second.stateMachine.IsCurrentAction("PlayerFieldControllerControlledState"));
}

TEST_F(HeroFieldTest, OnlyAnEnemysOwnBodyStartsABattleAndOnlyOnceAWalk) {
  auto& leader = Leader();
  auto& enemy = FieldEnemy("Slime", {0, 1, 6}, &standStill);
  Hold(KeyCode::W);
  // The sight sphere (radius 8, tagged "Enemy" too) is entered long before the body.
  ASSERT_TRUE(RunUntil([&] { return !root->battles.empty(); }, 256));
  // The bodies touch at a distance of up to 1.5, and the leader may have run one more frame of
  // 6/64 before the touch is noticed.
  EXPECT_LE(Engine::Math::Distance(leader.transform().position(), enemy.transform().position()), 1.5f + 6.0f / 64.0f);
  ASSERT_EQ(root->battles[0].enemies.size(), 1u);
  EXPECT_EQ(root->battles[0].enemies[0].Get(), &enemy.gameObject());
  EXPECT_TRUE(Walk(leader).isStartingBattle);
  // Nothing freezes the leader here: walking against the body starts nothing more.
  Frames(64);
  EXPECT_EQ(root->battles.size(), 1u);
}

TEST_F(HeroFieldTest, ASightSphereOnTheEnemysOwnObjectStartsNoBattle) {
  auto& leader = Leader();
  auto& enemy = FieldEnemy("Slime", {0, 1, 6}, &standStill);
  // Its sight volume moved onto the enemy's own object, beside the body's touch volume.
  auto& wide = enemy.gameObject().AddComponent<Engine::SphereCollider>();
  wide.isTrigger = true;
  wide.radius = 4.0f;
  // This reference is what tells the sight volume from the body's touch volume now that both sit
  // on the same object and share its tag. Starting 6 away, the leader enters this sphere of radius
  // 4 first, so a battle begun by it would break the distance check below.
  enemy.enemySight->m_Collider = wide;
  Hold(KeyCode::W);
  ASSERT_TRUE(RunUntil([&] { return !root->battles.empty(); }, 256));
  EXPECT_LE(Engine::Math::Distance(leader.transform().position(), enemy.transform().position()), 1.5f + 6.0f / 64.0f);
}

TEST_F(HeroFieldTest, AStunnedEnemyStartsNothingUntilTouchedAgainAfterItsStun) {
  auto& leader = Leader();
  auto& enemy = FieldEnemy("Slime", {0, 1, 3}, &standStill);
  enemy.FieldStun();
  Hold(KeyCode::W);
  Frames(64);
  EXPECT_TRUE(root->battles.empty());
  EXPECT_TRUE(enemy.IsFieldStunned());
  // A battle starts on entering the volume, not on standing in it. The end of the stun therefore
  // changes nothing by itself, and the leader has to walk out and come back.
  Frames(3 * 64);  // the stun runs out while the leader still stands in the volume
  EXPECT_FALSE(enemy.IsFieldStunned());
  EXPECT_TRUE(root->battles.empty());
  Release(KeyCode::W);
  Hold(KeyCode::S);
  Frames(64);
  Release(KeyCode::S);
  Hold(KeyCode::W);
  ASSERT_TRUE(RunUntil([&] { return !root->battles.empty(); }, 128));
  EXPECT_LT(leader.transform().position().z, 3.0f);
}

TEST_F(HeroFieldTest, TwoEnemiesTouchedInOneStepStartOneBattleAndOtherTagsStartNone) {
  auto& leader = Leader();
  // Placed evenly on both sides of the leader's path, the two bodies are reached in the same step.
  FieldEnemy("Left", {-0.9f, 1, 3}, &standStill);
  FieldEnemy("Right", {0.9f, 1, 3}, &standStill);
  auto& npc = FieldEnemy("Villager", {0, 1, -3}, &standStill);
  npc.gameObject().SetTag(Common::Tags::NPC);
  Hold(KeyCode::W);
  ASSERT_TRUE(RunUntil([&] { return !root->battles.empty(); }, 128));
  Frames(8);
  EXPECT_EQ(root->battles.size(), 1u);

  Release(KeyCode::W);
  leader.transform().SetPosition({0, 1, 0});
  // Without this reset the flag left from the first battle would block a new one, and the empty
  // list at the end would prove nothing about the tag. The walk south needs about 1.5 units to
  // touch the villager, well within 64 frames.
  Walk(leader).isStartingBattle = false;
  root->battles.clear();
  Hold(KeyCode::S);
  Frames(64);
  EXPECT_TRUE(root->battles.empty());
}

TEST_F(HeroFieldTest, TheWeaponShowsOnlyInBattle) {
  auto& hero = FieldHero("Dorvan");
  auto& weapon = hero.gameObject().AddComponent<Rpg::PlayerWeapon>();
  weapon.unitState = hero.GetComponent<Rpg::UnitState>();
  // The model is created active as a child of the hero, so finding it inactive after one frame
  // shows that the weapon component hid it.
  auto& model = Engine::GameObject::Create("Sword", &hero.transform());
  Frames(1);
  EXPECT_FALSE(model.activeSelf());
  weapon.unitState->SetInBattle(true);
  Frames(1);
  EXPECT_TRUE(model.activeSelf());
}

}  // namespace
}  // namespace Orv::Testing
