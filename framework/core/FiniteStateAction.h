#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Orv::Engine {
class Collider;
}

namespace Orv::Common {

// Keys name states; the empty key stands for "no state" (a transition to it stops the machine).
using TransitionState = std::function<void(const std::string& key)>;

class IFiniteStateTransition {
 public:
  virtual ~IFiniteStateTransition() = default;
  virtual std::string GetToKey() const = 0;
  virtual int32_t GetExitId() const = 0;
};

class FiniteStateTransition : public IFiniteStateTransition {
 public:
  std::string fromKey;
  std::string toKey;
  int32_t exitId = 0;

  FiniteStateTransition() = default;
  FiniteStateTransition(std::string from, std::string to, int32_t id)
      : fromKey(std::move(from)), toKey(std::move(to)), exitId(id) {}
  std::string GetToKey() const override { return toKey; }
  int32_t GetExitId() const override { return exitId; }
};

// A state of a FiniteStateMachine. It ends itself with Finish(exitId); the machine subscribed to
// its transition event then moves on, synchronously.
class IFiniteStateAction {
 public:
  virtual ~IFiniteStateAction() = default;
  // The handler stays subscribed while the returned connection is kept.
  [[nodiscard]] virtual Engine::Connection AddOnTranstitionState(TransitionState handler) = 0;
  virtual std::string GetKey() const = 0;
  virtual void Enter() = 0;
  virtual void Step() = 0;
  virtual void FixedStep() = 0;
  virtual void Exit() = 0;
  virtual void TriggerEnter(Engine::Collider& other) = 0;
  virtual void Finish(int32_t exitId) = 0;
  virtual void AddTransition(std::shared_ptr<const IFiniteStateTransition> transition) = 0;
};

// Base of every state class. C++ has no run-time class name, so each class passes its own
// simple name as the key ("WaitState"); a machine then holds one state per class unless the
// creator sets another `key`.
class FiniteStateAction : public IFiniteStateAction {
 public:
  std::string key;

  [[nodiscard]] Engine::Connection AddOnTranstitionState(TransitionState handler) final {
    return OnTranstitionState.Add(std::move(handler));
  }

  std::string GetKey() const override { return key; }
  void Enter() override {}
  void Exit() override {}
  void Step() override {}
  void FixedStep() override {}
  void TriggerEnter(Engine::Collider&) override {}

  // The first transition declared for `exitId` names the next state; none stops the machine.
  void Finish(int32_t exitId) final;
  void AddTransition(std::shared_ptr<const IFiniteStateTransition> transition) final {
    m_Transition.push_back(std::move(transition));
  }
  // Raises the transition event with `toKey` directly, bypassing the declared transitions.
  void TransitionTo(const std::string& toKey) { OnTranstitionState.Invoke(toKey); }

 protected:
  explicit FiniteStateAction(std::string stateKey) : key(std::move(stateKey)) {}

  std::vector<std::shared_ptr<const IFiniteStateTransition>> m_Transition;
  Engine::Event<FiniteStateAction, const std::string&> OnTranstitionState;
};

// A state bound to a scene object.
class FiniteStateObjectAction : public FiniteStateAction {
 public:
  Engine::Handle<Engine::GameObject> owner;

  FiniteStateObjectAction() : FiniteStateAction("FiniteStateObjectAction") {}
  explicit FiniteStateObjectAction(Engine::GameObject* ownerObject)
      : FiniteStateAction("FiniteStateObjectAction"), owner(ownerObject) {}
};

// A state made of three callbacks, for owners that need no state class of their own.
class GenericAction : public FiniteStateAction {
 public:
  std::function<void()> actionEnter = Nothing;
  std::function<void()> actionUpdate = Nothing;
  std::function<void()> actionExit = Nothing;

  GenericAction() : FiniteStateAction("GenericAction") {}
  void Enter() override { actionEnter(); }
  void Step() override { actionUpdate(); }
  void Exit() override { actionExit(); }

 private:
  static void Nothing() {}
};

}  // namespace Orv::Common
