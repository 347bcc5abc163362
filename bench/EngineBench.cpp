#include <benchmark/benchmark.h>

#include "engine/core/Runner.h"

using namespace Orv::Engine;

namespace {
struct Spinner : Component {
  float angle = 0.0f;
  void Update() override { angle += Time::deltaTime(); }
};

struct Ticker : Component {
  int ticks = 0;
  void Awake() override { RegisterMessage("Tick", [this] { ++ticks; }); }
};

struct Looper : Component {
  int turns = 0;
  Routine Loop() {
    for (;;) {
      ++turns;
      co_await NextFrame();
    }
  }
  void Start() override { StartCoroutine(Loop()); }
};
}  // namespace

// One frame of 1000 objects, each with one component of type C; items are components.
template <class C>
void FrameOf1000(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) {
    auto& c = GameObject::Create("o").AddComponent<C>();
    if constexpr (std::is_same_v<C, Ticker>) c.InvokeRepeating("Tick", 0.0f, Runner::kFrame);
  }
  world.Step(Runner::kFrame);
  for (auto _ : state) world.Step(Runner::kFrame);
  state.SetItemsProcessed(state.iterations() * 1000);
}
// Engine overhead of one stepping component per frame.
BENCHMARK(FrameOf1000<Spinner>);
// Repeating timed calls, each due every frame.
BENCHMARK(FrameOf1000<Ticker>);
// Routines, each resumed every frame.
BENCHMARK(FrameOf1000<Looper>);

// Scheduling and cancelling one timed call.
static void BM_InvokeAndCancel(benchmark::State& state) {
  World world;
  auto& t = GameObject::Create("t").AddComponent<Ticker>();
  for (auto _ : state) {
    t.Invoke("Tick", 1.0f);
    t.CancelInvoke("Tick");
  }
}
BENCHMARK(BM_InvokeAndCancel);

namespace {
struct Rare : Component {
  Rare() { DoesNotStep(); }
};
}  // namespace

// Finds in a scene of 5000 objects (three components each) for the one object made last.
static void BM_FindIn5000(benchmark::State& state) {
  World world;
  for (int i = 0; i < 5000; ++i) {
    auto& go = GameObject::Create("o");
    go.AddComponent<Ticker>();
    go.AddComponent<Looper>().SetEnabled(false);
  }
  auto& last = GameObject::Create("last");
  last.SetTag("Player");
  last.AddComponent<Rare>();
  world.Step(Runner::kFrame);
  const bool byTag = state.range(0) == 1;
  for (auto _ : state) {
    if (byTag) benchmark::DoNotOptimize(GameObject::FindWithTag("Player"));
    else benchmark::DoNotOptimize(FindObjectOfType<Rare>());
  }
}
// 0: FindObjectOfType<Rare>(), 1: FindWithTag("Player").
BENCHMARK(BM_FindIn5000)->Arg(0)->Arg(1);
