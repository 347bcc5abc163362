/*
 * Runs state machines on scene objects. A definition of states, actions, transitions and variables
 * is read from JSON or put together by a builder, checked for problems, and then shared by
 * components that build their own action instances from it. Update starts the graph or steps the
 * active state's actions; events, finishes and stops made inside a step are only recorded, and
 * Settle carries them out once the step has returned. Settle goes through Fire, which exits the
 * old state and enters the new one, where entering may settle again. A visit counter tells a loop
 * over actions that its state was left.
 */
#include "engine/script/StateGraph.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#ifdef __GNUG__
#include <cxxabi.h>
#endif

#include "engine/core/World.h"

namespace Orv::Engine {

// ---------------------------------------------------------------- variables and actions

const char* GraphVarTypeName(GraphVarType type) {
  switch (type) {
    case GraphVarType::Bool: return "bool";
    case GraphVarType::Int: return "int";
    case GraphVarType::Float: return "float";
    case GraphVarType::String: return "string";
    case GraphVarType::Object: return "object";
    case GraphVarType::ObjectList: return "objects";
  }
  return "?";
}

bool ParseGraphVarType(std::string_view text, GraphVarType& type) {
  // The loop covers the values from 0 up to ObjectList, so a kind numbered above ObjectList would
  // not be recognised here.
  for (int i = 0; i <= static_cast<int>(GraphVarType::ObjectList); ++i)
    if (text == GraphVarTypeName(static_cast<GraphVarType>(i))) {
      type = static_cast<GraphVarType>(i);
      return true;
    }
  return false;
}

std::map<std::string, StateAction::Factory, std::less<>>& StateAction::Types() {
  // A local static is built on first use, so a call made during static initialisation finds the
  // map ready whatever the order of source files. The transparent std::less<> lets find take a
  // string_view without building a string.
  static std::map<std::string, Factory, std::less<>> types;
  return types;
}
std::map<std::type_index, std::string>& StateAction::Names() {
  static std::map<std::type_index, std::string> names;
  return names;
}
bool StateAction::HasType(std::string_view typeName) { return Types().find(typeName) != Types().end(); }
std::unique_ptr<StateAction> StateAction::Create(std::string_view typeName) {
  auto it = Types().find(typeName);
  return it == Types().end() ? nullptr : it->second();
}
std::string StateAction::NameOf(const StateAction& action) {
  // typeid of the reference gives the action's dynamic type. A type missing from the map yields an
  // empty name, which log lines then show as action ''.
  auto it = Names().find(std::type_index(typeid(action)));
  return it == Names().end() ? std::string() : it->second;
}

// m_graph is set by Instantiate after the factory returns, so an action cannot use its owner or
// graph in its constructor or in a builder's configure function.
GameObject& StateAction::owner() const { return m_graph->gameObject(); }
// Still true during the action's own OnExit and after it has finished, because m_entered and
// m_active are reset only once OnExit has returned.
bool StateAction::IsActive() const { return m_graph && m_entered && m_graph->m_active == m_state; }
void StateAction::Finish() { m_graph->ActionFinished(*this); }
void StateAction::SendEvent(std::string_view event) { m_graph->ActionEvent(*this, event); }
GameObject* StateAction::Object(const ObjectVar& field) const { return Get(field).Get(); }
std::vector<GameObject*> StateAction::Objects(const ObjectListVar& field) const {
  std::vector<GameObject*> out;
  // Handles whose object is gone are skipped, so the result can be shorter than the list and its
  // indexes need not match.
  for (const auto& h : Get(field))
    if (GameObject* go = h.Get()) out.push_back(go);
  return out;
}

OwnerOrObject OwnerOrObject::Variable(std::string name) {
  OwnerOrObject r;
  r.m_variable = std::move(name);
  return r;
}
OwnerOrObject OwnerOrObject::Path(std::string path) {
  OwnerOrObject r;
  r.m_path = std::move(path);
  return r;
}
OwnerOrObject OwnerOrObject::Chosen(GameObject* object) {
  OwnerOrObject r;
  // The flag is kept apart from the handle, so a picked object that is null or has since gone can
  // still be told from a field that was never set.
  r.m_chosen = true;
  r.m_object = object;
  return r;
}

void OwnerOrObject::ReadJson(const Json& j, const std::string& path, JsonReader& r) {
  *this = OwnerOrObject();
  if (j.is_null()) return;
  // Called only after contains(key) has held. An empty string is refused because an empty
  // m_variable or m_path means that this source is not in use.
  auto text = [&](const char* key, std::string& out) {
    if (j[key].is_string() && !j[key].get<std::string>().empty()) out = j[key].get<std::string>();
    else r.Fail(path + "." + key, key == std::string("var") ? "a variable name" : "an object path", j[key]);
  };
  // The size test turns down an object that has both keys or an extra one, so a field has at most
  // one source.
  if (j.is_object() && j.size() == 1 && j.contains("var")) text("var", m_variable);
  else if (j.is_object() && j.size() == 1 && j.contains("path")) text("path", m_path);
  else r.Fail(path, "null (the graph's own object), {\"var\": a variable} or {\"path\": an object path}", j);
}

Json OwnerOrObject::WriteJson() const {
  if (!m_variable.empty()) return Json{{"var", m_variable}};
  if (!m_path.empty()) return Json{{"path", m_path}};
  return Json(nullptr);  // an object picked in code has no file form
}

GameObject* StateAction::Resolve(const OwnerOrObject& field) const {
  if (field.IsOwner()) return &owner();
  GameObject* go = nullptr;
  std::string what;
  if (!field.m_variable.empty()) {
    // GetObject logs its own error when the variable is missing or of another kind, so that case
    // gives two log lines: one about the variable and the one below.
    go = m_graph->GetObject(field.m_variable);
    what = "variable '" + field.m_variable + "' holds no object";
  } else if (!field.m_path.empty()) {
    // The path is tried from the owner's transform first, so a match there wins over one that
    // GameObject::Find would give.
    Transform* t = owner().transform().Find(field.m_path);
    go = t ? &t->gameObject() : GameObject::Find(field.m_path);
    what = "no object at '" + field.m_path + "'";
  } else {
    go = field.m_object.Get();
    what = "its object is gone";
  }
  // An object already being destroyed counts as missing, so callers have one null case to handle.
  // The graph's own object is returned above without this test.
  if (!go || go->IsDestroying()) {
    LogError(what);
    return nullptr;
  }
  return go;
}

void StateAction::MissingComponent(const GameObject& object, const std::type_info& type) const {
  std::string name = type.name();
#ifdef __GNUG__
  int status = 0;
  // With a null buffer the function allocates the name with malloc, hence the free below, which
  // also accepts the null of a failed call. On failure the raw type name stays in use.
  char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status == 0 && plain) name = plain;
  std::free(plain);
#endif
  LogError("'" + object.name() + "' has no " + name);
}

