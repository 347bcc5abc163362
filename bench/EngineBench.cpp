#include <benchmark/benchmark.h>

#include "engine/Runner.h"

using namespace Orv::Engine;

namespace {
struct Spinner : Component {
  float angle = 0.0f;
  void Update() override { angle += Time::deltaTime(); }
};
}  // namespace

static void BM_FrameOf1000Components(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) GameObject::Create("o").AddComponent<Spinner>();
  world.Step(Runner::kFrame);
  for (auto _ : state) world.Step(Runner::kFrame);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Components);
