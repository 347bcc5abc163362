#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "rpg/data/RefTo.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/units/UnitStats.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;

namespace {
// A unit with every layer in use, at full health.
UnitStats& LayeredUnit() {
  auto& unit = GameObject::Create("Unit").AddComponent<UnitStats>();
  unit.data.maxHp = unit.data.hp = 500.0f;
  unit.data.atk = 40.0f;
  unit.equipmentStatChange.atk = 12.0f;
  unit.equipmentStatChange.atkMult = 15.0f;
  unit.passiveStatChange.atkMult = 10.0f;
  unit.statusEffectsStatChange.atk = -5.0f;
  return unit;
}
}  // namespace

// Stats are computed on every read; the battle reads attack once per hit.
static void BM_UnitStatsGetAtk(benchmark::State& state) {
  World world;
  UnitStats& unit = LayeredUnit();
  for (auto _ : state) benchmark::DoNotOptimize(unit.GetAtk());
}
BENCHMARK(BM_UnitStatsGetAtk);

// What a hero stat sheet reads in one refresh.
static void BM_UnitStatsSheet(benchmark::State& state) {
  World world;
  UnitStats& unit = LayeredUnit();
  for (auto _ : state) {
    float sum = unit.GetHp() + unit.GetMaxHp() + unit.GetMp() + unit.GetMaxMp() + unit.GetAtk() + unit.GetMag() +
                unit.GetSpd() + unit.GetArmor() + unit.GetSpirit() + unit.GetEvade() + unit.GetLuck() +
                unit.GetAtkCrit() + unit.GetMagCrit() + unit.GetCastSpd() + unit.GetAccuracy() + unit.GetThorns();
    for (const auto& f : StatChange::FieldTable()) sum += unit.Sum(f.id);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_UnitStatsSheet);

// A lookup by id in a registry of 500 items, as a save load does per owned item.
static void BM_RegistryGetItem(benchmark::State& state) {
  World world;
  std::vector<std::unique_ptr<Item>> items;
  RpgDatabaseHolder holder;
  for (int i = 0; i < 500; ++i) {
    items.push_back(std::make_unique<Item>());
    items.back()->name = "Item_" + std::to_string(i);
    holder.consumables.push_back(RefTo(items.back().get()));
  }
  GameObject::Create("Controllers").AddComponent<RpgDatabase>().db = &holder;
  for (auto _ : state) benchmark::DoNotOptimize(RpgDatabase::GetItem("ITEM_250"));
}
BENCHMARK(BM_RegistryGetItem);