void StateAction::LogError(const std::string& message) const {
  Log::Error("State graph" + m_graph->Where() + ": action '" + m_typeName + "': " + message);
}
void StateAction::LogWarning(const std::string& message) const {
  Log::Warning("State graph" + m_graph->Where() + ": action '" + m_typeName + "': " + message);
}

// ---------------------------------------------------------------- definition

int GraphDefinition::Find(std::string_view state) const {
  // The first state of a given name wins. Problems relies on this to spot repeats: with Idle,
  // Walk, Idle, the state at index 2 finds index 0 and is reported.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> GraphDefinition::Problems() const {
  std::vector<std::string> out;
  if (states.empty()) out.push_back("it has no states");
  else if (Find(startState) < 0) out.push_back("start state '" + startState + "' does not exist");
  for (size_t i = 0; i < states.size(); ++i) {
    const auto& s = states[i];
    if (s.name.empty()) out.push_back("state " + std::to_string(i) + " has no name");
    else if (Find(s.name) != static_cast<int>(i)) out.push_back("state '" + s.name + "' is declared twice");
    for (const auto& [event, target] : s.transitions)
      if (Find(target) < 0)
        out.push_back("state '" + s.name + "': event '" + event + "' leads to '" + target + "', which does not exist");
  }
  for (const auto& [event, target] : globalTransitions)
    if (Find(target) < 0) out.push_back("global event '" + event + "' leads to '" + target + "', which does not exist");
  // Compares each variable with those before it, so a name declared three times is reported three
  // times: once at i = 1 and twice at i = 2.
  for (size_t i = 0; i < variables.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (variables[k].first == variables[i].first)
        out.push_back("variable '" + variables[i].first + "' is declared twice");
  return out;
}

namespace {
// Drops the transitions that lead nowhere, once their problem has been reported.
void DropDangling(GraphDefinition& def) {
  // Fire enters whatever index Find returns, so a definition must have its dangling targets
  // removed before it runs. Once a state's own entry is dropped, the same event falls through to a
  // global transition, if there is one.
  auto dangling = [&](const std::pair<std::string, std::string>& t) { return def.Find(t.second) < 0; };
  for (auto& s : def.states) std::erase_if(s.transitions, dangling);
  std::erase_if(def.globalTransitions, dangling);
}

void ReadTransitions(const Json& j, const std::string& path, std::vector<std::pair<std::string, std::string>>& out,
                     JsonReader& r) {
  if (j.is_null()) return;
  if (!j.is_object()) return r.Fail(path, "an object of event: state", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.value().is_string()) out.emplace_back(it.key(), it.value().get<std::string>());
    else r.Fail(path + "." + it.key(), "a state name", it.value());
  }
}

bool ReadVariable(const Json& j, const std::string& path, GraphDefinition& def, JsonReader& r) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
    r.Fail(path + ".name", "a variable name", j.is_object() && j.contains("name") ? j["name"] : j);
    return false;
  }
  GraphVarType type{};
  if (!j.contains("type") || !j["type"].is_string() || !ParseGraphVarType(j["type"].get<std::string>(), type)) {
    r.errors().push_back("field '" + path + ".type': expected one of bool, int, float, string, object, objects");
    return false;
  }
  GraphValue value;
  const Json& v = j.contains("value") ? j["value"] : Json(nullptr);
  std::string vp = path + ".value";
  // The declared type picks the variant's alternative before any value is decoded, so the JSON
  // value cannot change the kind: 3 for a float variable is decoded into a float, not an int.
  switch (type) {
    case GraphVarType::Bool: value = false; break;
    case GraphVarType::Int: value = 0; break;
    case GraphVarType::Float: value = 0.0f; break;
    case GraphVarType::String: value = std::string(); break;
    case GraphVarType::Object: value = Handle<GameObject>(); break;
    case GraphVarType::ObjectList: value = ObjectList(); break;
  }
  if (!v.is_null()) {
    if (type == GraphVarType::Object || type == GraphVarType::ObjectList)
      r.errors().push_back("field '" + vp + "': scene objects are set by the game, not in the file");
    else std::visit([&](auto& x) {
      // std::visit compiles this body for every alternative, so the object kinds have to be
      // excluded at compile time although the branch above already keeps them out at run time.
      if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, Handle<GameObject>> &&
                    !std::is_same_v<std::decay_t<decltype(x)>, ObjectList>)
        r.Decode(v, x, vp);
    }, value);
  }
  // Added even when a value for an object kind was refused above, so actions that name the
  // variable still find one of the declared type.
  def.variables.emplace_back(j["name"].get<std::string>(), std::move(value));
  return true;
}
}  // namespace

