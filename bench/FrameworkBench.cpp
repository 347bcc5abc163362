/*
 * Times small framework calls on their own: random draws, a shuffle, a state change and a flag
 * lookup. Each case builds its data before the timed loop, so only the call itself is measured.
 * The random cases reseed first, so their draws don't depend on which cases ran before them.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <vector>

#include "framework/core/FiniteStateMachine.h"
#include "framework/core/GameVariables.h"
#include "framework/core/Tools.h"

using namespace Orv::Common;

namespace {
// Adds nothing but a name, so the state machine's own work is what gets timed.
class Ping : public FiniteStateAction {
 public:
  explicit Ping(const char* k) : FiniteStateAction(k) {}
};
}  // namespace

static void BM_Roll(benchmark::State& state) {
  Tools::SeedRandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(Tools::Roll(30.0f));
}
BENCHMARK(BM_Roll);

static void BM_WeightedRandom10(benchmark::State& state) {
  Tools::SeedRandom(1);
  std::vector<GenericWeightedItem<int>> items(10);
  // Chances run from 1 to 10, 55 in all, so the items are unevenly weighted.
  for (int i = 0; i < 10; ++i) items[static_cast<size_t>(i)].chance = static_cast<float>(i + 1);
  for (auto _ : state) benchmark::DoNotOptimize(Tools::WeightedRandom(items));
}
BENCHMARK(BM_WeightedRandom10);

static void BM_Shuffle100(benchmark::State& state) {
  Tools::SeedRandom(1);
  std::vector<int> v(100);
  // Filled once; each shuffle starts from the order the last one left.
  std::iota(v.begin(), v.end(), 0);
  for (auto _ : state) {
    Tools::Shuffle(v);
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_Shuffle100);

// One Finish: exit of one state and enter of the next, through the transition event.
static void BM_StateMachineFinish(benchmark::State& state) {
  FiniteStateMachine fsm;
  auto a = std::make_shared<Ping>("A");
  auto b = std::make_shared<Ping>("B");
  fsm.AddState(a);
  fsm.AddState(b);
  // Event 0 leads both ways, so the machine can go round for as long as the loop runs.
  fsm.AddTransition("A", "B", 0);
  fsm.AddTransition("B", "A", 0);
  fsm.Begin("A");
  // Mirrors the machine's current state. It must flip with every Finish, or the call would go to
  // the state that isn't active.
  bool onA = true;
  for (auto _ : state) {
    (onA ? a : b)->Finish(0);
    onA = !onA;
  }
}
BENCHMARK(BM_StateMachineFinish);

static void BM_FlagLookup1000(benchmark::State& state) {
  GameVariables store;
  for (int i = 0; i < 1000; ++i) store.AddFlag("QUEST_FLAG_" + std::to_string(i));
  // One of the flags 0 to 999, so a successful lookup is timed; building the key is not.
  const std::string key = "QUEST_FLAG_500";
  for (auto _ : state) benchmark::DoNotOptimize(store.HasFlag(key));
}
BENCHMARK(BM_FlagLookup1000);
