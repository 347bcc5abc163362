#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/services/ObjectPooler.h"
#include "framework/game/SaveHelper.h"

using namespace Orv::Common;

// Scrambling a save text of the given size (mixed ASCII and accented letters), both ways.
static void BM_SaveScramble(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += "{\"name\":\"Ren\xC3\xA9\",\"gold\":1200},";
  const std::string& key = SaveHelper::SaveKey();
  for (auto _ : state) {
    std::string scrambled = SaveHelper::XORry(text, key);
    benchmark::DoNotOptimize(SaveHelper::XORry(scrambled, key));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()) * 2);
}
BENCHMARK(BM_SaveScramble)->Arg(16 << 10)->Arg(256 << 10);

// Taking the last free object of a pool whose other objects are all in use.
static void BM_PoolTakeLastFree(benchmark::State& state) {
  Orv::Engine::World world;
  ObjectPooler pool;
  for (int i = 0; i < state.range(0); ++i) pool.Add(Orv::Engine::GameObject::Create("Text"));
  Orv::Engine::GameObject* last = pool.pooledObjects.back().Get();
  for (auto _ : state) {
    last->SetActive(false);
    benchmark::DoNotOptimize(pool.GetPooledObject());
  }
}
BENCHMARK(BM_PoolTakeLastFree)->Arg(16)->Arg(256);
