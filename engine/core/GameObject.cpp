/*
 * Manages what a game object owns and forwards scene-wide requests to the world. Creation, prefab
 * and lookup calls go to World::Current(), while tag and activity changes go to the world the
 * object belongs to. Attach puts a component on the list and announces it to that world; from then
 * on the object owns it, until FreeDestroyedComponents or the destructor deletes it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Orv::Engine {

void ComponentList::Grow() {
  auto* grown = new Component*[m_capacity * 2];
  std::copy(m_data, m_data + m_size, grown);
  // The first block is the array inside the list itself, so only later ones are freed; capacity
  // goes 3, 6, 12.
  if (m_data != m_inline) delete[] m_data;
  m_data = grown;
  m_capacity *= 2;
}

GameObject::~GameObject() {
  // Components go first, newest first, while the object they point at still exists; the
  // transform, a member, last.
  while (!m_components.empty()) {
    Component* c = m_components.back();
    // Off the list before the delete, so a component's destructor that searches this object cannot
    // find itself.
    m_components.pop_back();
    if (c != &m_transform) delete c;
  }
}

void GameObject::FreeDestroyedComponents() {
  // Take has already closed the gaps in the list before the first delete runs, so no destructor
  // sees a freed entry.
  for (Component* c : m_components.Take([](const Component* c) { return c->IsDestroying(); })) delete c;
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Instantiate(std::string_view prefab, Transform* parent) {
  return World::Current().Instantiate(prefab, parent);
}

GameObject* GameObject::Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
  return World::Current().Instantiate(prefab, position, rotation, parent);
}

GameObject* GameObject::Instantiate(std::string_view prefab, Vector3 position, Transform* parent) {
  return World::Current().Instantiate(prefab, position, parent);
}

GameObject* GameObject::FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return World::Current().FindAllWithTag(tag);
}
GameObject* GameObject::Find(std::string_view name) { return World::Current().FindByName(name); }

void GameObject::SetTag(std::string tag) { m_world->Retag(*this, std::move(tag)); }

void GameObject::SetActive(bool value) {
  if (m_activeSelf == value) return;
  m_activeSelf = value;
  Transform* p = m_transform.parent();
  // Passes the parent's state, not `value`: a child switched on under an inactive parent passes
  // false. A root counts as having an active parent.
  m_world->SetHierarchyActive(*this, p ? p->gameObject().activeInHierarchy() : true);
}

Component& GameObject::Attach(std::unique_ptr<Component> component, uint32_t type) {
  component->m_gameObject = this;
  component->m_world = m_world;
  component->m_classId = type;
  // The unique_ptr lets go only after this, so the component is still freed if growing the list
  // throws.
  m_components.push_back(component.get());
  Component& c = *component.release();
  m_world->OnComponentAttached(c);
  return c;
}

void GameObject::SendMessage(std::string_view name, const MessageArg& arg) {
  // Goes by index and reads the size again each round, because a handler may add components and
  // move the array; those added are called too.
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i];
    if (!c->IsDestroying()) c->CallMessage(name, arg);
  }
}

}  // namespace Orv::Engine
