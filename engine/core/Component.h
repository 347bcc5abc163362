#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Orv::Engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
struct Collision2D;
class Collider2D;
class Component;

namespace Detail {
// The per-frame hooks of one component class, called straight from the frame's lists.
struct FrameCalls {
  void (*fixedUpdate)(Component&);
  void (*update)(Component&);
  void (*lateUpdate)(Component&);
};
extern const FrameCalls kVirtualFrameCalls;  // through the vtable, for any class
}  // namespace Detail

// Argument of a message sent by name (animation events carry one of these).
using MessageArg = std::variant<std::monostate, int, float, std::string>;
using MessageHandler = std::function<void(const MessageArg&)>;

// Base of everything attached to a scene object. The world calls the virtual hooks in the
// order that docs/architecture.md gives; a component overrides the ones it needs.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *m_gameObject; }
  // The world the component lives in; engine code uses it instead of World::Current().
  World& world() const { return *m_world; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return m_enabled; }
  void SetEnabled(bool value);
  // Enabled, on an object active in the hierarchy, awake and not being destroyed.
  bool isActiveAndEnabled() const { return m_live; }

  // Order of this type within each phase; lower runs first, ties run in creation order.
  virtual int ExecutionOrder() const { return 0; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}

  // Contacts, raised by the physics worlds on both parties.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}

  // Timed calls by name, on scaled game time. They go on while the component is disabled and
  // end when it is destroyed. The plain forms call the message handler of that name.
  void Invoke(std::string_view method, float delay);
  void Invoke(std::string_view method, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string_view method, float delay, float interval);
  void InvokeRepeating(std::string_view method, float delay, float interval, std::function<void()> fn);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

  // Routines run until they end, are stopped, or their object is deactivated or destroyed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Named handlers, reached by GameObject::SendMessage, timed calls and animation events.
  void RegisterMessage(std::string name, MessageHandler handler);
  void RegisterMessage(std::string name, std::function<void()> handler);
  bool HasMessage(std::string_view name) const;
  bool CallMessage(std::string_view name, const MessageArg& arg = {});

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  uint64_t CreationIndex() const { return m_seq; }
  // The TypeId of the component's own class.
  uint32_t ClassId() const { return m_classId; }

  // The per-frame hooks, as bits of a set: the world calls only those a component's class
  // overrides (see Detail::SteppingHooks).
  enum Hook : uint8_t { kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8, kEveryHook = 15 };
  // The trigger hooks, likewise: the physics tells a component only of those its class overrides.
  enum TriggerHook : uint8_t { kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4, kEveryTriggerHook = 7 };
  bool HandlesTrigger(TriggerHook hook) const { return (m_triggerHooks & hook) != 0; }

 protected:
  // Keeps a passive component out of the per-frame lists whatever it overrides: the world never
  // calls its Start, FixedUpdate, Update or LateUpdate.
  void DoesNotStep() { m_frameHooks = 0; }

 private:
  friend class World;
  friend class GameObject;
  friend class ObjectIndex;
  // The first 64 bytes, with the vtable pointer: what the component's life cycle, the finds and
  // the handlers read.
  uint8_t m_frameHooks = kEveryHook;  // the per-frame hooks the world calls
  bool m_enabled = true;
  bool m_awake = false;
  bool m_started = false;
  bool m_startQueued = false;
  bool m_pendingAwake = false;
  uint8_t m_triggerHooks = kEveryTriggerHook;  // the trigger hooks the physics calls
  int m_order = 0;          // ExecutionOrder(), read once as the component starts
  uint32_t m_classId = 0;
  uint64_t m_seq = 0;
  const Detail::FrameCalls* m_frameCalls = &Detail::kVirtualFrameCalls;  // its class's per-frame hooks
  // Made with the first handler: most components have none.
  std::unique_ptr<std::vector<std::pair<std::string, std::shared_ptr<MessageHandler>>>> m_messages;
  // Then what a pass of the frame and most hooks read, beside the first fields of the
  // component's own class. A pass calls the class's hook directly, not through the vtable
  // pointer, so of a small component it reads only the cache line or two these share.
  GameObject* m_gameObject = nullptr;
  World* m_world = nullptr;
  bool m_live = false;      // OnEnable was called and OnDisable not yet
};

namespace Detail {
// True when T's hook is Component's own, i.e. no class from Component down to T overrides it.
// A hook that cannot be named from here (declared private, or ambiguous) counts as overridden,
// so that a hook is never skipped.
template <class T>
constexpr bool InheritsStart = requires { requires std::is_same_v<decltype(&T::Start), void (Component::*)()>; };
template <class T>
constexpr bool InheritsFixedUpdate =
    requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <class T>
constexpr bool InheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T>
constexpr bool InheritsLateUpdate =
    requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };

template <class T>
constexpr bool InheritsTriggerEnter =
    requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>; };
template <class T>
constexpr bool InheritsTriggerStay =
    requires { requires std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>; };
template <class T>
constexpr bool InheritsTriggerExit =
    requires { requires std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>; };

// The trigger hooks of class T that the physics calls: those it overrides.
template <class T>
constexpr uint8_t TriggerHooks() {
  return static_cast<uint8_t>((InheritsTriggerEnter<T> ? 0 : Component::kTriggerEnter) |
                              (InheritsTriggerStay<T> ? 0 : Component::kTriggerStay) |
                              (InheritsTriggerExit<T> ? 0 : Component::kTriggerExit));
}

// The per-frame hooks of class T that the world calls: those it overrides.
template <class T>
constexpr uint8_t SteppingHooks() {
  return static_cast<uint8_t>((InheritsStart<T> ? 0 : Component::kStart) |
                              (InheritsFixedUpdate<T> ? 0 : Component::kFixedUpdate) |
                              (InheritsUpdate<T> ? 0 : Component::kUpdate) |
                              (InheritsLateUpdate<T> ? 0 : Component::kLateUpdate));
}

// A hook of a component whose class is exactly T: T's own, called by name, which is the one the
// vtable would find; through the vtable when it cannot be named from here.
template <class T>
void CallFixedUpdate(Component& c) {
  if constexpr (requires(T& t) { t.T::FixedUpdate(); }) static_cast<T&>(c).T::FixedUpdate();
  else c.FixedUpdate();
}
template <class T>
void CallUpdate(Component& c) {
  if constexpr (requires(T& t) { t.T::Update(); }) static_cast<T&>(c).T::Update();
  else c.Update();
}
template <class T>
void CallLateUpdate(Component& c) {
  if constexpr (requires(T& t) { t.T::LateUpdate(); }) static_cast<T&>(c).T::LateUpdate();
  else c.LateUpdate();
}
template <class T>
inline constexpr FrameCalls kFrameCallsOf{&CallFixedUpdate<T>, &CallUpdate<T>, &CallLateUpdate<T>};
}  // namespace Detail

}  // namespace Orv::Engine
