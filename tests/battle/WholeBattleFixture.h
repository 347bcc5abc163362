#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/arena/BattleArena.h"
#include "battle/arena/BattleHandOff.h"
#include "battle/BattleServices.h"
#include "battle/unit/UnitBattleController.h"
#include "battle/ai/UnitBattleAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/physics/Collider.h"
#include "framework/core/Services.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/LootTable.h"
#include "rpg/services/RpgServices.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitMoveStats.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"
#include "tests/battle/arena/ArenaFixture.h"
#include "tests/battle/unit/UnitBattleFixture.h"
#include "tests/support/engine/BattlerAnimator.h"
#include "tests/support/rpg/FakeBattleUnit.h"
#include "tests/support/rpg/FakeFieldEnemy.h"
#include "tests/support/rpg/FakeQuestEvents.h"

namespace Orv::Testing {

// The battle command menu: it remembers the unit that asked and, on the frame after, answers
// with the unit's default attack at its first living opponent, or with `answer` at the unit.
class FakeCommandMenu : public Engine::Component, public Rpg::IBattleCommandUI {
 public:
  std::vector<std::pair<std::string, int>> calls;  // who asked, in which frame
  const int* frame = nullptr;                        // the frames run before the current one
  std::optional<Rpg::AbilitySlot> answer;

  void OnEnable() override { m_provided = Common::Services::Of(world()).Provide<Rpg::IBattleCommandUI>(*this); }
  void OnDisable() override { m_provided.Reset(); }
  void CallMenu(Rpg::UnitBattleController& owner) override {
    calls.emplace_back(owner.gameObject().name(), *frame + 1);
    m_asking = &owner;
    m_askedAt = *frame + 1;
  }
  void Update() override {
    Rpg::UnitBattleController* unit = m_asking.Get();
    if (!unit || *frame + 1 <= m_askedAt) return;
    m_asking = nullptr;
    if (answer) {
      unit->BattleMenuCommand(*answer, Rpg::BattlerList{unit});
      return;
    }
    const Rpg::BattlerList* opponents = unit->enemies();
    if (!opponents) return;
    for (const auto& target : *opponents)
      if (target && !target->GetUnitStats()->IsDead()) {
        unit->BattleMenuCommand(unit->unitAbilities->GetDefaultAttack(), Rpg::BattlerList{target});
        return;
      }
  }

 private:
  Engine::Handle<Rpg::UnitBattleController> m_asking;
  int m_askedAt = 0;
  Common::Services::Registration m_provided;
};

// How a whole-battle battler is made.
struct BattlerOptions {
  float spd = 10.0f;
  float hp = 100.0f;
  float atk = 0.0f;
  float exp = 0.0f;
  float gold = 0.0f;
  bool boss = false;
  bool loot = true;  // enemies: a loot table
};

// Whole battles with the real battle units: the arena fixture's level (party, arena, camera rig,
// audio, screens, bestiary), a floor under the arena, the level root's hand-off, the command
// menu, the quest events and battlers with every part a battle unit carries. Frames are 0.02 s,
// one stamina step each; `frame` counts them, so times are frame numbers, exact.
class WholeBattleFixture : public ArenaFixture {
 public:
  static constexpr float kStep = 0.02f;