void StateGraphAsset::Read(JsonReader& r) {
  // The source is kept whole because Write returns it; factories in the definition cannot be
  // turned back into JSON.
  m_source = r.json();
  auto def = std::make_shared<GraphDefinition>();
  def->name = name;
  const Json& j = r.json();
  const std::string& base = r.path();
  // An empty base must not leave a leading dot: "start" stays "start", while base "a" gives
  // "a.start".
  auto at = [&](const std::string& field) { return base.empty() ? field : base + "." + field; };
  if (j.contains("start")) r.Decode(j["start"], def->startState, at("start"));
  if (j.contains("variables")) {
    const Json& vars = j["variables"];
    if (!vars.is_array()) r.Fail(at("variables"), "a list", vars);
    else
      for (size_t i = 0; i < vars.size(); ++i) ReadVariable(vars[i], at("variables[" + std::to_string(i) + "]"), *def, r);
  }
  if (!j.contains("states") || !j["states"].is_array()) {
    r.Fail(at("states"), "a list", j.contains("states") ? j["states"] : Json(nullptr));
  } else {
    const Json& states = j["states"];
    for (size_t i = 0; i < states.size(); ++i) {
      std::string sp = at("states[" + std::to_string(i) + "]");
      const Json& s = states[i];
      if (!s.is_object()) {
        r.Fail(sp, "an object", s);
        // A skipped entry shifts the later ones down. If entry 0 is no object and entry 1 has no
        // name, field errors say states[1], but Problems, which counts kept states, says state 0.
        continue;
      }
      GraphState state;
      if (s.contains("name")) r.Decode(s["name"], state.name, sp + ".name");
      if (s.contains("transitions")) ReadTransitions(s["transitions"], sp + ".transitions", state.transitions, r);
      if (s.contains("actions")) {
        const Json& actions = s["actions"];
        if (!actions.is_array()) r.Fail(sp + ".actions", "a list", actions);
        else
          for (size_t k = 0; k < actions.size(); ++k) {
            std::string ap = sp + ".actions[" + std::to_string(k) + "]";
            const Json& a = actions[k];
            std::string type = a.is_object() && a.contains("type") && a["type"].is_string() ? a["type"].get<std::string>() : "";
            if (!StateAction::HasType(type)) {
              r.errors().push_back("field '" + ap + ".type': " +
                                   (type.empty() ? std::string("missing") : "no action type named '" + type + "'"));
              continue;
            }
            // The action as the file gives it; its asset references are bound with the rest of
            // the data, and each graph component runs a copy of it.
            std::shared_ptr<StateAction> prototype = StateAction::Create(type);
            JsonReader fields(a, ap, r.errors(), r.refs());
            prototype->Read(fields);
            // std::function needs a copyable capture, so the prototype is held by a shared_ptr
            // rather than a unique_ptr. It lives as long as a copy of this factory does.
            state.actions.push_back([prototype] { return prototype->Clone(); });
          }
      }
      def->states.push_back(std::move(state));
    }
  }
  // Only a missing start falls back to the first state. A start that names an unknown state is
  // kept and reported, and Begin then refuses to run the graph.
  if (def->startState.empty() && !def->states.empty()) def->startState = def->states.front().name;
  if (j.contains("globalTransitions")) ReadTransitions(j["globalTransitions"], at("globalTransitions"), def->globalTransitions, r);
  // Problems must run before DropDangling, or the transitions to nowhere would be gone before they
  // could be reported.
  for (auto& p : def->Problems()) r.errors().push_back(p);
  DropDangling(*def);
  // Set even when errors were recorded. Components hold the definition by shared_ptr, so one that
  // runs an earlier definition keeps it until SetGraph is called again.
  definition = std::move(def);
}

