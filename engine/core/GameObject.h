#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeId.h"

namespace Orv::Engine {

class Scene;

// The components of one object, the transform first, then the others in the order they were
// added. The first few are held inline, so most objects need no block of their own for the list.
// The object owns the components; the list only holds them.
class ComponentList {
 public:
  ComponentList() = default;
  ComponentList(const ComponentList&) = delete;
  ComponentList& operator=(const ComponentList&) = delete;
  ~ComponentList() {
    if (m_data != m_inline) delete[] m_data;
  }

  Component* const* begin() const { return m_data; }
  Component* const* end() const { return m_data + m_size; }
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  Component* operator[](std::size_t i) const { return m_data[i]; }
  Component* back() const { return m_data[m_size - 1]; }

 private:
  friend class GameObject;
  friend class World;
  static constexpr uint32_t kInline = 3;  // the transform and two more
  void push_back(Component* c) {
    if (m_size == m_capacity) Grow();
    m_data[m_size++] = c;
  }
  void pop_back() { --m_size; }
  // Drops the components `pick` chooses, keeping the order of the others; returns them.
  template <class P>
  std::vector<Component*> Take(P pick);
  void Grow();

  Component** m_data = m_inline;
  uint32_t m_size = 0;
  uint32_t m_capacity = kInline;
  Component* m_inline[kInline] = {};
};

template <class P>
std::vector<Component*> ComponentList::Take(P pick) {
  std::vector<Component*> taken;
  uint32_t kept = 0;
  for (uint32_t i = 0; i < m_size; ++i) {
    if (pick(m_data[i])) taken.push_back(m_data[i]);
    else m_data[kept++] = m_data[i];
  }
  m_size = kept;
  return taken;
}

// A scene object: name, tag, layer, active flag, a transform and its components.
class GameObject : public Object {
 public:
  ~GameObject() override;

  // Creates an object in the active scene, or under `parent` (and so in its scene).
  static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
  // Instantiates a registered template; nullptr (and an error in the log) when it is unknown.
  static GameObject* Instantiate(std::string_view prefab, Transform* parent = nullptr);
  static GameObject* Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);
  // At `position`, turned as the template is.
  static GameObject* Instantiate(std::string_view prefab, Vector3 position, Transform* parent = nullptr);

  // The first active object with the tag, in creation order; nullptr when there is none.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // The first active object with the name.
  static GameObject* Find(std::string_view name);

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  int layer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool value);

  Transform& transform() const { return m_transform; }
  Scene& scene() const { return *m_scene; }
  World& world() const { return *m_world; }

  template <class T, class... A>
  T& AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const ComponentList& Components() const { return m_components; }

  // Calls every handler of that name on this object's components.
  void SendMessage(std::string_view name, const MessageArg& arg = {});

  uint64_t CreationIndex() const { return m_seq; }

 private:
  friend class World;
  friend class Transform;
  friend class SceneManager;
  GameObject() = default;
  // `type`: the TypeId of the component's own class.
  Component& Attach(std::unique_ptr<Component> component, uint32_t type);
  // Frees the components being destroyed (not the transform, which cannot be).
  void FreeDestroyedComponents();

  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  int m_layer = 0;
  uint64_t m_seq = 0;
  World* m_world = nullptr;
  Scene* m_scene = nullptr;
  mutable Transform m_transform;  // in the object's own block: every object has one
  ComponentList m_components;
  std::string m_name;
  std::string m_tag = "Untagged";
};

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto made = std::make_unique<T>(std::forward<A>(args)...);
  static_cast<Component&>(*made).m_frameHooks &= Detail::SteppingHooks<T>();
  static_cast<Component&>(*made).m_frameCalls = &Detail::kFrameCallsOf<T>;
  static_cast<Component&>(*made).m_triggerHooks = Detail::TriggerHooks<T>();
  return static_cast<T&>(Attach(std::move(made), TypeId<T>()));
}

namespace Detail {
// What casting a component to T gives depends only on the component's own class (a component is
// listed only while whole), so the first dynamic_cast met for each class number is kept, as
// type information is, for the whole process: a find that misses on every entry, as one for a
// part an object lacks does, reads a number per entry instead of walking the class hierarchy.
// An entry is 0 while unknown, 2 when the class is no T, else the byte offset from the
// component to its T, doubled, plus one.
template <class T>
struct CastMemo {
  static constexpr uint32_t kClasses = 2048;
  static inline std::atomic<int32_t> entries[kClasses];
};

// `c` as a T, or nullptr: for a final component class by its class number, else by dynamic_cast
// (once per class).
template <class T>
T* As(Component* c) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
    return c->ClassId() == TypeId<T>() ? static_cast<T*>(c) : nullptr;
  } else {
    const uint32_t id = c->ClassId();
    if (id >= CastMemo<T>::kClasses) return dynamic_cast<T*>(c);
    std::atomic<int32_t>& entry = CastMemo<T>::entries[id];
    const int32_t known = entry.load(std::memory_order_relaxed);
    if (known & 1) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + (known >> 1));
    if (known == 2) return nullptr;
    T* t = dynamic_cast<T*>(c);
    const std::ptrdiff_t offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
    if (!t) entry.store(2, std::memory_order_relaxed);
    else if (offset > -(1 << 29) && offset < (1 << 29)) entry.store(static_cast<int32_t>(offset * 2 + 1), std::memory_order_relaxed);
    return t;
  }
}
}  // namespace Detail

template <class T>
T* GameObject::GetComponent() const {
  for (Component* c : m_components)
    if (c->IsDestroying()) continue;
    else if (auto* t = Detail::As<T>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (Component* c : m_components)
    if (c->IsDestroying()) continue;
    else if (auto* t = Detail::As<T>(c)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !m_activeInHierarchy) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : m_transform.Children())
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !m_activeInHierarchy) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : m_transform.Children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &m_transform; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

inline Transform& Component::transform() const { return m_gameObject->transform(); }
template <class T>
T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return m_gameObject->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return m_gameObject->GetComponentInParent<T>(); }

}  // namespace Orv::Engine
