/*
 * Stores placement relative to the parent and works out world values on request by walking up the
 * parents, with nothing cached. World setters convert through the parent and end in the local
 * setters, which stamp the change through Touch. Re-parenting also keeps the child lists, the
 * scenes' root lists and the active state in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Orv::Engine {

namespace {
// An axis scaled to zero has no inverse; 0 keeps infinities and NaN out of the placement.
float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
// Maps to 0 up to 360: 725 gives 5, and -30 gives 330.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0.0f ? d + 360.0f : d;
}
Vector3 ToEuler(Quaternion q) {
  // Inverse of Math::Euler (Z, then X, then Y).
  glm::mat3 m = glm::mat3_cast(q);
  // Rounding can push the value just past 1, where asin would return NaN.
  float sx = Math::Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Within about a quarter degree of straight up or down, Y and Z turn about the same axis. Z is
    // fixed at 0 and Y carries the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * Math::Rad2Deg), Wrap360(y * Math::Rad2Deg), Wrap360(z * Math::Rad2Deg)};
}
}  // namespace

Vector3 Transform::localEulerAngles() const { return ToEuler(m_localRotation); }
Vector3 Transform::eulerAngles() const { return ToEuler(rotation()); }

Quaternion Transform::rotation() const {
  return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}
Vector3 Transform::lossyScale() const {
  // Multiplied per axis, so the skew of a rotated child under an unevenly scaled parent is not
  // represented.
  return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

void Transform::SetRotation(Quaternion world) {
  // Solves parent * local = world for the local rotation.
  SetLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * world : world);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotate, then move: at position 10 with scale 2 and no rotation, local x 1 becomes
  // 12. InverseTransformPoint undoes the steps in reverse order.
  return position() + rotation() * (lossyScale() * local);
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = glm::inverse(rotation()) * (world - position());
  Vector3 s = lossyScale();
  return {SafeDiv(p.x, s.x), SafeDiv(p.y, s.y), SafeDiv(p.z, s.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  Vector3 d = worldTarget - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::length(d) > 1e-6f) SetRotation(Math::LookRotation(d, up));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return m_children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    // The first child of that name is taken and its later namesakes are not tried, even if the
    // rest of the path fails. An empty path returns this transform.
    for (Transform* child : at->m_children)
      if (child->gameObject().name() == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

// True for the transform itself too, which is how SetParent also rejects self-parenting.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (m_parent) {
    auto& list = m_parent->m_children;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
  }
  auto& roots = gameObject().scene().m_roots;
  return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    // Oversized values land at the end.
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
  };
  if (m_parent) move(m_parent->m_children, this);
  else move(gameObject().scene().m_roots, &gameObject());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Transform.SetParent: '" + gameObject().name() + "' cannot be parented under its own descendant");
    return;
  }
  // Read before the links change, as these values depend on the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  World& world = this->world();
  GameObject& go = gameObject();
  if (m_parent) std::erase(m_parent->m_children, this);
  else world.m_scenes.RemoveRoot(go);
  m_parent = parent;
  Touch();
  if (parent) {
    parent->m_children.push_back(this);
    world.m_scenes.MoveToScene(go, parent->gameObject().scene());
  } else {
    // A detached object stays in its current scene, as the last root.
    world.m_scenes.AddRoot(go.scene(), go);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent ? parent->lossyScale() : Vector3(1.0f);
    // World scale 3 under a parent of scale 2 becomes local 1.5.
    SetLocalScale({SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)});
  }
  world.SetHierarchyActive(go, parent ? parent->gameObject().activeInHierarchy() : true);
  // Freed with the parent at the end of the frame, never left holding it.
  if (parent && parent->gameObject().IsDestroying()) world.Destroy(&go);
}

}  // namespace Orv::Engine
