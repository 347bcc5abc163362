#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/arena/BattleArena.h"
#include "battle/arena/EnemyParty.h"
#include "battle/unit/UnitBattleController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Testing {

// Stands in for the battle unit controller: it records what the arena asks of it and keeps the
// turn rules the arena relies on, in its own small form. While the arena lets the gauges tick it
// counts a tick per frame and queues itself after `readyAfter` ticks; at the head of the queue it
// runs `onTurn` once and leaves the queue `turnFrames` frames later; a dead unit leaves the queue.
class FakeBattler : public Rpg::UnitBattleController {
 public:
  struct Init {
    Engine::Handle<Rpg::BattleArena> arena;
    Engine::Handle<Engine::Transform> spot;
    int32_t spotId;
  };
  std::vector<Init> inits;
  int returns = 0;
  int victories = 0;
  int statusClears = 0;
  std::vector<std::string>* journal = nullptr;  // shared record of calls across units, in order

  int readyAfter = -1;  // never queues by itself
  int turnFrames = 1;
  std::function<void(FakeBattler&)> onTurn;
  int ticks = 0;    // frames ticked since the last turn
  bool queued = false;

  void Start() override {}
  void Update() override;

  void InitBattle(Rpg::BattleArena& arena, Engine::Transform& spawn, int32_t spawnId) override {
    inits.push_back({&arena, &spawn, spawnId});
    battleArena = &arena;
    spawnPoint = &spawn;
    spawnPointId = spawnId;
    fieldPoint = transform().position();
    transform().SetPosition(spawn.position());
    if (auto* state = GetComponent<Rpg::UnitState>()) {
      state->SetInBattle(true);
      state->SetInEvent(false);
    }
    ticks = 0;
    queued = false;
    Note("init");
  }
  void ReturnFromBattle() override {
    ++returns;
    battleArena = nullptr;
    transform().SetPosition(fieldPoint);
    if (auto* state = GetComponent<Rpg::UnitState>()) {
      state->SetInBattle(false);
      state->SetInEvent(false);
    }
    Note("return");
  }
  void RunVictory() override {
    ++victories;
    Note("victory");
  }
  void RemoveAllStatus() override {
    ++statusClears;
    Note("clearStatus");
  }

  Rpg::UnitStats& stats() const { return *GetUnitStats(); }
  void Kill() { stats().data.hp = 0.0f; }
  void Note(const std::string& what) {
    if (journal) journal->push_back(gameObject().name() + " " + what);
  }

 private:
  int m_acting = 0;
};

inline void FakeBattler::Update() {
  Rpg::BattleArena* arena = battleArena.Get();
  if (!arena) return;
  if (stats().IsDead()) {
    arena->DequeueUnit(*this);
    queued = false;
    return;
  }
  if (!queued) {
    if (!arena->IsTurnTickAllowed()) return;
    ++ticks;
    if (readyAfter >= 0 && ticks >= readyAfter) {
      arena->QueueUnit(*this);
      queued = true;
    }
    return;
  }
  if (!arena->IsActingTurn(*this)) return;
  if (m_acting++ == 0 && onTurn) onTurn(*this);
  if (m_acting >= turnFrames) {
    arena->DequeueUnit(*this);
    queued = false;
    m_acting = 0;
    ticks = 0;
  }
}

// An arena at `at` with `spots` hero and enemy spots one unit apart (heroes 5 south, enemies 5
// north), an inactive camera of its own, and its enemy party with the loot inventory.
inline Rpg::BattleArena& ArenaWithSpots(const std::string& name, Engine::Vector3 at, int spots = 4) {
  auto& go = Engine::GameObject::Create(name);
  go.transform().SetPosition(at);
  go.AddComponent<Rpg::Inventory>();
  go.AddComponent<Rpg::EnemyParty>();
  auto& a = go.AddComponent<Rpg::BattleArena>();
  for (int i = 0; i < spots; ++i) {
    a.playerSpots.emplace_back(&Engine::GameObject::Create("HeroSpot", &go.transform()).transform());
    a.playerSpots.back()->SetPosition(at + Engine::Vector3(static_cast<float>(i), 0.0f, -5.0f));
    a.enemySpots.emplace_back(&Engine::GameObject::Create("EnemySpot", &go.transform()).transform());
    a.enemySpots.back()->SetPosition(at + Engine::Vector3(static_cast<float>(i), 0.0f, 5.0f));
  }
  a.cam = &Engine::GameObject::Create("ArenaCam", &go.transform());
  a.cam->SetActive(false);
  return a;
}

}  // namespace Orv::Testing
