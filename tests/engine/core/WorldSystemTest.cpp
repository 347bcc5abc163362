#include <gtest/gtest.h>

#include "engine/core/Runner.h"

using namespace Orv::Engine;

namespace {
std::vector<std::string>* g_events = nullptr;

struct Counter {
  explicit Counter(World& w) { w.AddPhaseHook(FramePhase::AfterUpdate, [this] { ++frames; }); }
  ~Counter() { g_events->push_back("counter gone"); }
  int frames = 0;
};

struct Plain {
  ~Plain() { g_events->push_back("plain gone"); }
};

struct UsesCounterOnDestroy : Component {
  void OnDestroy() override {
    World::Current().System<Counter>();
    g_events->push_back("component gone");
  }
};
}  // namespace

TEST(WorldSystem, MadeOnFirstUseAndGoneWithTheWorldAfterItsObjects) {
  std::vector<std::string> events;
  g_events = &events;
  {
    World world;
    EXPECT_EQ(world.FindSystem<Counter>(), nullptr);
    Counter& c = world.System<Counter>();
    EXPECT_EQ(&world.System<Counter>(), &c) << "one per world";
    world.System<Plain>();
    GameObject::Create("o").AddComponent<UsesCounterOnDestroy>();
    Runner::RunFrames(world, 3);
    EXPECT_EQ(c.frames, 3) << "built with its world, so it can hook the frame";
  }
  EXPECT_EQ(events, (std::vector<std::string>{"component gone", "plain gone", "counter gone"}))
      << "objects first, then systems, the last made first";
  g_events = nullptr;
}
