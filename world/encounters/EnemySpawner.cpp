/*
 * Drives one placed enemy through three states: active, waiting to respawn, and deactivated. Awake
 * builds the states and Start enters the active one; from there a death leads to the respawn wait
 * and failing conditions lead to deactivation. The trigger callbacks only keep playerInRange
 * current, which StepRespawn reads before it brings the enemy back.
 */
#include "world/encounters/EnemySpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/core/Tools.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"
#include "world/events/Conditions.h"
#include "world/level/FieldLeader.h"

namespace Orv::Rpg {

void EnemySpawner::Awake() {
  if (Engine::GameObject* go = enemy.Get()) {
    enemyStats = go->GetComponent<UnitStats>();
    enemyState = go->GetComponent<UnitState>();
  } else {
    Engine::Log::Error("EnemySpawner '" + name() + "': no enemy to manage");
  }
  ShowEnemy(false);
  respawnCtr = respawnTime;
  stateMachine.AddState(ActiveState, [this] { EnterActive(); }, [this] { StepActive(); }, nullptr);
  stateMachine.AddState(
      RespawnState,
      [this] {
        ShowEnemy(false);
        respawnCtr = respawnTime;
      },
      [this] { StepRespawn(); }, nullptr);
  // This state has no step, so the spawner stays in it until ActivateEnemy is called again.
  stateMachine.AddState(DeactivateState, [this] { ShowEnemy(false); }, nullptr, nullptr);
}

void EnemySpawner::ActivateEnemy() { stateMachine.Begin(ActiveState); }

bool EnemySpawner::VerifyConditions() { return AllValid(conditions); }

void EnemySpawner::OnTriggerEnter(Engine::Collider& other) {
  if (FieldLeader::IsCollider(other)) playerInRange = true;
}

void EnemySpawner::OnTriggerExit(Engine::Collider& other) {
  if (FieldLeader::IsCollider(other)) playerInRange = false;
}

void EnemySpawner::ShowEnemy(bool shown) {
  Engine::GameObject* go = enemy.Get();
  if (!go) return;
  // Moved while still hidden, so an enemy that roamed off reappears at the spawner.
  if (shown) go->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  go->SetActive(shown);
}

void EnemySpawner::EnterActive() {
  if (UnitStats* stats = enemyStats.Get()) stats->InitData();
  ShowEnemy(true);
  // The roll also applies to each respawn, so with a chance below 100 a beaten enemy may stay away
  // for good.
  if (!Common::Tools::Roll(chance)) stateMachine.ChangeState(DeactivateState);
}

void EnemySpawner::StepActive() {
  const UnitStats* stats = enemyStats.Get();
  const UnitState* state = enemyState.Get();
  // A dead enemy is left alone while its battle runs, since entering the respawn state hides it.
  // Without a UnitState it counts as not in battle.
  if (respawn && stats && stats->IsDead() && !(state && state->inBattle())) stateMachine.ChangeState(RespawnState);
  // Checked in the same frame: failing conditions win over a respawn.
  if (!VerifyConditions()) stateMachine.ChangeState(DeactivateState);
}

void EnemySpawner::StepRespawn() {
  // The timer runs on while the leader is inside, so once it is used up the enemy returns in the
  // first step after the leader leaves.
  if (respawnCtr <= 0.0f && !playerInRange) {
    stateMachine.ChangeState(ActiveState);
    return;
  }
  respawnCtr -= Engine::Time::deltaTime();
}

}  // namespace Orv::Rpg
