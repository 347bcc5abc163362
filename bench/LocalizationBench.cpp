/*
 * Times how long it takes to get a text in English or from a translation table, to set a language,
 * and to format numbers and stats. The text cases first create a world with a Loc in it, because
 * the static calls to LocStrings and Loc are given neither. TranslatedWorld does this setup for
 * the cases with a table.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/text/Loc.h"
#include "framework/text/LocStrings.h"
#include "framework/text/NumberText.h"
#include "rpg/units/UnitStatsStrings.h"

using namespace Orv::Common;

namespace {
// A world with a Loc whose language has a table of `rows` texts, one of them for "Menu/Shop".
struct TranslatedWorld {
  // world and table are declared below but exist before this body runs. The table is filled and
  // attached before the language is set by the same name.
  explicit TranslatedWorld(int rows) {
    table.langName = "Deutsch";
    for (int i = 0; i < rows; ++i) table.locValues.push_back({"Key/" + std::to_string(i), "Text " + std::to_string(i), ""});
    // Comes after the numbered rows, so with 200 rows it is entry 201.
    table.locValues.push_back({"Menu/Shop", "Laden", ""});
    auto& loc = Orv::Engine::GameObject::Create("Loc").AddComponent<Loc>();
    // Holds the address of this struct's own table, so the struct must not be copied or moved.
    loc.locTables = {&table};
    Loc::SetLanguage("Deutsch");
  }
  Orv::Engine::World world;
  LocTable table;
};
}  // namespace

static void BM_LocalizedTextEnglish(benchmark::State& state) {
  Orv::Engine::World world;
  Orv::Engine::GameObject::Create("Loc").AddComponent<Loc>();
  for (auto _ : state) benchmark::DoNotOptimize(LocStrings::MenuShop().Value());
}
BENCHMARK(BM_LocalizedTextEnglish);

static void BM_LocalizedTextTranslated(benchmark::State& state) {
  TranslatedWorld w(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(LocStrings::MenuShop().Value());
}
// The table grows 25-fold between the two runs, which shows whether lookup time depends on its
// size.
BENCHMARK(BM_LocalizedTextTranslated)->Arg(200)->Arg(5000);

static void BM_LoadLanguage(benchmark::State& state) {
  TranslatedWorld w(static_cast<int>(state.range(0)));
  // The constructor has already set this language, so each timed call names the current one again.
  for (auto _ : state) benchmark::DoNotOptimize(Loc::SetLanguage("Deutsch"));
}
BENCHMARK(BM_LoadLanguage)->Arg(1000);

static void BM_NumberText(benchmark::State& state) {
  float v = 12.5f;
  for (auto _ : state) benchmark::DoNotOptimize(NumberText(v));
}
BENCHMARK(BM_NumberText);

static void BM_StatLine(benchmark::State& state) {
  const Orv::Rpg::StatValue stat{Orv::Rpg::StatSlotId::atkCrit, 3.0f};
  for (auto _ : state) benchmark::DoNotOptimize(Orv::Rpg::UnitStatsStrings::FormatStat(stat, false));
}
BENCHMARK(BM_StatLine);
