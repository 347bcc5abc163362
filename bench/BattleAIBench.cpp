#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/arena/BattleArena.h"
#include "battle/unit/ItemTarget.h"
#include "battle/unit/UnitBattleController.h"
#include "battle/ai/bosses/UnitBattleAIBahumot.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/Item.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitStats.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;

namespace {

class Move : public AbilityItemAttribute {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityItemAttribute::Fields(v);
  }
  ORV_ASSET_FIELDS()
};

// Four heroes against Bahumot and three of its kind, as a boss battle stands at a choice.
struct BossBattle {
  World world;
  std::vector<std::unique_ptr<Item>> items;
  BattleArena* arena = &GameObject::Create("Arena").AddComponent<BattleArena>();
  Orv::Vellora::UnitBattleAIBahumot* boss = nullptr;

  BossBattle() {
    Orv::Common::Tools::SeedRandom(19);
    for (const char* hero : {"Ayla", "Brom", "Cyra", "Dan"}) Unit(hero, Orv::Common::Tags::player);
    boss = &Unit<Orv::Vellora::UnitBattleAIBahumot>("Bahumot", Orv::Common::Tags::enemy, [&](auto& b) {
      b.buffs = {Ref("War", TargetType::user)};
      b.statusAttacks = {Ref("Poison", TargetType::enemy), Ref("Blind", TargetType::enemy)};
      b.fire = Ref("Fire", TargetType::enemy);
      b.fireAll = Ref("FireAll", TargetType::allEnemies);
    });
    for (const char* minion : {"Imp", "Gob", "Orc"}) Unit(minion, Orv::Common::Tags::enemy);
  }
  AssetRef<Item> Ref(const std::string& name, TargetType target) {
    auto item = std::make_unique<Item>();
    item->name = name;
    item->AddAttribute(std::make_shared<Move>()).targetType = target;
    items.push_back(std::move(item));
    return RefTo(items.back().get());
  }
  // The AI's data is set before the unit wakes, as a scene builder does.
  template <class AI = UnitBattleAI>
  AI& Unit(const std::string& name, const std::string& tag, const std::function<void(AI&)>& data = {}) {
    auto& go = GameObject::Create(name);
    go.SetActive(false);
    go.SetTag(tag);
    auto& stats = go.AddComponent<UnitStats>();
    stats.alreadyInitialized = true;
    stats.data.maxHp = stats.data.hp = 100.0f;
    go.AddComponent<UnitAbilities>().initialData.defaultAttack = AbilitySlot(Ref("Attack", TargetType::enemy).Get(), 1);
    auto& unit = go.AddComponent<UnitBattleController>();
    auto& ai = go.AddComponent<AI>();
    if (data) data(ai);
    go.SetActive(true);
    unit.battleArena = arena;
    (tag == Orv::Common::Tags::enemy ? arena->enemies : arena->heroes).emplace_back(&unit);
    return ai;
  }
};

}  // namespace

// A boss's validated choice on a weighing turn: its rules, three candidates with their targets
// and the weighted draw. A battle makes one per boss turn.
static void BM_BossChoiceWeighing(benchmark::State& state) {
  BossBattle battle;
  battle.boss->turnCounter = 2;
  for (auto _ : state) benchmark::DoNotOptimize(battle.boss->GetValidItemTarget());
}
BENCHMARK(BM_BossChoiceWeighing);

// The clean-up before every execution: a party-wide action over eight battlers, two fallen.
static void BM_CleanupPartyWideTargets(benchmark::State& state) {
  BossBattle battle;
  battle.arena->heroes[1]->GetUnitStats()->Kill();
  battle.arena->heroes[3]->GetUnitStats()->Kill();
  const AbilitySlot all(battle.boss->fireAll.Get(), 1);
  for (auto _ : state) {
    ItemTarget action(all, battle.arena->heroes);
    battle.boss->CleanupItemTarget(action);
    benchmark::DoNotOptimize(action.targets);
  }
}
BENCHMARK(BM_CleanupPartyWideTargets);
