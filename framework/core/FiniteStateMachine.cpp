/*
 * Runs one current state at a time and moves between states when they raise their transition
 * event. AddState subscribes ChangeState to that event, so a state's Finish comes back here, exits
 * the old state and enters the next within the same call. States must be added before transitions
 * from them are declared or Begin names them.
 */
#include "framework/core/FiniteStateMachine.h"

#include <stdexcept>

namespace Orv::Common {

void FiniteStateMachine::AddState(std::shared_ptr<IFiniteStateAction> state) {
  if (!state) throw std::invalid_argument("FiniteStateMachine::AddState: no state given");
  std::string key = state->GetKey();
  if (key.empty()) throw std::invalid_argument("FiniteStateMachine::AddState: a state needs a key");
  if (m_Actions.contains(key))
    throw std::invalid_argument("FiniteStateMachine::AddState: a state is already registered under '" + key + "'");
  // Subscribing only after the checks means a rejected state never gets this machine's handler.
  m_Subscriptions.push_back(state->AddOnTranstitionState([this](const std::string& to) { ChangeState(to); }));
  m_Actions.emplace(std::move(key), std::move(state));
}

void FiniteStateMachine::AddState(const std::string& key, std::function<void()> enter, std::function<void()> update,
                                  std::function<void()> exit) {
  auto action = std::make_shared<GenericAction>();
  // The caller's key replaces the class-wide one, so several callback states can share a machine.
  action->key = key;
  // An empty std::function would throw when called, so the do-nothing default stays in place.
  if (enter) action->actionEnter = std::move(enter);
  if (update) action->actionUpdate = std::move(update);
  if (exit) action->actionExit = std::move(exit);
  AddState(std::move(action));
}

void FiniteStateMachine::AddTransition(const std::string& fromKey, const std::string& toKey, int32_t exitId) {
  AddTransition(FiniteStateTransition(fromKey, toKey, exitId));
}

void FiniteStateMachine::AddTransition(const FiniteStateTransition& transition) {
  // Only the from-key is checked here; an unknown target throws later, when ChangeState looks it
  // up.
  Lookup(transition.fromKey)->AddTransition(std::make_shared<FiniteStateTransition>(transition));
}

const std::shared_ptr<IFiniteStateAction>& FiniteStateMachine::Lookup(const std::string& key) const {
  auto it = m_Actions.find(key);
  if (it == m_Actions.end()) throw std::out_of_range("FiniteStateMachine: no state is registered under '" + key + "'");
  return it->second;
}

void FiniteStateMachine::Enter(std::shared_ptr<IFiniteStateAction> state) {
  // Current before Enter runs: a state finishing inside its own Enter is replaced at once.
  m_CurrentState = state;
  // Called through the parameter, because a nested change inside Enter can already have replaced
  // m_CurrentState.
  state->Enter();
}

void FiniteStateMachine::ExitCurrent() {
  // The local copy keeps the state alive if Exit itself causes a change of state.
  if (auto current = m_CurrentState) current->Exit();
}

void FiniteStateMachine::Begin(const std::string& key) {
  auto state = Lookup(key);
  // Cleared before Enter, so a state that stops the machine while entering leaves finished true.
  finished = false;
  Enter(std::move(state));
}

void FiniteStateMachine::ChangeState(const std::string& key) {
  // Looked up first, so that an unknown key leaves the current state untouched.
  std::shared_ptr<IFiniteStateAction> next = key.empty() ? nullptr : Lookup(key);
  ExitCurrent();
  if (!next) {
    m_CurrentState.reset();
    finished = true;
    return;
  }
  Enter(std::move(next));
}

void FiniteStateMachine::Stop() {
  ExitCurrent();
  m_CurrentState.reset();
  finished = true;
}

void FiniteStateMachine::Step() {
  if (m_CurrentState) m_CurrentState->Step();
}
void FiniteStateMachine::FixedStep() {
  if (m_CurrentState) m_CurrentState->FixedStep();
}
void FiniteStateMachine::TriggerEnter(Engine::Collider& other) {
  if (m_CurrentState) m_CurrentState->TriggerEnter(other);
}

std::string FiniteStateMachine::GetKey() const { return m_CurrentState ? m_CurrentState->GetKey() : std::string(); }

bool FiniteStateMachine::IsCurrentAction(const std::string& key) const {
  return m_CurrentState && m_CurrentState->GetKey() == key;
}

IFiniteStateAction& FiniteStateMachine::GetState(const std::string& key) const { return *Lookup(key); }

void FiniteStateMachine::Cleanup() {
  m_Subscriptions.clear();
}

}  // namespace Orv::Common