  WholeBattleFixture() {
    options->gameSpeed = 1.0f;
    auto& floor = Engine::GameObject::Create("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 100.0f});
    floor.AddComponent<Engine::BoxCollider>().size = {400.0f, 1.0f, 400.0f};
    values->defaultAssets.battleSoundEffect = Rpg::RefTo(&battleSound);
    handOff = &Engine::GameObject::Create("Root").AddComponent<Rpg::BattleHandOff>();
    arenas = {arena};
    menu = &screens->gameObject().AddComponent<FakeCommandMenu>();
    menu->frame = &frame;

    auto ability = std::make_shared<PlainAbility>();
    ability->abilityType = Rpg::AbilityType::attack;
    ability->rangeType = Rpg::RangeType::melee;
    ability->targetType = Rpg::TargetType::enemy;
    ability->variance = 1.0f;
    ability->abilityAttributeSlots = {{Rpg::AbilityAttributeSlotId::baseValue, 10.0f, 0.0f}};
    m_items.push_back(MakeAbilityItem("Attack", ability));
    attack = Rpg::AbilitySlot(m_items.back().get(), 1);
  }

  // An active hero with a battle unit, the base AI and the default attack.
  Rpg::UnitBattleController& RealHero(const std::string& name, const BattlerOptions& o = {}) {
    Engine::GameObject& go = AddHero(name);
    go.SetTag(Common::Tags::player);
    go.transform().SetPosition({static_cast<float>(m_units++) * 3.0f, 0.0f, 0.0f});
    Rpg::UnitStats& stats = *go.GetComponent<Rpg::UnitStats>();
    SetStats(stats, o);
    return AddUnitParts<Rpg::UnitBattleAI>(go, {});
  }

  // A field enemy ("Enemy", with its identity, stats, loot table and field controller), whose
  // battle AI `T` `configure` sets up before the enemy wakes.
  template <class T = Rpg::UnitBattleAI>
  Rpg::UnitBattleController& RealEnemy(const std::string& id, const BattlerOptions& o = {},
                                       const std::function<void(T&)>& configure = {}) {
    auto& go = Engine::GameObject::Create(id);
    go.SetActive(false);
    go.transform().SetPosition({static_cast<float>(m_units++) * 3.0f, 0.0f, 20.0f});
    Rpg::UnitBattleController& unit = AddEnemyParts<T>(go, id, o, configure);
    go.SetActive(true);
    return unit;
  }
  // The same parts on an object made elsewhere (a summon's template).
  template <class T = Rpg::UnitBattleAI>
  Rpg::UnitBattleController& AddEnemyParts(Engine::GameObject& go, const std::string& id, const BattlerOptions& o = {},
                                           const std::function<void(T&)>& configure = {}) {
    go.SetTag(Common::Tags::enemy);
    go.AddComponent<Rpg::UnitState>();
    auto& info = go.AddComponent<Rpg::EnemyUnitInfo>();
    info.enemyId = id;
    info.isBoss = o.boss;
    Rpg::UnitStats& stats = go.AddComponent<Rpg::UnitStats>();
    SetStats(stats, o);
    stats.data.exp = o.exp;
    stats.data.gold = o.gold;
    if (o.loot) go.AddComponent<Rpg::LootTable>();
    go.AddComponent<FakeFieldEnemy>();
    return AddUnitParts<T>(go, configure);
  }

  // An ability of the kind `A` aimed as `target`, which lives as long as the test.
  template <class A>
  Rpg::AbilitySlot Ability(const std::string& name, Rpg::TargetType target, const std::function<void(A&)>& setup = {}) {
    auto ability = std::make_shared<A>();
    ability->targetType = target;
    ability->rangeType = Rpg::RangeType::ranged;
    if (setup) setup(*ability);
    m_items.push_back(MakeAbilityItem(name, ability));
    return Rpg::AbilitySlot(m_items.back().get(), 1);
  }

  static std::vector<Engine::GameObject*> Gang(std::initializer_list<Rpg::UnitBattleController*> units) {
    std::vector<Engine::GameObject*> out;
    for (auto* unit : units) out.push_back(&unit->gameObject());
    return out;
  }
  bool HandOff(std::initializer_list<Rpg::UnitBattleController*> gang) {
    return handOff->ActivateBattleArena(*party, Gang(gang), arenas, music);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Engine::Runner::RunFrames(world, 1, kStep);
      ++frame;
      for (auto& watch : m_watches) watch->Look(frame);
    }
  }
  // Frames until `done` holds (checked after each frame); false when it does not within `cap`.
  bool StepUntil(const std::function<bool()>& done, int cap = 50 * 120) {
    for (int i = 0; i < cap; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // A key's changes, each with the frame it was first seen after.
  struct Watch {
    struct Entry {
      std::string key;
      int frame;
      bool operator==(const Entry&) const = default;
    };
    std::function<std::string()> key;
    std::vector<Entry> entries;
    void Look(int frame) {
      const std::string now = key();
      if (entries.empty() || entries.back().key != now) entries.push_back({now, frame});
    }
    // The frame `k` was first entered at, -1 when never.
    int At(const std::string& k) const {
      for (const auto& e : entries)
        if (e.key == k) return e.frame;
      return -1;
    }
  };
  Watch& WatchKey(std::function<std::string()> key) {
    m_watches.push_back(std::make_unique<Watch>());
    m_watches.back()->key = std::move(key);
    m_watches.back()->Look(frame);
    return *m_watches.back();
  }
  Watch& WatchUnit(Rpg::UnitBattleController& unit) {
    return WatchKey([h = Engine::Handle<Rpg::UnitBattleController>(&unit)] {
      if (!h) return std::string("gone");
      return std::string(h->gameObject().activeSelf() ? "" : "hidden ") + h->stateMachine().GetKey();
    });
  }
  Watch& WatchArena() {
    return WatchKey([this] { return arena->stateMachine.GetKey(); });
  }

  static Rpg::UnitStats& StatsOf(const Rpg::UnitBattleController& unit) { return *unit.GetUnitStats(); }

  BattlerAnimators animators;
  Rpg::AbilitySlot attack;  // every battler's default attack: a melee blow of 10 at one enemy
  Engine::AudioClip battleSound{"BattleSound", 0.5f};
  Rpg::BattleHandOff* handOff = nullptr;
  std::vector<Engine::Handle<Rpg::BattleArena>> arenas;
  FakeCommandMenu* menu = nullptr;
  FakeQuestEvents quests;
  int frame = 0;

 private:
  static void SetStats(Rpg::UnitStats& stats, const BattlerOptions& o) {
    stats.alreadyInitialized = true;
    stats.data.maxHp = stats.data.hp = o.hp;
    stats.data.maxMp = stats.data.mp = 50.0f;
    stats.data.spd = o.spd;
    stats.data.atk = o.atk;
    stats.data.accuracy = 100.0f;
  }
  template <class T>
  Rpg::UnitBattleController& AddUnitParts(Engine::GameObject& go, const std::function<void(T&)>& configure) {
    AddBattlerBody(go, animators);
    go.AddComponent<Rpg::UnitMoveStats>().runSpeed = 8.0f;
    auto& abilities = go.AddComponent<Rpg::UnitAbilities>();
    abilities.initialData.defaultAttack = abilities.data.defaultAttack = attack;  // awake now or later
    T& ai = go.AddComponent<T>();
    if (configure) configure(ai);
    return go.AddComponent<Rpg::UnitBattleController>();
  }

  std::vector<std::shared_ptr<Rpg::Item>> m_items;
  std::vector<std::unique_ptr<Watch>> m_watches;
  int m_units = 0;
};

}  // namespace Orv::Testing
