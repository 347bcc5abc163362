#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Orv::Engine {

class Scene;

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

  Transform& transform() const { return *m_transform; }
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

  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

  // Calls every handler of that name on this object's components.
  void SendMessage(std::string_view name, const MessageArg& arg = {});

  uint64_t CreationIndex() const { return m_seq; }

 private:
  friend class World;
  friend class Transform;
  friend class SceneManager;
  GameObject() = default;
  Component& Attach(std::unique_ptr<Component> component);

  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  uint64_t m_seq = 0;
  World* m_world = nullptr;
  Scene* m_scene = nullptr;
  Transform* m_transform = nullptr;
  std::vector<std::unique_ptr<Component>> m_components;
};

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : m_components)
    if (c->IsDestroying()) continue;
    else if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : m_components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !m_activeInHierarchy) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : m_transform->Children())
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !m_activeInHierarchy) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : m_transform->Children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = m_transform; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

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
