/*
 * Walks an agent over a flat floor and checks where it ends up, how it stops and when it reports
 * being stuck. Field builds the world and its floor, then adds agents with a speed of 2 and walls
 * on request. The expected places follow from that speed and frames of 1/64 s, so changing either
 * shifts the numbers.
 */
#include <gtest/gtest.h>

#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/core/Runner.h"

using namespace Orv::Engine;

namespace {

struct Field {
  World world;
  Field() {
    auto& floor = GameObject::Create("floor");
    floor.SetLayer(LayerMask::kLevel);
    floor.transform().SetPosition({0, -0.5f, 0});
    // Centre -0.5 and height 1 put the top of the floor at y 0; the agents start with their centre
    // at y 1.
    floor.AddComponent<BoxCollider>().size = {40, 1, 40};
  }
  NavMeshAgent& Agent(Vector3 at) {
    auto& go = GameObject::Create("agent");
    go.transform().SetPosition(at);
    go.AddComponent<CharacterController>();
    auto& agent = go.AddComponent<NavMeshAgent>();
    agent.speed = 2.0f;
    return agent;
  }
  void Wall(Vector3 at, Vector3 size) {
    auto& wall = GameObject::Create("wall");
    wall.transform().SetPosition(at);
    wall.AddComponent<BoxCollider>().size = size;
  }
};

}  // namespace

TEST(NavMeshAgent, WalksToItsDestinationAndStops) {
  Field f;
  NavMeshAgent& agent = f.Agent({0, 1, 0});
  ASSERT_TRUE(agent.SetDestination({3, 1, 4}));
  Runner::RunFrames(f.world, 1);
  EXPECT_NEAR(glm::length(agent.velocity()), 2.0f, 1e-4f);
  EXPECT_NEAR(agent.transform().forward().x, 0.6f, 1e-4f);  // facing the way it walks
  // The way is 5 long (3, 4, 5), which takes 2.5 s or 160 frames at speed 2; the limit is 256.
  ASSERT_TRUE(Runner::RunUntil(f.world, [&] { return agent.remainingDistance() < 1e-4f; }, 64 * 4));
  EXPECT_NEAR(agent.transform().position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(agent.transform().position().y, 1.0f, 1e-3f);  // stays on the floor
  Runner::RunFrames(f.world, 5);
  EXPECT_EQ(agent.velocity(), Vector3(0.0f));
  EXPECT_FALSE(agent.isStuck());
}

TEST(NavMeshAgent, StoppingDistanceStopAndWarp) {
  Field f;
  NavMeshAgent& agent = f.Agent({0, 1, 0});
  agent.stoppingDistance = 1.0f;
  agent.SetDestination({0, 1, 5});
  // Walks 4 of the 5 units in 2 s and then rests at z 4, where the check after isStopped still
  // finds it.
  Runner::RunSeconds(f.world, 4.0f);
  EXPECT_NEAR(agent.remainingDistance(), 1.0f, 1e-4f);

  agent.SetDestination({0, 1, -5});
  agent.isStopped = true;
  Runner::RunFrames(f.world, 10);
  EXPECT_NEAR(agent.transform().position().z, 4.0f, 1e-4f);
  EXPECT_FALSE(agent.isStuck());  // holding still is not being stuck

  EXPECT_TRUE(agent.Warp({10, 1, 10}));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  EXPECT_EQ(agent.transform().position(), Vector3(10, 1, 10));

  agent.SetEnabled(false);
  EXPECT_FALSE(agent.SetDestination({0, 1, 0}));
}

TEST(NavMeshAgent, ReportsWhenAWallHoldsItBack) {
  Field f;
  // The near face is at 2 - 0.25 = 1.75, so an agent of radius 0.5 stops at 1.25, after 40 frames
  // of 1/32.
  f.Wall({0, 1, 2}, {6, 2, 0.5f});
  NavMeshAgent& agent = f.Agent({0, 1, 0});
  agent.SetDestination({0, 1, 5});
  Runner::RunFrames(f.world, 64);  // at the wall after 40 frames: blocked for 0.375 s
  EXPECT_FALSE(agent.isStuck());
  // Now 34 blocked frames, about 0.53 s, count as stuck where 24 did not: the time limit lies
  // between.
  Runner::RunFrames(f.world, 10);
  EXPECT_TRUE(agent.isStuck());
  EXPECT_NEAR(agent.transform().position().z, 2.0f - 0.25f - 0.5f, 1e-3f);
  EXPECT_GT(agent.remainingDistance(), 3.0f);
  agent.SetDestination({5, 1, 0});  // a new way out
  Runner::RunFrames(f.world, 8);
  EXPECT_FALSE(agent.isStuck());
}
