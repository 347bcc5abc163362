#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/StateAction.h"

namespace Orv::Engine {

using ActionFactory = std::function<std::unique_ptr<StateAction>()>;

struct GraphState {
  std::string name;
  std::vector<ActionFactory> actions;                         // in running order
  std::vector<std::pair<std::string, std::string>> transitions;  // event -> state, first wins
};

// The shape of a graph, shared by every component that runs it.
struct GraphDefinition {
  std::string name;
  std::string startState;
  std::vector<GraphState> states;
  std::vector<std::pair<std::string, std::string>> globalTransitions;  // from any state
  std::vector<std::pair<std::string, GraphValue>> variables;           // with their first values

  int Find(std::string_view state) const;
  // What is wrong with it: a missing start state, repeated names, transitions to nowhere.
  std::vector<std::string> Problems() const;
};

// A graph read from a data file:
//   {"type": "StateGraph", "start": "Idle",
//    "variables": [{"name": "inGameArea", "type": "bool", "value": false},
//                  {"name": "eventActor", "type": "object"}],
//    "states": [{"name": "Idle", "actions": [{"type": "TimerAction", "startTime": 3}],
//                "transitions": {"FINISHED": "Walk"}}, ...],
//    "globalTransitions": {"SKIP": "Skip"}}
// Actions name types registered with StateAction::RegisterType, so register the game's actions
// before loading graphs.
class StateGraphAsset : public Asset {
 public:
  std::shared_ptr<const GraphDefinition> definition;
  void Read(JsonReader& r) override;
  Json Write() const override { return m_source; }

 private:
  Json m_source;
};

// Builds a graph in code:
//   StateGraphBuilder("Door").State("Closed").Action<WaitAction>([](WaitAction& a) { a.time = 1; })
//       .On("FINISHED", "Open").State("Open").Build();
// The first state is the start state unless Start() names another.
class StateGraphBuilder {
 public:
  explicit StateGraphBuilder(std::string name);
  StateGraphBuilder& Start(std::string state);
  StateGraphBuilder& State(std::string name);
  StateGraphBuilder& Action(ActionFactory factory);
  template <class A>
  StateGraphBuilder& Action(std::function<void(A&)> configure = {}) {
    return Action([configure] {
      auto a = std::make_unique<A>();
      if (configure) configure(*a);
      return std::unique_ptr<StateAction>(std::move(a));
    });
  }
  // A transition of the state being built.
  StateGraphBuilder& On(std::string event, std::string target);
  StateGraphBuilder& Global(std::string event, std::string target);
  StateGraphBuilder& Variable(std::string name, GraphValue initial);
  // Logs what is wrong with the graph; the transitions that lead nowhere are left out.
  std::shared_ptr<const GraphDefinition> Build() const;

 private:
  GraphDefinition m_def;
};

// Runs a graph on a scene object. Enabling the component starts the graph over at its start
// state in the component's next frame; disabling it leaves the active state (its actions' OnExit)
// and stops. An action may disable its own graph.
class StateGraph : public Component {
 public:
  static constexpr const char* kFinished = "FINISHED";
  // State changes allowed within one call before the graph is taken to be looping and stopped.
  static constexpr int kMaxChain = 100;

  ~StateGraph() override;

  void SetGraph(const StateGraphAsset* asset);
  void SetGraph(std::shared_ptr<const GraphDefinition> definition);
  const GraphDefinition* Definition() const { return m_def.get(); }
  std::string GraphName() const { return m_def ? m_def->name : std::string(); }

  // The active state's name; empty while the graph is not running.
  const std::string& ActiveStateName() const;
  bool IsRunning() const { return m_active >= 0; }
  // Leaves the active state by the event's transition (the state's own, else a global one);
  // an event without a transition is ignored.
  void SendEvent(std::string_view event);