StateGraphBuilder::StateGraphBuilder(std::string name) { m_def.name = std::move(name); }

StateGraphBuilder& StateGraphBuilder::Start(std::string state) {
  m_def.startState = std::move(state);
  return *this;
}

StateGraphBuilder& StateGraphBuilder::State(std::string name) {
  // The second test keeps a start state that Start() named before the first State() call.
  if (m_def.states.empty() && m_def.startState.empty()) m_def.startState = name;
  m_def.states.push_back({std::move(name), {}, {}});
  return *this;
}

StateGraphBuilder& StateGraphBuilder::Action(ActionFactory factory) {
  // An action or transition given before any state opens one called "State", which also becomes
  // the start state if none was named.
  if (m_def.states.empty()) State("State");
  m_def.states.back().actions.push_back(std::move(factory));
  return *this;
}

StateGraphBuilder& StateGraphBuilder::On(std::string event, std::string target) {
  if (m_def.states.empty()) State("State");
  m_def.states.back().transitions.emplace_back(std::move(event), std::move(target));
  return *this;
}

StateGraphBuilder& StateGraphBuilder::Global(std::string event, std::string target) {
  m_def.globalTransitions.emplace_back(std::move(event), std::move(target));
  return *this;
}

StateGraphBuilder& StateGraphBuilder::Variable(std::string name, GraphValue initial) {
  m_def.variables.emplace_back(std::move(name), std::move(initial));
  return *this;
}

