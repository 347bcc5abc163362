#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/arena/BattleArena.h"
#include "battle/unit/ItemTarget.h"
#include "battle/unit/UnitBattleController.h"
#include "battle/unit/UnitBattleControllerStates.h"
#include "battle/ai/UnitBattleAI.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "framework/core/Tags.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/units/AreaPoints.h"
#include "rpg/units/CharacterAnimationEventHandler.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitMoveStats.h"
#include "rpg/units/UnitSound.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/engine/BattlerAnimator.h"
#include "tests/support/rpg/FakeBattleUnit.h"
#include "tests/support/rpg/RpgFixture.h"

namespace Orv::Testing {

// The arena's turn queue and next-form hand-over, standing in for the rest of the arena: it
// queues for real and logs every call with the game time it came at.
class RecordingArena : public Rpg::BattleArena {
 public:
  struct Call {
    std::string what;  // "queue", "dequeue", "next phase"
    std::string unit;
    double time = 0.0;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;

  void QueueUnit(Rpg::UnitBattleController& unit) override {
    Log("queue", unit);
    if (std::find(unitQueue.begin(), unitQueue.end(), &unit) == unitQueue.end()) unitQueue.emplace_back(&unit);
  }
  void DequeueUnit(Rpg::UnitBattleController& unit) override {
    Log("dequeue", unit);
    std::erase_if(unitQueue, [&](const Engine::Handle<Rpg::UnitBattleController>& u) { return u == &unit; });
  }
  bool IsTurnTickAllowed() const override { return unitQueue.empty() && tickAllowed; }
  bool IsActingTurn(const Rpg::UnitBattleController& unit) const override {
    return !unitQueue.empty() && unitQueue.front() == &unit;
  }
  // The next form stands on the old form's spot and joins its side.
  void AddBattlerNextPhase(Engine::GameObject& battler, Rpg::UnitBattleController& original) override {
    Log("next phase", original);
    battler.SetActive(true);
    auto* next = battler.GetComponent<Rpg::UnitBattleController>();
    if (!next || !original.spawnPoint) return;
    (original.gameObject().CompareTag(Common::Tags::enemy) ? enemies : heroes).emplace_back(next);
    next->InitBattle(*this, *original.spawnPoint, original.spawnPointId);
  }

 private:
  void Log(const std::string& what, const Rpg::UnitBattleController& unit) {
    calls.push_back({what, unit.gameObject().name(), Engine::World::Current().GameTime()});
  }
};

// A voice that counts what it was asked to say.
class CountingSound : public Rpg::UnitSound {
 public:
  std::vector<std::string> said;
  void PlayAbility(const Rpg::AbilityItemAttribute*) override { said.push_back("ability"); }
  void PlayHit() override { said.push_back("hit"); }
  void PlayThanks() override { said.push_back("thanks"); }
  void PlayDeath() override { said.push_back("death"); }
};

// The body a battler walks and animates with: anchors, the test animator with its event relay
// and a character controller.
inline void AddBattlerBody(Engine::GameObject& go, const BattlerAnimators& animators, bool walkTriggers = true) {
  AddAnchors(go);
  animators.AddTo(go, walkTriggers);
  go.AddComponent<Rpg::CharacterAnimationEventHandler>();
  auto& controller = go.AddComponent<Engine::CharacterController>();
  controller.radius = 0.4f;
  controller.center = {0.0f, 1.0f, 0.0f};
}

// How a test battler is made.
struct UnitOptions {
  std::string tag = Common::Tags::player;
  float hp = 100.0f;
  bool walkTriggers = true;  // the animator has "Forward" and "Back"
  bool sound = false;
  float runSpeed = 8.0f;
};

// Battlers with every part a battle unit carries (stats, state, move stats, abilities, the base
// AI, the test animator with its event relay, a character controller on a floor, anchors), on
// the spots of a recording arena. Frames are 1/64 s, so every time sums exactly.
class UnitBattleFixture : public RpgFixture {
 public:
  static constexpr float kFrame = 1.0f / 64.0f;

