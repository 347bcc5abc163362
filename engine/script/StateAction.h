#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Record.h"

namespace Orv::Engine {

class GameObject;
class StateGraph;

// The kinds of graph variables, in the order of GraphValue's alternatives.
enum class GraphVarType { Bool, Int, Float, String, Object, ObjectList };
using ObjectList = std::vector<Handle<GameObject>>;
using GraphValue = std::variant<bool, int, float, std::string, Handle<GameObject>, ObjectList>;

// "bool", "int", "float", "string", "object", "objects": the names graph files use.
const char* GraphVarTypeName(GraphVarType type);
bool ParseGraphVarType(std::string_view text, GraphVarType& type);
inline GraphVarType TypeOf(const GraphValue& v) { return static_cast<GraphVarType>(v.index()); }

// An action field that holds either a value of its own or the name of a graph variable. In a
// graph file it is the plain value (`"duration": 1.5`) or `{"var": "turnTime"}`; scene objects
// and lists of them can only name a variable.
template <class T>
class GraphVar {
 public:
  static constexpr bool kHasLiteral = !std::is_same_v<T, Handle<GameObject>> && !std::is_same_v<T, ObjectList>;

  GraphVar() = default;
  GraphVar(T value) : m_value(std::move(value)) {}
  static GraphVar Named(std::string variable) {
    GraphVar v;
    v.m_variable = std::move(variable);
    return v;
  }

  bool UsesVariable() const { return !m_variable.empty(); }
  const std::string& variable() const { return m_variable; }
  const T& value() const { return m_value; }

  void ReadJson(const Json& j, const std::string& path, JsonReader& r) {
    if (j.is_object() && j.contains("var")) {
      const Json& name = j["var"];
      if (name.is_string()) m_variable = name.get<std::string>();
      else r.Fail(path + ".var", "a variable name", name);
      return;
    }
    if constexpr (kHasLiteral) r.Decode(j, m_value, path);
    else if (!j.is_null()) r.Fail(path, "{\"var\": a variable name}", j);
  }
  Json WriteJson() const {
    if (UsesVariable()) return Json{{"var", m_variable}};
    if constexpr (kHasLiteral) return RecordIo::Writer::Encode(m_value);
    else return Json(nullptr);
  }

 private:
  T m_value{};
  std::string m_variable;
};

using BoolVar = GraphVar<bool>;
using IntVar = GraphVar<int>;
using FloatVar = GraphVar<float>;
using StringVar = GraphVar<std::string>;
using ObjectVar = GraphVar<Handle<GameObject>>;
using ObjectListVar = GraphVar<ObjectList>;

// An action field for a scene object: the graph's own object unless the file picks another, by
// an object variable (`{"var": "eventActor"}`) or by path (`{"path": "Props/Lever"}`: the owner's
// descendant at that path, else the first active object of that name). Absent or null is the
// owner. Graphs built in code may also hold an object directly.
class OwnerOrObject {
 public:
  OwnerOrObject() = default;
  static OwnerOrObject Variable(std::string name);
  static OwnerOrObject Path(std::string path);
  static OwnerOrObject Chosen(GameObject* object);

  bool IsOwner() const { return m_variable.empty() && m_path.empty() && !m_chosen; }
  const std::string& variable() const { return m_variable; }
  const std::string& path() const { return m_path; }

  void ReadJson(const Json& j, const std::string& path, JsonReader& r);
  Json WriteJson() const;

 private:
  friend class StateAction;
  std::string m_variable;
  std::string m_path;
  bool m_chosen = false;  // m_object was picked in code
  Handle<GameObject> m_object;
};

// An action field for a component of a scene object, chosen as OwnerOrObject chooses the object:
// the first component of type T on it.
template <class T>
class ComponentRef : public OwnerOrObject {
 public:
  ComponentRef() = default;
  ComponentRef(OwnerOrObject object) : OwnerOrObject(std::move(object)) {}
};

// A listener connection an action holds while its state runs. Actions are copied from their
// graph's prototype, and a copy starts without one.
class ActionConnection {
 public:
  ActionConnection() = default;
  ActionConnection(const ActionConnection&) {}
  ActionConnection& operator=(const ActionConnection&) {
    m_connection.Disconnect();
    return *this;
  }
  ActionConnection& operator=(Connection c) {
    m_connection = std::move(c);
    return *this;
  }
  void Disconnect() { m_connection.Disconnect(); }
  bool Connected() const { return m_connection.Connected(); }

