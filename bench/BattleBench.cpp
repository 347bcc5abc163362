#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/arena/BattleArena.h"
#include "battle/arena/BattleTickState.h"
#include "battle/unit/UnitBattleController.h"
#include "battle/ai/UnitBattleAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"
#include "rpg/PlayerParty.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/Item.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitMoveStats.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/battle/FakeBattler.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;

namespace {
UnitBattleController& Battler(const std::string& name) {
  auto& go = GameObject::Create(name);
  auto& stats = go.AddComponent<UnitStats>();
  stats.alreadyInitialized = true;
  stats.data.maxHp = stats.data.hp = 100.0f;
  return go.AddComponent<UnitBattleController>();
}
}  // namespace

// The arena's share of one battle frame with four heroes and eight enemies: the tick state's
// watch over both sides, then every battler asking whether it may tick and whether it acts,
// with one unit queued and the last enemy waiting for its next form.
static void BM_ArenaTickFrame(benchmark::State& state) {
  World world;
  auto& arena = GameObject::Create("Arena").AddComponent<BattleArena>();
  arena.InitStateManager();
  for (int i = 0; i < 4; ++i) arena.heroes.emplace_back(&Battler("Hero" + std::to_string(i)));
  for (int i = 0; i < 8; ++i) {
    UnitBattleController& enemy = Battler("Enemy" + std::to_string(i));
    enemy.unitStats->data.hp = 0.0f;
    arena.enemies.emplace_back(&enemy);
  }
  UnitBattleController& form = Battler("Form");
  arena.enemies.back()->nextPhase = &form.gameObject();
  arena.QueueUnit(*arena.enemies.back());
  arena.stateMachine.ChangeState(*arena.battleTickState);
  std::vector<UnitBattleController*> all;
  for (const auto& unit : arena.heroes) all.push_back(unit.Get());
  for (const auto& unit : arena.enemies) all.push_back(unit.Get());
  for (auto _ : state) {
    arena.Update();
    for (UnitBattleController* unit : all) {
      benchmark::DoNotOptimize(arena.IsTurnTickAllowed());
      benchmark::DoNotOptimize(arena.IsActingTurn(*unit));
    }
  }
}
BENCHMARK(BM_ArenaTickFrame);

namespace {

class Blow : public AbilityItemAttribute {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityItemAttribute::Fields(v);
  }
  ORV_ASSET_FIELDS()
};

constexpr float kFrame = 0.02f;
constexpr int kFrames = 3000;  // 60 s of game time

// `side` heroes against as many enemies (three at most) on an arena over a floor, with the real
// battle units and the base AI, walking on character controllers; nobody can fall, so the battle
// runs its whole minute.
struct WholeBattle {
  Orv::Engine::Log::Capture quiet;  // the arena reports the camera rig, audio and screens it lacks
  World world;
  Item attack;
  Orv::Common::RandomGenerator random{7};
  BattleArena* arena = nullptr;
  PlayerParty* party = nullptr;
  std::vector<GameObject*> gang;

  explicit WholeBattle(int side) {
    Orv::Common::Tools::SetRandomSource(&random);
    auto& blow = attack.AddAttribute(std::make_shared<Blow>());
    blow.rangeType = RangeType::melee;
    blow.targetType = TargetType::enemy;
    blow.abilityAttributeSlots = {{AbilityAttributeSlotId::baseValue, 10.0f, 0.0f}};
    auto& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 100.0f});
    floor.AddComponent<BoxCollider>().size = {100.0f, 1.0f, 100.0f};
    auto& partyObject = GameObject::Create("Party");
    partyObject.AddComponent<Inventory>();
    party = &partyObject.AddComponent<PlayerParty>();
    arena = &Orv::Testing::ArenaWithSpots("Arena", {0.0f, 0.0f, 100.0f}, 3);
    for (int i = 0; i < side; ++i) {
      GameObject& hero = Unit("Hero" + std::to_string(i), Orv::Common::Tags::player, 10.0f + 5.0f * i);
      hero.AddComponent<HeroUnitInfo>().heroID = hero.name();
      party->heroList.emplace_back(&hero);
      party->activeParty.emplace_back(&hero);
    }
    for (int i = 0; i < side; ++i) {
      GameObject& enemy = Unit("Enemy" + std::to_string(i), Orv::Common::Tags::enemy, 12.0f + 4.0f * i);
      enemy.AddComponent<EnemyUnitInfo>().enemyId = enemy.name();
      gang.push_back(&enemy);
    }
  }
  ~WholeBattle() { Orv::Common::Tools::SetRandomSource(nullptr); }

  GameObject& Unit(const std::string& name, const std::string& tag, float spd) {
    auto& go = GameObject::Create(name);
    go.SetTag(tag);
    go.transform().SetPosition({0.0f, 0.0f, 0.0f});
    auto& controller = go.AddComponent<CharacterController>();
    controller.radius = 0.4f;
    controller.center = {0.0f, 1.0f, 0.0f};
    go.AddComponent<UnitState>();
    auto& stats = go.AddComponent<UnitStats>();
    stats.alreadyInitialized = true;
    stats.data.maxHp = stats.data.hp = 1e9f;
    stats.data.spd = spd;
    stats.data.accuracy = 100.0f;
    go.AddComponent<UnitMoveStats>().runSpeed = 8.0f;
    auto& abilities = go.AddComponent<UnitAbilities>();
    abilities.initialData.defaultAttack = abilities.data.defaultAttack = AbilitySlot(&attack, 1);
    go.AddComponent<UnitBattleAI>();
    go.AddComponent<UnitBattleController>();
    return go;
  }
};

}  // namespace

// A battle of 60 s of game time in 0.02 s frames, from the arena's set-up on: the real arena,
// units, AIs and character controllers. The counters give the cost of a frame in the battle's
// first and last 20 s, which should match.
static void PlayWholeBattle(benchmark::State& state, int side) {
  double first = 0.0, last = 0.0;
  int64_t turns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<WholeBattle>(side);
    state.ResumeTiming();
    battle->arena->Battle(*battle->party, battle->gang, {});
    for (int f = 0; f < kFrames; ++f) {
      const auto start = std::chrono::steady_clock::now();
      Runner::RunFrames(battle->world, 1, kFrame);
      const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (f < kFrames / 3) first += spent;
      else if (f >= 2 * kFrames / 3) last += spent;
    }
    state.PauseTiming();
    for (const auto& hero : battle->arena->heroes) turns += hero ? hero->GetComponent<UnitBattleAI>()->turnCounter : 0;
    battle.reset();
    state.ResumeTiming();
  }
  const double frames = static_cast<double>(state.iterations()) * (kFrames / 3);
  state.counters["first20s_us_per_frame"] = first / frames * 1e6;
  state.counters["last20s_us_per_frame"] = last / frames * 1e6;
  state.counters["hero_turns"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}

// Three heroes against three enemies.
static void BM_WholeBattle3v3(benchmark::State& state) { PlayWholeBattle(state, 3); }
BENCHMARK(BM_WholeBattle3v3)->Unit(benchmark::kMillisecond);
// One against one: beside the 3-vs-3 battle it gives the cost of a frame per unit.
static void BM_WholeBattle1v1(benchmark::State& state) { PlayWholeBattle(state, 1); }
BENCHMARK(BM_WholeBattle1v1)->Unit(benchmark::kMillisecond);
