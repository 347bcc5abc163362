#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/core/FiniteStateAction.h"

namespace Orv::Common {

// States keyed by name, held as a plain member of the component it drives. The owner adds the
// states and transitions, calls Begin, forwards its frame, physics-step and trigger callbacks,
// and calls Cleanup when it is destroyed.
//
// Everything is synchronous and re-entrant: a state's Finish exits it and enters the next state
// before Finish returns, so a state may finish inside its own Enter. A key naming no state is a
// programming error and throws std::out_of_range without changing anything; the empty key means
// "no state" and stops the machine.
class FiniteStateMachine {
 public:
  FiniteStateMachine() = default;
  ~FiniteStateMachine() { Cleanup(); }
  FiniteStateMachine(const FiniteStateMachine&) = delete;
  FiniteStateMachine& operator=(const FiniteStateMachine&) = delete;

  // Registers under state->GetKey(); a key in use or an empty key throws std::invalid_argument
  // and registers nothing.
  void AddState(std::shared_ptr<IFiniteStateAction> state);
  // A callback state; empty callbacks do nothing.
  void AddState(const std::string& key, std::function<void()> enter, std::function<void()> update,
                std::function<void()> exit);

  // Declares on the from-state that `exitId` leads to `toKey` (empty: stop). Transitions of one
  // state are tried in the order added.
  void AddTransition(const std::string& fromKey, const std::string& toKey, int32_t exitId);
  void AddTransition(const IFiniteStateAction& from, const IFiniteStateAction& to, int32_t exitId) {
    AddTransition(from.GetKey(), to.GetKey(), exitId);
  }
  void AddTransition(const IFiniteStateAction& from, const std::string& toKey, int32_t exitId) {
    AddTransition(from.GetKey(), toKey, exitId);
  }
  void AddTransition(const std::string& fromKey, const IFiniteStateAction& to, int32_t exitId) {
    AddTransition(fromKey, to.GetKey(), exitId);
  }
  void AddTransition(const FiniteStateTransition& transition);

  // Makes the state current and enters it, clearing `finished`. The state that was current gets
  // no Exit.
  void Begin(const std::string& key);
  void Begin(const IFiniteStateAction& state) { Begin(state.GetKey()); }
  // Exits the current state, then enters the keyed one (`finished` unchanged), or stops for the
  // empty key. An unknown key throws before the current state is exited.
  void ChangeState(const std::string& key);
  void ChangeState(const IFiniteStateAction& state) { ChangeState(state.GetKey()); }
  // Exits the current state, if any; the machine is finished either way.
  void Stop();

  void Step();
  void FixedStep();
  void TriggerEnter(Engine::Collider& other);

  // The current state's key; empty when none is current.
  std::string GetKey() const;
  bool IsCurrentAction(const std::string& key) const;
  IFiniteStateAction& GetState(const std::string& key) const;
  bool IsFinished() const { return finished; }

  // Unsubscribes from every state, so that states kept elsewhere no longer reach this machine.
  void Cleanup();

 private:
  const std::shared_ptr<IFiniteStateAction>& Lookup(const std::string& key) const;
  void Enter(std::shared_ptr<IFiniteStateAction> state);
  void ExitCurrent();

  std::unordered_map<std::string, std::shared_ptr<IFiniteStateAction>> m_Actions;
  std::vector<Engine::Connection> m_Subscriptions;  // the transition handler on every state
  std::shared_ptr<IFiniteStateAction> m_CurrentState;
  bool finished = false;
};

}  // namespace Orv::Common