 private:
  Connection m_connection;
};

// Base of everything a graph state runs. The graph calls OnInit once when it first runs, then,
// for each visit of the action's state, OnEnter, OnUpdate every later frame until the action
// finishes, and OnExit when the state is left. A state whose actions have all finished leaves by
// its "FINISHED" transition; an event sent by an action leaves by that event's transition, and
// the state's remaining actions are then not entered. Calls from an action whose state is no
// longer active (a late callback) are ignored.
class StateAction {
 public:
  virtual ~StateAction() = default;

  // Every action class ends with ORV_ACTION_FIELDS(), which reads its fields from a graph file
  // through its Fields list (none by default) and copies it for each graph that runs it.
  virtual void Read(JsonReader&) = 0;
  virtual std::unique_ptr<StateAction> Clone() const = 0;
  template <class V>
  void Fields(V&) {}

  virtual void OnInit() {}
  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnExit() {}

  void Finish();
  bool Finished() const { return m_finished; }
  void SendEvent(std::string_view event);
  // Entered and not yet exited.
  bool IsActive() const;

  StateGraph& graph() const { return *m_graph; }
  GameObject& owner() const;
  const std::string& typeName() const { return m_typeName; }

  // The field's own value, or the graph variable it names (an error and the field's own value
  // when the graph lacks that variable or it is of another kind).
  template <class T>
  T Get(const GraphVar<T>& field) const;
  // Writes the variable a field names; an error when the field names none.
  template <class T>
  bool Set(const GraphVar<T>& field, T value);
  GameObject* Object(const ObjectVar& field) const;
  // The object a field picks; nullptr, with an error naming graph, action and what was looked
  // for, when the variable is empty, the path leads nowhere or the object is gone.
  GameObject* Resolve(const OwnerOrObject& field) const;
  // The component a field picks; nullptr, with an error, when it or its object is missing.
  template <class T>
  T* Resolve(const ComponentRef<T>& field) const;
  // Logs an error about this action, naming its graph and object.
  void LogError(const std::string& message) const;
  void LogWarning(const std::string& message) const;
  std::vector<GameObject*> Objects(const ObjectListVar& field) const;

  // Makes an action type available to graph files under `typeName`.
  template <class T>
  static void RegisterType(const std::string& typeName) {
    Types()[typeName] = [] { return std::unique_ptr<StateAction>(new T()); };
    Names()[std::type_index(typeid(T))] = typeName;
  }
  static bool HasType(std::string_view typeName);
  // nullptr when the type is unknown.
  static std::unique_ptr<StateAction> Create(std::string_view typeName);
  // The registered name of an action's class, for messages ("" when it has none).
  static std::string NameOf(const StateAction& action);

 private:
  friend class StateGraph;
  using Factory = std::function<std::unique_ptr<StateAction>()>;
  static std::map<std::string, Factory, std::less<>>& Types();
  static std::map<std::type_index, std::string>& Names();
  void MissingComponent(const GameObject& object, const std::type_info& type) const;

  StateGraph* m_graph = nullptr;  // the component that owns this action
  int m_state = -1;
  std::string m_typeName;
  bool m_entered = false;
  bool m_finished = false;
};

#define ORV_ACTION_FIELDS()                                                     \
  void Read(::Orv::Engine::JsonReader& r) override { Fields(r); }              \
  std::unique_ptr<::Orv::Engine::StateAction> Clone() const override {         \
    return std::make_unique<std::remove_cvref_t<decltype(*this)>>(*this);       \
  }

}  // namespace Orv::Engine