  // ---- Variables, as the graph declares them ----
  bool HasVariable(std::string_view name) const;
  // False, with an error naming graph and variable, when it is missing or of another kind.
  template <class T>
  bool Set(std::string_view name, T value);
  template <class T>
  std::optional<T> Get(std::string_view name) const;
  bool SetBool(std::string_view name, bool v) { return Set<bool>(name, v); }
  bool SetInt(std::string_view name, int v) { return Set<int>(name, v); }
  bool SetFloat(std::string_view name, float v) { return Set<float>(name, v); }
  bool SetString(std::string_view name, std::string v) { return Set<std::string>(name, std::move(v)); }
  bool SetObject(std::string_view name, GameObject* v) { return Set<Handle<GameObject>>(name, Handle<GameObject>(v)); }
  bool SetObjects(std::string_view name, const std::vector<GameObject*>& list);
  bool GetBool(std::string_view name) const { return Get<bool>(name).value_or(false); }
  int GetInt(std::string_view name) const { return Get<int>(name).value_or(0); }
  float GetFloat(std::string_view name) const { return Get<float>(name).value_or(0.0f); }
  std::string GetString(std::string_view name) const { return Get<std::string>(name).value_or(std::string()); }
  GameObject* GetObject(std::string_view name) const;
  // The list's objects that still exist, in order.
  std::vector<GameObject*> GetObjects(std::string_view name) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class StateAction;
  struct StateRun {
    std::vector<std::unique_ptr<StateAction>> actions;
  };

  void Instantiate();
  void Begin();
  void Enter(int state);
  void Exit();
  void StopNow();
  bool Fire(std::string_view event);
  bool Settle(uint64_t visit);
  bool AllFinished() const;
  void ActionFinished(StateAction& action);
  void ActionEvent(StateAction& action, std::string_view event);
  template <class F>
  void Call(StateAction& action, const char* step, F&& f);
  std::string Where() const;
  GraphValue* FindVariable(std::string_view name);
  const GraphValue* FindVariable(std::string_view name) const;
  void VariableError(std::string_view name, const GraphValue* found, GraphVarType wanted) const;

  std::shared_ptr<const GraphDefinition> m_def;
  std::vector<StateRun> m_states;
  bool m_instantiated = false;
  std::vector<std::pair<std::string, GraphValue>> m_variables;
  int m_active = -1;
  uint64_t m_visit = 0;
  int64_t m_enteredFrame = -1;
  bool m_finishedSent = false;
  bool m_pendingStart = false;
  bool m_stopRequested = false;
  int m_depth = 0;  // > 0 while an action's step runs
  int m_chain = 0;
  std::vector<std::string> m_pendingEvents;
};

template <class T>
bool StateGraph::Set(std::string_view name, T value) {
  GraphValue* v = FindVariable(name);
  if (!v || !std::holds_alternative<T>(*v)) {
    VariableError(name, v, TypeOf(GraphValue(T{})));
    return false;
  }
  *v = std::move(value);
  return true;
}

template <class T>
std::optional<T> StateGraph::Get(std::string_view name) const {
  const GraphValue* v = FindVariable(name);
  if (!v || !std::holds_alternative<T>(*v)) {
    VariableError(name, v, TypeOf(GraphValue(T{})));
    return std::nullopt;
  }
  return std::get<T>(*v);
}

template <class T>
T StateAction::Get(const GraphVar<T>& field) const {
  if (!field.UsesVariable()) return field.value();
  return m_graph->Get<T>(field.variable()).value_or(field.value());
}

template <class T>
T* StateAction::Resolve(const ComponentRef<T>& field) const {
  GameObject* go = Resolve(static_cast<const OwnerOrObject&>(field));
  if (!go) return nullptr;
  T* c = go->GetComponent<T>();
  if (!c) MissingComponent(*go, typeid(T));
  return c;
}

template <class T>
bool StateAction::Set(const GraphVar<T>& field, T value) {
  if (!field.UsesVariable()) {
    Log::Error("State graph" + m_graph->Where() + ": action '" + m_typeName + "' writes a field that names no variable");
    return false;
  }
  return m_graph->Set<T>(field.variable(), std::move(value));
}

}  // namespace Orv::Engine
