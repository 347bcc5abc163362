/*
 * Checks single steps of MoveToPos, which moves a character controller towards a point and returns
 * whether it has arrived. Each test makes a walker at the origin, with one 0.02 s frame already
 * run to give the helper its time step, and then calls it directly. Distances count across the
 * ground only, so the target heights of 3 and 7 don't matter. The final flag decides whether being
 * blocked also ends the walk.
 */
#include <gtest/gtest.h>

#include "battle/unit/UnitMovementHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "tests/support/rpg/RpgFixture.h"

namespace Orv::Testing {
namespace {

using Rpg::UnitMovementHelper;

class UnitMovementHelperTest : public RpgFixture {
 protected:
  // A controller standing in the air at the origin, after a frame of 0.02 s.
  Engine::CharacterController& Walker() {
    // No floor is created, so a downward move is not stopped and the fall can be measured.
    auto& go = Engine::GameObject::Create("Walker");
    auto& controller = go.AddComponent<Engine::CharacterController>();
    world.Step(0.02f);
    return controller;
  }
};

TEST_F(UnitMovementHelperTest, ArrivesWithinAlmostATwentiethWithoutMoving) {
  Engine::CharacterController& walker = Walker();
  // The target is 0.04 away across the ground, inside the arrival distance, though 3 above.
  EXPECT_TRUE(UnitMovementHelper::MoveToPos(walker, 5.0f, {0.04f, 3.0f, 0.0f}, false));
  EXPECT_EQ(walker.transform().position(), Engine::Vector3(0.0f));
}

TEST_F(UnitMovementHelperTest, AStepWalksAcrossAndFallsByGravity) {
  Engine::CharacterController& walker = Walker();
  ASSERT_EQ(values->gravity, 20.0f);
  EXPECT_FALSE(UnitMovementHelper::MoveToPos(walker, 5.0f, {10.0f, 0.0f, 0.0f}, false));
  const Engine::Vector3 at = walker.transform().position();
  // Speed 5 over 0.02 s gives 0.1 across. The fall is 20 * 0.02 = 0.4, so gravity acts as a steady
  // downward speed, not one that builds up.
  EXPECT_NEAR(at.x, 0.1f, 1e-6f);
  EXPECT_NEAR(at.y, -0.4f, 1e-6f);
  EXPECT_EQ(at.z, 0.0f);
  // It turned to look along its way.
  EXPECT_NEAR(walker.transform().forward().x, 1.0f, 1e-6f);
}

TEST_F(UnitMovementHelperTest, TheLastStepLandsOnTheTargetWithoutFalling) {
  Engine::CharacterController& walker = Walker();
  // A full step would be 0.1, more than the 0.06 left, so it is cut to the target and the fall is
  // left out.
  EXPECT_FALSE(UnitMovementHelper::MoveToPos(walker, 5.0f, {0.06f, 7.0f, 0.0f}, false));
  EXPECT_NEAR(walker.transform().position().x, 0.06f, 1e-6f);
  EXPECT_EQ(walker.transform().position().y, 0.0f);
  // Arrival shows at the next call.
  EXPECT_TRUE(UnitMovementHelper::MoveToPos(walker, 5.0f, {0.06f, 7.0f, 0.0f}, false));
}

TEST_F(UnitMovementHelperTest, AWalkIntoAWallGivesUpOnlyWhenAsked) {
  Engine::CharacterController& walker = Walker();
  auto& wall = Engine::GameObject::Create("Wall");
  // Centred at 0.6 and 0.2 thick, the wall has its near face at x = 0.5, well inside the first
  // step of 50 * 0.02 = 1.
  wall.transform().SetPosition({0.6f, 0.0f, 0.0f});
  wall.AddComponent<Engine::BoxCollider>().size = {0.2f, 10.0f, 10.0f};
  EXPECT_FALSE(UnitMovementHelper::MoveToPos(walker, 50.0f, {10.0f, 0.0f, 0.0f}, false));
  // True here means giving up, not arriving: the walker is still more than 9 units short of its
  // target.
  EXPECT_TRUE(UnitMovementHelper::MoveToPos(walker, 50.0f, {10.0f, 0.0f, 0.0f}, true));
}

}  // namespace
}  // namespace Orv::Testing
