/*
 * Lets a townsperson alternate between standing and walking, with two states that each finish into
 * the other. Awake builds and links them and begins with idle; Update steps the machine only
 * outside battles and events, so the idle timer stops along with the walk. The patrol state gets
 * its speed and character controller from the component, which looks them up on first use.
 */
#include "world/field/NpcFieldController.h"

#include "battle/unit/UnitMovementHelper.h"
#include "engine/core/World.h"
#include "framework/core/Tools.h"
#include "world/field/FieldMovement.h"

namespace Orv::Rpg {

void NpcFieldControllerIdleState::Enter() { waitTime = Common::Tools::Random(minIdle, maxIdle); }

void NpcFieldControllerIdleState::Step() {
  waitTime -= Engine::Time::deltaTime();
  if (waitTime <= 0.0f) Finish(FINISH_PATROL);
}

void NpcFieldControllerPatrolState::Enter() {
  const Engine::Vector3 here = unit->transform().position();
  // Measured from where the character stands now, not from a fixed home, so successive walks can
  // drift further than patrolRadius from the start.
  destination = here + FieldMovement::RandomInsideSphere(patrolRadius);
  destination.y = here.y;
}

void NpcFieldControllerPatrolState::Step() {
  Engine::CharacterController* controller = unit->characterController();
  // Without a character controller the walk ends at once and the character goes back to idling.
  if (!controller || UnitMovementHelper::MoveToPos(*controller, unit->WalkSpeed(), destination, true)) Finish(FINISH_IDLE);
}

void NpcFieldController::Awake() {
  m_unitState = GetComponent<UnitState>();
  // The states take copies of these numbers, so changing the fields after Awake does not affect
  // them.
  idleState = std::make_shared<NpcFieldControllerIdleState>(minIdle, maxIdle);
  patrolState = std::make_shared<NpcFieldControllerPatrolState>(*this, patrolRadius);
  stateMachine.AddState(idleState);
  stateMachine.AddState(patrolState);
  stateMachine.AddTransition(*idleState, *patrolState, NpcFieldControllerIdleState::FINISH_PATROL);
  stateMachine.AddTransition(*patrolState, *idleState, NpcFieldControllerPatrolState::FINISH_IDLE);
  stateMachine.Begin(*idleState);
}

void NpcFieldController::Update() {
  // Looks again while the handle is empty, so a UnitState added later still counts. With none at
  // all the character wanders freely.
  if (!m_unitState) m_unitState = GetComponent<UnitState>();
  const UnitState* state = m_unitState.Get();
  if (state && state->inBattle()) {
    m_MoveEnabled = false;
    return;
  }
  const bool inEvent = state && state->inEvent();
  m_MoveEnabled = !inEvent;
  if (!inEvent) stateMachine.Step();
}

Engine::CharacterController* NpcFieldController::characterController() const {
  if (!m_characterController) m_characterController = GetComponent<Engine::CharacterController>();
  return m_characterController.Get();
}

float NpcFieldController::WalkSpeed() const {
  if (!m_unitMoveStats) m_unitMoveStats = GetComponent<UnitMoveStats>();
  const UnitMoveStats* stats = m_unitMoveStats.Get();
  return stats ? stats->walkSpeed : 3.0f;
}

}  // namespace Orv::Rpg
