#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/HeapCount.h"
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

namespace {
// Walks its object a little every frame, as moving things in a game do: it reads and writes its
// transform.
struct Walker : Component {
  Vector3 velocity{1.0f, 0.0f, 0.5f};
  void Update() override { transform().Translate(velocity * Time::deltaTime()); }
};
}  // namespace

// The per-object cost of a frame of N objects, each with a walker: timed after a second of frames
// that starts every walker and grows every list. The counters give what one object holds on the
// heap (blocks and bytes, lists included) and the allocations made to build it.
static void BM_FramePerObject(benchmark::State& state) {
  const int64_t n = state.range(0);
  World world;
  const Orv::Bench::HeapCount before = Orv::Bench::Heap();
  for (int64_t i = 0; i < n; ++i) GameObject::Create("o").AddComponent<Walker>();
  Runner::RunFrames(world, 64);
  const Orv::Bench::HeapCount after = Orv::Bench::Heap();
  for (auto _ : state) world.Step(Runner::kFrame);
  const auto perObject = [n](int64_t count) { return static_cast<double>(count) / static_cast<double>(n); };
  state.counters["time_per_object"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["heap_blocks_per_object"] = perObject(after.blocks - before.blocks);
  state.counters["heap_bytes_per_object"] = perObject(after.bytes - before.bytes);
  state.counters["allocations_per_object"] = perObject(after.allocations - before.allocations);
}
BENCHMARK(BM_FramePerObject)->Arg(1000)->Arg(10000)->Arg(100000);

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
