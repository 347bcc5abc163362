#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

 protected:
  // For passive components (transforms, colliders, data holders): the world never calls their
  // Start, FixedUpdate, Update or LateUpdate, which keeps them out of the per-frame lists.
  void DoesNotStep() { m_steps = false; }

 private:
  friend class World;
  friend class GameObject;
  friend class ObjectIndex;
  GameObject* m_gameObject = nullptr;
  uint32_t m_indexBucket = 0;
  World* m_world = nullptr;
  uint64_t m_seq = 0;
  int m_order = 0;
  bool m_enabled = true;
  bool m_awake = false;
  bool m_live = false;      // OnEnable was called and OnDisable not yet
  bool m_started = false;
  bool m_startQueued = false;
  bool m_pendingAwake = false;
  bool m_steps = true;
  std::vector<std::pair<std::string, std::shared_ptr<MessageHandler>>> m_messages;
};

}  // namespace Orv::Engine
