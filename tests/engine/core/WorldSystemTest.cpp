/*
 * Checks the lifetime of per-world systems and which World is current when several exist.
 * Destructors and OnDestroy write to a shared event list, which gives the order of teardown. The
 * second test interleaves the frames of two worlds and ends worlds out of order to see where the
 * static helpers point.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runner.h"

using namespace Orv::Engine;

namespace {
// Destructors take no arguments, so they reach the list through this pointer. It must be set
// before the World is made and stay valid until the World is gone.
std::vector<std::string>* g_events = nullptr;

struct Counter {
  // The hook holds this, so the counter has to stay at the same address while its world runs
  // frames.
  explicit Counter(World& w) { w.AddPhaseHook(FramePhase::AfterUpdate, [this] { ++frames; }); }
  ~Counter() { g_events->push_back("counter gone"); }
  int frames = 0;
};

struct Plain {
  ~Plain() { g_events->push_back("plain gone"); }
};

struct UsesCounterOnDestroy : Component {
  void OnDestroy() override {
    // Runs while the world is being torn down, so systems must still be reachable after objects
    // begin to go.
    World::Current().System<Counter>();
    g_events->push_back("component gone");
  }
};
}  // namespace

TEST(WorldSystem, MadeOnFirstUseAndGoneWithTheWorldAfterItsObjects) {
  std::vector<std::string> events;
  g_events = &events;
  {
    // The inner block ends the World before the events are compared.
    World world;
    EXPECT_EQ(world.FindSystem<Counter>(), nullptr);
    Counter& c = world.System<Counter>();
    EXPECT_EQ(&world.System<Counter>(), &c) << "one per world";
    // Made after Counter, so it is destroyed before it.
    world.System<Plain>();
    GameObject::Create("o").AddComponent<UsesCounterOnDestroy>();
    Runner::RunFrames(world, 3);
    EXPECT_EQ(c.frames, 3) << "built with its world, so it can hook the frame";
  }
  EXPECT_EQ(events, (std::vector<std::string>{"component gone", "plain gone", "counter gone"}))
      << "objects first, then systems, the last made first";
  g_events = nullptr;
}

TEST(WorldSystem, WorldsRunSideBySideAndMayEndInAnyOrder) {
  // A component that reaches its world only through the static helpers game code uses.
  struct Spawner : Component {
    void Update() override {
      framesSeen.push_back(Time::frameCount());
      // Happens on the spawner's second frame, when the other world is the current one outside
      // this step.
      if (framesSeen.size() == 2) GameObject::Create("spawned");
    }
    std::vector<int64_t> framesSeen;
  };
  World first;
  auto& spawner = GameObject::Create("spawner").AddComponent<Spawner>();
  first.Step(1.0f / 64);
  {
    World second;
    for (int i = 0; i < 3; ++i) second.Step(1.0f / 64);
    first.Step(1.0f / 64);
    EXPECT_EQ(&World::Current(), &second) << "a frame of the first leaves the second current";
    // The second world has run three frames by now, so reading its clock here would give 3 instead
    // of 2.
    EXPECT_EQ(spawner.framesSeen, (std::vector<int64_t>{1, 2})) << "the first world's own clock";
    EXPECT_EQ(second.FindByName("spawned"), nullptr);
  }
  EXPECT_NE(first.FindByName("spawned"), nullptr);

  auto older = std::make_unique<World>();
  auto newer = std::make_unique<World>();
  older.reset();
  EXPECT_EQ(&World::Current(), newer.get()) << "ending an older world leaves the newer current";
  newer.reset();
  EXPECT_EQ(&World::Current(), &first) << "and no pointer to the older one is left behind";
}