std::shared_ptr<const GraphDefinition> StateGraphBuilder::Build() const {
  // Works on a copy, so dropping transitions leaves the builder as it was and it can be extended
  // and built again.
  auto def = std::make_shared<GraphDefinition>(m_def);
  for (const auto& p : def->Problems()) Log::Error("State graph '" + def->name + "': " + p);
  DropDangling(*def);
  return def;
}

// ---------------------------------------------------------------- component

StateGraph::~StateGraph() = default;

std::string StateGraph::Where() const {
  // Begins with a space because callers append it straight after "State graph".
  return " '" + GraphName() + "' on '" + gameObject().name() + "'";
}

void StateGraph::SetGraph(const StateGraphAsset* asset) {
  SetGraph(asset ? asset->definition : nullptr);
}

void StateGraph::SetGraph(std::shared_ptr<const GraphDefinition> definition) {
  // Replacing the graph destroys its action instances, and with m_depth above 0 one of them is
  // still on the call stack.
  if (m_depth > 0) {
    Log::Error("State graph" + Where() + ": an action cannot replace the graph that runs it");
    return;
  }
  // Stopped before anything is replaced, so that OnExit still sees the old definition and
  // variables.
  if (m_active >= 0) StopNow();
  m_def = std::move(definition);
  m_states.clear();
  m_instantiated = false;
  m_variables.clear();
  // The only place where variables get their first values. Disabling and enabling the component
  // starts the graph over but keeps what the variables held.
  if (m_def) m_variables = m_def->variables;
  m_pendingStart = isActiveAndEnabled();
}

const std::string& StateGraph::ActiveStateName() const {
  static const std::string none;
  return m_active >= 0 ? m_def->states[static_cast<size_t>(m_active)].name : none;
}

void StateGraph::OnEnable() { m_pendingStart = true; }

void StateGraph::OnDisable() {
  m_pendingStart = false;
  // OnEnable does not clear this request, so an action that disables and re-enables its graph in
  // one OnUpdate still has the state left, and the pending start then begins the graph over in a
  // later Update.
  if (m_depth > 0) m_stopRequested = true;  // leave once the running action returns
  else StopNow();
}

void StateGraph::Update() {
  if (m_pendingStart) {
    m_pendingStart = false;
    Begin();
    return;
  }
  // A state entered earlier in this frame, for instance by an outside event, gets its first
  // OnUpdate in a later frame.
  if (m_active < 0 || m_enteredFrame == world().FrameCount()) return;
  m_chain = 0;
  uint64_t visit = m_visit;
  auto& actions = m_states[static_cast<size_t>(m_active)].actions;
  for (size_t i = 0; i < actions.size(); ++i) {
    StateAction& a = *actions[i];
    // A finished action gets no more updates but stays entered, so it still receives OnExit.
    if (!a.m_entered || a.m_finished) continue;
    Call(a, "OnUpdate", [&] { a.OnUpdate(); });
    // Settling after each action means that an event from the first one can leave the state before
    // the second is updated.
    if (Settle(visit)) return;
  }
}

void StateGraph::Instantiate() {
  m_instantiated = true;
  m_states.clear();
  // Every state gets a StateRun, even an empty one, because m_states and the definition's states
  // share indexes. An action that fails to build is left out and so does not hold back FINISHED.
  for (size_t s = 0; s < m_def->states.size(); ++s) {
    StateRun run;
    for (const auto& factory : m_def->states[s].actions) {
      std::unique_ptr<StateAction> a;
      try {
        a = factory();
      } catch (const std::exception& e) {
        Log::Error("State graph" + Where() + ": an action of state '" + m_def->states[s].name + "' failed to build: " + e.what());
      }
      if (!a) continue;
      a->m_graph = this;
      a->m_state = static_cast<int>(s);
      a->m_typeName = StateAction::NameOf(*a);
      run.actions.push_back(std::move(a));
    }
    m_states.push_back(std::move(run));
  }
  // OnInit runs once all actions of all states exist. No state is active yet, so events sent from
  // it are ignored. The instances are reused on every later visit and restart, so values that
  // belong to one visit must be reset in OnEnter.
  for (auto& run : m_states)
    for (auto& a : run.actions) Call(*a, "OnInit", [&] { a->OnInit(); });
}

