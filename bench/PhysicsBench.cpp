#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Runner.h"

using namespace Orv::Engine;

namespace {
// A field of `scale` × (300 static boxes, 60 walkers, 60 trigger volumes) at a constant
// density: the area grows with the counts.
struct Field {
  World world;
  std::vector<CharacterController*> walkers;
  std::vector<Vector3> heading;

  explicit Field(int scale) {
    std::mt19937 rng(11);
    int rows = 15 * scale, cols = 20;
    std::uniform_real_distribution<float> x(2.0f, cols * 4.0f - 2.0f), z(2.0f, rows * 4.0f - 2.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    int boxes = 0;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c, ++boxes) {
        // Mostly floor tiles, every sixth a pillar standing on nothing.
        auto& go = GameObject::Create("box");
        go.SetLayer(LayerMask::kLevel);
        auto& box = go.AddComponent<BoxCollider>();
        bool pillar = boxes % 6 == 5;
        go.transform().SetPosition({c * 4.0f + 2.0f, pillar ? 1.0f : -0.5f, r * 4.0f + 2.0f});
        box.size = pillar ? Vector3(1.0f, 2.0f, 1.0f) : Vector3(4.0f, 1.0f, 4.0f);
      }
    for (int i = 0; i < 60 * scale; ++i) {
      auto& go = GameObject::Create("walker");
      go.transform().SetPosition({x(rng), 1.0f, z(rng)});
      walkers.push_back(&go.AddComponent<CharacterController>());
      float a = turn(rng);
      heading.push_back({std::cos(a), 0.0f, std::sin(a)});
    }
    for (int i = 0; i < 60 * scale; ++i) {
      auto& go = GameObject::Create("zone");
      go.transform().SetPosition({x(rng), 1.0f, z(rng)});
      auto& s = go.AddComponent<SphereCollider>();
      s.radius = 1.5f;
      s.isTrigger = true;
    }
  }

  // One fixed step: every walker moves (turning back at what it bumps into), then the
  // physics step finds the trigger overlaps.
  void Step() {
    float dt = world.fixedDeltaTime;
    for (size_t i = 0; i < walkers.size(); ++i) {
      CollisionFlags f = walkers[i]->Move(heading[i] * (3.0f * dt) + Vector3(0.0f, -9.81f * dt, 0.0f));
      if (HasFlag(f, CollisionFlags::Sides)) heading[i] = -heading[i];
    }
    PhysicsWorld::Of(world).Step(dt);
  }
};
}  // namespace

static void BM_PhysicsFixedStep(benchmark::State& state) {
  Field scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 50; ++i) scene.Step();
  for (auto _ : state) scene.Step();
  state.counters["colliders"] = static_cast<double>(PhysicsWorld::Of(scene.world).ColliderCount());
}
BENCHMARK(BM_PhysicsFixedStep)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
