/*
 * Steps a world holding one object and checks its frame count.
 */
#include <gtest/gtest.h>

#include "engine/Runner.h"

using namespace Orv::Engine;

TEST(Smoke, WorldSteps) {
  World world;
  GameObject::Create("a");
  Runner::RunFrames(world, 3);
  EXPECT_EQ(world.FrameCount(), 3);
}
