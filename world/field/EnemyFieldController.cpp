/*
 * Runs a roaming enemy through a state machine of idle, patrol, detect, chase, lost and return.
 * The constructor builds and links the states, Awake starts in idle, and Update steps the machine
 * while the enemy is free to move. The states receive this controller, whose helpers answer for
 * sight, tactic, speed and movement with a fallback when a component is missing. A gang list
 * shared between enemies carries an alert from one to the others.
 */
#include "world/field/EnemyFieldController.h"

#include <algorithm>

#include "battle/unit/UnitMovementHelper.h"
#include "engine/core/World.h"
#include "rpg/RpgController.h"
#include "world/field/EnemyFieldControllerStates.h"
#include "world/field/EnemySight.h"
#include "world/field/EnemySound.h"

namespace Orv::Rpg {

using Engine::GameObject;
using Engine::Vector3;

namespace {
// An enemy without move stats walks and runs at the stats' defaults.
constexpr float kDefaultWalkSpeed = 3.0f;
constexpr float kDefaultRunSpeed = 6.0f;
}  // namespace

EnemyFieldController::EnemyFieldController()
    : idleState(std::make_shared<EnemyFieldControllerIdleState>(*this)),
      patrolState(std::make_shared<EnemyFieldControllerPatrolState>(*this)),
      detectState(std::make_shared<EnemyFieldControllerDetectState>(*this)),
      chaseState(std::make_shared<EnemyFieldControllerChaseState>(*this)),
      lostState(std::make_shared<EnemyFieldControllerLostState>(*this)),
      returnState(std::make_shared<EnemyFieldControllerReturnState>(*this)) {
  stateMachine.AddState(idleState);
  stateMachine.AddState(patrolState);
  stateMachine.AddState(detectState);
  stateMachine.AddState(chaseState);
  stateMachine.AddState(lostState);
  stateMachine.AddState(returnState);
  // By these links chase is entered only from detect or lost, and return only from lost.
  // AlertedByAlly goes round them with ChangeState.
  stateMachine.AddTransition(*idleState, *patrolState, EnemyFieldControllerIdleState::FINISH_PATROL);
  stateMachine.AddTransition(*idleState, *detectState, EnemyFieldControllerIdleState::FINISH_DETECT);
  stateMachine.AddTransition(*patrolState, *idleState, EnemyFieldControllerPatrolState::FINISH_IDLE);
  stateMachine.AddTransition(*patrolState, *detectState, EnemyFieldControllerPatrolState::FINISH_DETECT);
  stateMachine.AddTransition(*detectState, *chaseState, EnemyFieldControllerDetectState::FINISH_CHASE);
  stateMachine.AddTransition(*detectState, *lostState, EnemyFieldControllerDetectState::FINISH_LOST);
  stateMachine.AddTransition(*chaseState, *lostState, EnemyFieldControllerChaseState::FINISH_LOST);
  stateMachine.AddTransition(*lostState, *chaseState, EnemyFieldControllerLostState::FINISH_CHASE);
  stateMachine.AddTransition(*lostState, *returnState, EnemyFieldControllerLostState::FINISH_RETURN);
  stateMachine.AddTransition(*returnState, *idleState, EnemyFieldControllerReturnState::FINISH_IDLE);
  stateMachine.AddTransition(*returnState, *detectState, EnemyFieldControllerReturnState::FINISH_DETECT);
}

// The destructor body runs before members are destroyed, so the states and this controller's data
// still exist during Cleanup.
EnemyFieldController::~EnemyFieldController() { stateMachine.Cleanup(); }

void EnemyFieldController::Awake() {
  m_characterController = GetComponent<Engine::CharacterController>();
  m_unitState = GetComponent<UnitState>();
  m_enemySound = GetComponent<EnemySound>();
  m_animator = GetComponent<Engine::Animator>();
  m_unitMoveStats = GetComponent<UnitMoveStats>();
  stateMachine.Begin(*idleState);
}

template <class T>
T* EnemyFieldController::Sibling(Engine::Handle<T>& cache) const {
  // Looks again for as long as the cache is empty, so a component added after Awake is found on
  // its next use.
  if (!cache) cache = GetComponent<T>();
  return cache.Get();
}

void EnemyFieldController::Update() {
  // The clamp makes the exact comparison with zero below reliable: 0.010 left minus a 0.016 frame
  // is stored as 0, not -0.006. The stun also runs down while movement is disabled.
  ctrFieldStunDuration = std::max(0.0f, ctrFieldStunDuration - Engine::Time::deltaTime());
  isMoveEnabled = IsMoveEnabled();
  if (isMoveEnabled && ctrFieldStunDuration == 0.0f) stateMachine.Step();
}

std::vector<GameObject*> EnemyFieldController::Gang() {
  if (!gang) gang = std::make_shared<GangList>();
  // An enemy joins its list here, on first use, and the search keeps it from being added twice.
  if (std::none_of(gang->begin(), gang->end(), [this](const auto& member) { return member.Get() == &gameObject(); }))
    gang->emplace_back(gameObject());
  // Returns a separate list of live members, so callers can loop over it even if the shared one
  // grows meanwhile. Handles of destroyed members are skipped but stay in the shared list.
  std::vector<GameObject*> members;
  for (const auto& member : *gang)
    if (member) members.push_back(member.Get());
  return members;
}

// Null gives a fresh empty list, so gang is never null after this. The enemy itself is added by
// the next Gang call.
void EnemyFieldController::SetGang(std::shared_ptr<GangList> list) { gang = list ? std::move(list) : std::make_shared<GangList>(); }

bool EnemyFieldController::IsMoveEnabled() const {
  // A running battle holds every enemy of this kind, whatever its own unit state says.
  if (const RpgController* game = RpgController::Instance(); game && game->inBattle) return false;
  const UnitState* state = Sibling(m_unitState);
  // An enemy without a UnitState may move.
  return !state || (!state->inBattle() && !state->inEvent());
}

bool EnemyFieldController::IsOwnCollider(const Engine::Collider& collider) const {
  if (&collider.gameObject() != &gameObject()) return false;
  const EnemySight* sight = enemySight.Get();
  // The sight collider can sit on the same object, but it is a detection volume and not the body,
  // so it is excluded.
  return !sight || sight->m_Collider.Get() != &collider;
}

void EnemyFieldController::AlertOthers() {
  OnPlayerDetect.Invoke();
  // The event above fires regardless, but an enemy alerted by an ally does not pass the alert on.
  // If A alerts B, B's own AlertOthers tells nobody while its flag is set, so the two cannot keep
  // alerting each other.
  if (!tactic().alertsOthers || alertedByAlly) return;
  const Vector3 seen = LastSighting();
  for (GameObject* member : Gang()) {
    if (member == &gameObject()) continue;
    if (auto* other = member->GetComponent<EnemyFieldController>()) other->AlertedByAlly(seen);
  }
}

void EnemyFieldController::AlertedByAlly(Vector3 lastSighting) {
  if (tactic().IsPassive()) return;
  // The sighting and the flag are set before the state change, so that detect already finds them
  // when it is entered.
  if (EnemySight* sight = enemySight.Get()) sight->lastSighting = lastSighting;
  alertedByAlly = true;
  stateMachine.ChangeState(*detectState);
}

void EnemyFieldController::UpdateAnimatorSpeed(float speed) const {
  if (Engine::Animator* animator = Sibling(m_animator)) animator->SetFloat("Speed", speed);
}

const RoamTacticData& EnemyFieldController::tactic() const {
  // Static, so the returned reference stays valid when no profile is assigned.
  static const RoamTacticData defaults;
  const RoamTactic* profile = roamTactic.Get();
  return profile ? static_cast<const RoamTacticData&>(*profile) : defaults;
}

bool EnemyFieldController::PlayerInSight() const {
  const EnemySight* sight = enemySight.Get();
  return sight && sight->playerInSight;
}

bool EnemyFieldController::PlayerInRadius() const {
  const EnemySight* sight = enemySight.Get();
  return sight && sight->playerInRadius;
}

Vector3 EnemyFieldController::LastSighting() const {
  const EnemySight* sight = enemySight.Get();
  // Without sight the enemy's own position is the answer, which as a target leads nowhere.
  return sight ? sight->lastSighting : transform().position();
}

bool EnemyFieldController::MoveTo(Vector3 target, float speed) const {
  Engine::CharacterController* controller = Sibling(m_characterController);
  // Without a character controller the result is true although nothing moved.
  return !controller || UnitMovementHelper::MoveToPos(*controller, speed, target, true);
}

bool EnemyFieldController::WithinChaseRadius() const {
  // Measured from originalPosition, not from the player, and the edge counts as inside: with a
  // radius of 10, a distance of exactly 10 still passes.
  return Engine::Math::Distance(transform().position(), originalPosition) <= tactic().chaseRadius;
}

float EnemyFieldController::WalkSpeed() const {
  const UnitMoveStats* stats = Sibling(m_unitMoveStats);
  return stats ? stats->walkSpeed : kDefaultWalkSpeed;
}

float EnemyFieldController::RunSpeed() const {
  const UnitMoveStats* stats = Sibling(m_unitMoveStats);
  return stats ? stats->runSpeed : kDefaultRunSpeed;
}

// Null when the object has no EnemySound, so callers must check.
EnemySound* EnemyFieldController::sound() const { return Sibling(m_enemySound); }

}  // namespace Orv::Rpg
