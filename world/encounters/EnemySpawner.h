#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/core/FiniteStateMachine.h"
#include "world/state/Condition.h"

namespace Orv::Rpg {

class UnitState;
class UnitStats;

// Manages one roaming enemy placed in a level by hand (on an object with a trigger volume): shows
// it when the level starts if a chance roll and its conditions allow, hides it for good once its
// conditions fail, and brings a beaten enemy back a while later, but only while the leader is
// outside the volume.
class EnemySpawner : public Engine::Component {
 public:
  static constexpr const char* ActiveState = "ActiveState";
  static constexpr const char* RespawnState = "RespawnState";
  static constexpr const char* DeactivateState = "DeactivateState";

  Engine::Handle<Engine::GameObject> enemy;          // with UnitStats and UnitState
  std::vector<Engine::Handle<Condition>> conditions;  // all must hold for the enemy to show
  float chance = 100.0f;                              // percent, rolled at each activation
  float respawnTime = 300.0f;                         // seconds before a beaten enemy may return
  bool respawn = true;

  Engine::Handle<UnitStats> enemyStats;
  Engine::Handle<UnitState> enemyState;
  float respawnCtr = 0.0f;
  bool playerInRange = false;  // the leader is inside the volume
  Common::FiniteStateMachine stateMachine;

  // Caches the enemy's stats and state, hides it and builds the states; the machine starts in
  // Start, once the enemy's own components are set up.
  void Awake() override;
  void Start() override { ActivateEnemy(); }
  void Update() override { stateMachine.Step(); }
  void OnDestroy() override { stateMachine.Cleanup(); }
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  // Starts over: shows the enemy again, subject to the roll.
  void ActivateEnemy();
  // Every condition holds (each is asked; none holds trivially).
  bool VerifyConditions();

 private:
  void ShowEnemy(bool shown);
  void EnterActive();
  void StepActive();
  void StepRespawn();
};

}  // namespace Orv::Rpg
