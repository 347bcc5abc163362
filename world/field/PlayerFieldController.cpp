/*
 * Runs a hero's idle, controlled and follow states and keeps a trail of past positions. The
 * constructor links the states, but the machine begins only in Awake. Each Update first settles
 * whether the hero may move, forcing idle if not, and then steps the current state. The trail is
 * separate from the machine: StoreCurrentPos adds to it, and GetPartyPosition reads places from
 * it.
 */
#include "world/field/PlayerFieldController.h"

#include "engine/core/GameObject.h"
#include "rpg/PlayerParty.h"
#include "world/field/PlayerFieldControllerStates.h"

namespace Orv::Rpg {

PlayerFieldController::PlayerFieldController()
    : idleState(std::make_shared<PlayerFieldControllerIdleState>(*this)),
      controlledState(std::make_shared<PlayerFieldControllerControlledState>(*this)),
      followState(std::make_shared<PlayerFieldControllerFollowState>(*this)) {
  stateMachine.AddState(idleState);
  stateMachine.AddState(controlledState);
  stateMachine.AddState(followState);
  stateMachine.AddTransition(*idleState, *controlledState, PlayerFieldControllerIdleState::CONTROL);
  stateMachine.AddTransition(*idleState, *followState, PlayerFieldControllerIdleState::FOLLOW);
  // No transition leads back to idle; only CheckAnyTransitions puts a running hero there.
  stateMachine.AddTransition(*controlledState, *followState, PlayerFieldControllerControlledState::FOLLOW);
  stateMachine.AddTransition(*followState, *controlledState, PlayerFieldControllerFollowState::CONTROL);
}

PlayerFieldController::~PlayerFieldController() { stateMachine.Cleanup(); }

void PlayerFieldController::Awake() {
  m_animator = GetComponent<Engine::Animator>();
  m_characterController = GetComponent<Engine::CharacterController>();
  m_unitState = GetComponent<UnitState>();
  m_unitMoveStats = GetComponent<UnitMoveStats>();
  m_unitPlayerParty = GetComponent<UnitPlayerParty>();
  stateMachine.Begin(*idleState);
}

template <class T>
T* PlayerFieldController::Sibling(Engine::Handle<T>& cache) const {
  // Siblings added after this component are found on first use.
  if (!cache) cache = GetComponent<T>();
  return cache.Get();
}

void PlayerFieldController::Update() {
  // Must come before the step, so that in the frame a battle or event begins the idle state is
  // stepped and not the one that was moving the hero.
  CheckAnyTransitions();
  stateMachine.Step();
}

void PlayerFieldController::OnTriggerEnter(Engine::Collider& other) {
  // Uses the flag from the latest Update, so triggers do not reach the states while the hero is
  // frozen.
  if (m_MoveEnabled) stateMachine.TriggerEnter(other);
}

bool PlayerFieldController::IsMovable() const {
  const UnitState* state = Sibling(m_unitState);
  // A hero without a UnitState counts as free to move.
  return !state || (!state->inBattle() && !state->inEvent());
}

void PlayerFieldController::CheckAnyTransitions() {
  m_MoveEnabled = IsMovable();
  // The test for the current state keeps idle from being entered anew on every frozen frame.
  if (!m_MoveEnabled && !stateMachine.IsCurrentAction(idleState->GetKey())) stateMachine.ChangeState(*idleState);
}

void PlayerFieldController::StoreCurrentPos() {
  const Engine::Vector3 position = transform().position();
  // The oldest point is at the front and the newest at the back. Standing still adds nothing, as a
  // new point must lie more than 0.1 from the last.
  if (storedPos.empty() || Engine::Math::Distance(storedPos.back(), position) > 0.1f) storedPos.push_back(position);
  // At most one point is added and one dropped per call, so a full trail keeps its size; after the
  // limit is lowered it shrinks by one point per call.
  if (static_cast<float>(storedPos.size()) > storedPosLimit) storedPos.erase(storedPos.begin());
}

void PlayerFieldController::ClearStoredPos() {
  storedPos.clear();
  // Leaves one point, so the next GetPartyPosition has a place from the new trail to return.
  storedPos.push_back(transform().position());
}

Engine::Vector3 PlayerFieldController::GetPartyPosition(int32_t index) const {
  if (storedPos.empty()) return transform().position();
  // The offsets count from the oldest point, so a larger one lies closer to the newest. An index
  // other than 1 or 2 reads the oldest.
  int32_t at = index == 2 ? storedPosIndex2 : index == 1 ? storedPosIndex1 : 0;
  if (at < 0) at = 0;
  // A trail still too short gives its newest point: with 5 points stored, an offset of 8 returns
  // the fifth.
  if (static_cast<size_t>(at) >= storedPos.size()) return storedPos.back();
  return storedPos[static_cast<size_t>(at)];
}

PlayerParty* PlayerFieldController::party() const {
  UnitPlayerParty* link = Sibling(m_unitPlayerParty);
  return link ? link->playerParty.Get() : nullptr;
}

bool PlayerFieldController::IsLeader() const {
  PlayerParty* fellows = party();
  // Without a party the hero is not a leader, even when alone.
  return fellows && fellows->GetLeader() == &gameObject();
}

UnitMoveStats* PlayerFieldController::moveStats() const { return Sibling(m_unitMoveStats); }
UnitPlayerParty* PlayerFieldController::unitPlayerParty() const { return Sibling(m_unitPlayerParty); }
Engine::CharacterController* PlayerFieldController::characterController() const { return Sibling(m_characterController); }

void PlayerFieldController::SetAnimatorSpeed(float speed) const {
  if (Engine::Animator* animator = Sibling(m_animator)) animator->SetFloat("Speed", speed);
}

}  // namespace Orv::Rpg