void StateGraph::Begin() {
  if (!m_def) {
    Log::Error("State graph on '" + gameObject().name() + "' has no graph to run");
    return;
  }
  // Checked before Instantiate, so a graph that cannot start builds no actions.
  int start = m_def->Find(m_def->startState);
  if (start < 0) {
    Log::Error("State graph" + Where() + ": start state '" + m_def->startState + "' does not exist");
    return;
  }
  if (!m_instantiated) Instantiate();
  if (!isActiveAndEnabled()) return;  // an action's OnInit switched the graph off
  m_stopRequested = false;
  m_chain = 0;
  Enter(start);
}

// Runs one step of an action with m_depth raised, which makes SendEvent and Finish record instead
// of acting. An action that throws is marked finished, so that it cannot keep its state from
// finishing. Settling is left to the caller.
template <class F>
void StateGraph::Call(StateAction& action, const char* step, F&& f) {
  ++m_depth;
  try {
    f();
  } catch (const std::exception& e) {
    action.m_finished = true;
    Log::Error("State graph" + Where() + ": action '" + action.m_typeName + "' threw in " + step + ": " + e.what());
  } catch (...) {
    action.m_finished = true;
    Log::Error("State graph" + Where() + ": action '" + action.m_typeName + "' threw in " + step);
  }
  --m_depth;
}

void StateGraph::Enter(int state) {
  // With the limit at 100, the hundredth entry since the last reset passes and the next is
  // refused. Entries nest through Settle and Fire when states end at once, so this also bounds the
  // stack. The old state has already been left here.
  if (++m_chain > kMaxChain) {
    Log::Error("State graph" + Where() + " changed state " + std::to_string(kMaxChain) +
               " times without a frame passing (a loop?); it was switched off before entering state '" +
               m_def->states[static_cast<size_t>(state)].name + "'");
    SetEnabled(false);
    return;
  }
  m_active = state;
  uint64_t visit = ++m_visit;
  m_enteredFrame = world().FrameCount();
  m_finishedSent = false;
  m_pendingEvents.clear();
  auto& actions = m_states[static_cast<size_t>(state)].actions;
  // All marks are cleared before the first OnEnter, so AllFinished stays false until the last
  // action is entered. With two actions, a first one that finishes in OnEnter does not end the
  // state before the second has begun.
  for (auto& a : actions) a->m_entered = a->m_finished = false;
  for (size_t i = 0; i < actions.size(); ++i) {
    StateAction& a = *actions[i];
    a.m_entered = true;
    Call(a, "OnEnter", [&] { a.OnEnter(); });
    // When an action's OnEnter leads away, the later ones are not entered, and Exit has skipped
    // them as well.
    if (Settle(visit)) return;
  }
  Settle(visit);  // a state without actions finishes at once
}

void StateGraph::Exit() {
  if (m_active < 0) return;
  ++m_visit;  // actions of the old state can no longer drive the graph
  auto& actions = m_states[static_cast<size_t>(m_active)].actions;
  for (auto& a : actions) {
    if (!a->m_entered) continue;
    Call(*a, "OnExit", [&] { a->OnExit(); });
    a->m_entered = false;
  }
  // Events sent from OnExit were queued, since the state still counted as active. They are dropped
  // here so that they cannot override the transition under way.
  m_pendingEvents.clear();
  m_active = -1;
}

void StateGraph::StopNow() {
  m_stopRequested = false;
  Exit();
  m_active = -1;
  ++m_visit;
}

// Returns true when the event ended the visit, even if no new state was entered, and false when it
// has no transition. A transition to the active state itself exits and enters it again.
bool StateGraph::Fire(std::string_view event) {
  if (m_active < 0) return false;
  const auto& state = m_def->states[static_cast<size_t>(m_active)];
  const std::string* target = nullptr;
  for (const auto& [e, t] : state.transitions)
    if (e == event) {
      target = &t;
      break;
    }
  if (!target)
    for (const auto& [e, t] : m_def->globalTransitions)
      if (e == event) {
        target = &t;
        break;
      }
  if (!target) return false;
  int next = m_def->Find(*target);
  Exit();
  if (!isActiveAndEnabled()) {  // an OnExit switched the graph off
    // The state is already left, so the stop requested by OnDisable has nothing more to do.
    m_stopRequested = false;
    return true;
  }
  Enter(next);
  return true;
}

