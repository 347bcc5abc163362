#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runner.h"
#include "engine/script/StateGraph.h"
#include "engine/script/Tween.h"
#include "engine/camera/VirtualCamera.h"

using namespace Orv::Engine;

namespace {
// Counts frames and finishes every fourth, so graphs keep changing state.
class TickAction : public StateAction {
 public:
  ORV_ACTION_FIELDS()
  void OnEnter() override { m_left = 4; }
  void OnUpdate() override {
    if (--m_left == 0) Finish();
  }

 private:
  int m_left = 0;
};

// Steps the world once to settle it, then measures one frame per iteration.
void MeasureFrames(benchmark::State& state, World& world, int items) {
  world.Step(Runner::kFrame);
  for (auto _ : state) world.Step(Runner::kFrame);
  state.SetItemsProcessed(state.iterations() * items);
}
}  // namespace

// One frame of 1000 graphs, each a two-state loop with two actions per state.
static void StateGraphs1000(benchmark::State& state) {
  World world;
  auto def = StateGraphBuilder("Loop")
                 .State("A").Action<TickAction>().Action<TickAction>().On("FINISHED", "B")
                 .State("B").Action<TickAction>().Action<TickAction>().On("FINISHED", "A")
                 .Build();
  for (int i = 0; i < 1000; ++i) GameObject::Create("g").AddComponent<StateGraph>().SetGraph(def);
  MeasureFrames(state, world, 1000);
}
BENCHMARK(StateGraphs1000);

// One frame of the camera brain choosing among 100 virtual cameras, one of them live.
static void CameraBrain100(benchmark::State& state) {
  World world;
  auto& main = GameObject::Create("Main Camera");
  main.SetTag("MainCamera");
  main.AddComponent<Camera>();
  auto& leader = GameObject::Create("leader").transform();
  for (int i = 0; i < 100; ++i) {
    auto& v = GameObject::Create("v").AddComponent<VirtualCamera>();
    v.priority = i;
    v.follow = leader;
    v.lookAt = leader;
  }
  MeasureFrames(state, world, 100);
}
BENCHMARK(CameraBrain100);

// One frame of 1000 tweens and 1000 playing sources.
static void TweensAndSources1000(benchmark::State& state) {
  World world;
  AudioClip loop("Loop", 1.0f);
  for (int i = 0; i < 1000; ++i) {
    auto& go = GameObject::Create("o");
    Tweens::Current().Move(go.transform(), {1000.0f, 0.0f, 0.0f}, 1e6f);
    auto& s = go.AddComponent<AudioSource>();
    s.clip = &loop;
    s.loop = true;
    s.Play();
  }
  MeasureFrames(state, world, 1000);
}
BENCHMARK(TweensAndSources1000);