  UnitBattleFixture() {
    options->gameSpeed = 1.0f;
    auto& floor = Engine::GameObject::Create("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::BoxCollider>().size = {200.0f, 1.0f, 200.0f};
    auto& arenaObject = Engine::GameObject::Create("Arena");
    arena = &arenaObject.AddComponent<RecordingArena>();
    arena->tickAllowed = true;
    arena->averageSpeed = 1.0f;
    attack = Ability([](PlainAbility& a) {
      a.rangeType = Rpg::RangeType::melee;
      a.targetType = Rpg::TargetType::enemy;
      a.abilityAttributeSlots = {Row(Rpg::AbilityAttributeSlotId::baseValue, 10.0f),
                                 Row(Rpg::AbilityAttributeSlotId::useCostSta, 1.0f)};
    });
  }

  // A spot on the hero row (z = 0, facing +z) or the enemy row (z = 10, facing -z).
  Engine::Transform& Spot(const std::string& tag, int index) {
    auto& spot = Engine::GameObject::Create("Spot", &arena->transform());
    const bool enemy = tag == Common::Tags::enemy;
    spot.transform().SetPosition({static_cast<float>(index) * 3.0f, 0.0f, enemy ? 10.0f : 0.0f});
    spot.transform().SetForward({0.0f, 0.0f, enemy ? -1.0f : 1.0f});
    return spot.transform();
  }

  // A battler standing in the field, not yet in the battle.
  Rpg::UnitBattleController& MakeUnit(const std::string& name, const UnitOptions& o = {}) {
    auto& go = Engine::GameObject::Create(name);
    go.SetTag(o.tag);
    go.transform().SetPosition({static_cast<float>(m_units++) * 3.0f, 0.0f, -20.0f});
    AddBattlerBody(go, animators, o.walkTriggers);
    auto& stats = go.AddComponent<Rpg::UnitStats>();
    stats.alreadyInitialized = true;
    stats.data.maxHp = stats.data.hp = o.hp;
    stats.data.maxMp = stats.data.mp = 50.0f;
    stats.data.spd = 10.0f;
    stats.data.accuracy = 100.0f;
    go.AddComponent<Rpg::UnitState>();
    go.AddComponent<Rpg::UnitMoveStats>().runSpeed = o.runSpeed;
    auto& abilities = go.AddComponent<Rpg::UnitAbilities>();
    abilities.data.defaultAttack = attack;
    go.AddComponent<Rpg::UnitBattleAI>();
    if (o.sound) go.AddComponent<CountingSound>();
    return go.AddComponent<Rpg::UnitBattleController>();
  }

  // A battler put on the next spot of its side (hero or enemy row) of the arena.
  Rpg::UnitBattleController& Battler(const std::string& name, const UnitOptions& o = {}) {
    auto& unit = MakeUnit(name, o);
    JoinBattle(unit);
    return unit;
  }
  void JoinBattle(Rpg::UnitBattleController& unit) {
    const bool enemy = unit.gameObject().CompareTag(Common::Tags::enemy);
    Rpg::BattlerList& side = enemy ? arena->enemies : arena->heroes;
    const int index = static_cast<int>(side.size());
    side.emplace_back(&unit);
    unit.unitStats->equipmentStatChange.firstStrike = 1.0f;  // the starting gauge is full without a draw
    unit.InitBattle(*arena, Spot(unit.gameObject().tag(), index), index);
    unit.unitStats->equipmentStatChange.firstStrike = 0.0f;
  }

  // An ability item whose attribute `setup` fills in; it lives as long as the test.
  Rpg::AbilitySlot Ability(const std::function<void(PlainAbility&)>& setup, int32_t level = 1,
                           Rpg::ItemType type = Rpg::ItemType::Ability) {
    auto ability = std::make_shared<PlainAbility>();
    ability->abilityType = Rpg::AbilityType::attack;
    ability->variance = 1.0f;
    setup(*ability);
    m_items.push_back(MakeAbilityItem("Ability" + std::to_string(m_items.size()), ability, type));
    return Rpg::AbilitySlot(m_items.back().get(), level);
  }
  static Rpg::AbilityAttributeSlot Row(Rpg::AbilityAttributeSlotId id, float val) { return {id, val, 0.0f}; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Frame() {
    world.Step(kFrame);
    for (auto& trace : m_traces) trace->Look();
  }
  // Steps until `done` holds; false when it did not within `maxFrames`.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 64 * 30) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  static std::string Key(Rpg::UnitBattleController& unit) { return unit.stateMachine().GetKey(); }

  // The unit's state keys as they change, each with the game time of the frame it changed in.
  struct Trace {
    struct Entry {
      std::string key;
      double time;
      bool operator==(const Entry&) const = default;
    };
    Engine::Handle<Rpg::UnitBattleController> unit;
    std::vector<Entry> entries;
    void Look() {
      if (!unit) return;
      const std::string key = unit->stateMachine().GetKey();
      if (entries.empty() || entries.back().key != key)
        entries.push_back({key, Engine::World::Current().GameTime()});
    }
  };
  Trace& Watch(Rpg::UnitBattleController& unit) {
    m_traces.push_back(std::make_unique<Trace>());
    m_traces.back()->unit = &unit;
    m_traces.back()->Look();
    return *m_traces.back();
  }

  BattlerAnimators animators;
  RecordingArena* arena = nullptr;
  // Every unit's default attack: a melee blow of 10 from the "Attack" animation.
  Rpg::AbilitySlot attack;

 private:
  std::vector<std::shared_ptr<Rpg::Item>> m_items;
  std::vector<std::unique_ptr<Trace>> m_traces;
  int m_units = 0;
};

}  // namespace Orv::Testing