bool StateGraph::AllFinished() const {
  for (const auto& a : m_states[static_cast<size_t>(m_active)].actions)
    if (!a->m_entered || !a->m_finished) return false;
  return true;
}

// After an action's step: carries out a stop it asked for, then the first event it sent that
// leads somewhere, then the finished transition. True when the visit is over.
bool StateGraph::Settle(uint64_t visit) {
  // Visit numbers are compared rather than state indexes, because a transition back to the same
  // state keeps the index.
  if (visit != m_visit) return true;
  if (m_stopRequested) {
    StopNow();
    return true;
  }
  while (!m_pendingEvents.empty()) {
    // Taken out first because Fire empties the queue. With A, B, C queued and a transition only
    // for B, A is discarded, B fires and C is dropped.
    std::string event = std::move(m_pendingEvents.front());
    m_pendingEvents.erase(m_pendingEvents.begin());
    if (Fire(event)) return true;
  }
  if (m_active >= 0 && !m_finishedSent && AllFinished()) {
    // Set before Fire, because Enter clears it for the next state. It limits FINISHED to once per
    // visit when the event has no transition.
    m_finishedSent = true;
    if (Fire(kFinished)) return true;
  }
  return visit != m_visit;
}

void StateGraph::ActionFinished(StateAction& action) {
  // Ignores a late call, such as one from a callback that outlived the action's state.
  if (!action.IsActive()) return;
  action.m_finished = true;
  if (m_depth > 0) return;  // the running step settles
  m_chain = 0;
  // Outside a step the transition happens at once, so the action's OnExit may already have run
  // when Finish returns.
  Settle(m_visit);
}

void StateGraph::ActionEvent(StateAction& action, std::string_view event) {
  if (!action.IsActive()) return;
  SendEvent(event);
}

void StateGraph::SendEvent(std::string_view event) {
  if (m_active < 0 || event.empty()) return;
  if (m_depth > 0) {
    // Stored as a string of its own, since the viewed text may be gone by the time the step
    // settles.
    m_pendingEvents.emplace_back(event);
    return;
  }
  m_chain = 0;
  Fire(event);
}

// ---------------------------------------------------------------- variables

GraphValue* StateGraph::FindVariable(std::string_view name) {
  // The pointer stays valid until SetGraph replaces the variables, as nothing else adds or removes
  // any. Set writes through it and keeps the declared kind.
  for (auto& [n, v] : m_variables)
    if (n == name) return &v;
  return nullptr;
}

const GraphValue* StateGraph::FindVariable(std::string_view name) const {
  for (const auto& [n, v] : m_variables)
    if (n == name) return &v;
  return nullptr;
}

bool StateGraph::HasVariable(std::string_view name) const { return FindVariable(name) != nullptr; }

void StateGraph::VariableError(std::string_view name, const GraphValue* found, GraphVarType wanted) const {
  // For a float variable speed, GetInt("speed") logs that it is of type float, not int, and
  // returns 0.
  if (!found)
    Log::Error("State graph" + Where() + " has no variable '" + std::string(name) + "'");
  else
    Log::Error("State graph" + Where() + ": variable '" + std::string(name) + "' is of type " +
               GraphVarTypeName(TypeOf(*found)) + ", not " + GraphVarTypeName(wanted));
}

bool StateGraph::SetObjects(std::string_view name, const std::vector<GameObject*>& list) {
  ObjectList handles;
  for (GameObject* go : list) handles.emplace_back(go);
  return Set<ObjectList>(name, std::move(handles));
}

GameObject* StateGraph::GetObject(std::string_view name) const {
  // Null can mean a missing or mistyped variable, which is logged, or a variable whose handle has
  // no object, which is not.
  auto h = Get<Handle<GameObject>>(name);
  return h ? h->Get() : nullptr;
}

std::vector<GameObject*> StateGraph::GetObjects(std::string_view name) const {
  std::vector<GameObject*> out;
  if (auto list = Get<ObjectList>(name))
    for (const auto& h : *list)
      if (GameObject* go = h.Get()) out.push_back(go);
  return out;
}

}  // namespace Orv::Engine
