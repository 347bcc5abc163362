#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

// Placement of a scene object: local position, rotation and scale under an optional parent.
// Every object has exactly one, its first component.
class Transform final : public Component {
 public:
  Transform() { DoesNotStep(); }

  Vector3 localPosition() const { return m_localPosition; }
  Quaternion localRotation() const { return m_localRotation; }
  Vector3 localScale() const { return m_localScale; }
  void SetLocalPosition(Vector3 p) {
    m_localPosition = p;
    Touch();
  }
  void SetLocalRotation(Quaternion q) {
    m_localRotation = q;
    Touch();
  }
  void SetLocalScale(Vector3 s) {
    m_localScale = s;
    Touch();
  }
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Math::Euler(degrees)); }

  Vector3 position() const { return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition; }
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(Vector3 world) { SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world); }
  void SetRotation(Quaternion world);
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 degrees) { SetRotation(Math::Euler(degrees)); }

  Vector3 forward() const { return rotation() * Math::Forward(); }
  Vector3 right() const { return rotation() * Math::Right(); }
  Vector3 up() const { return rotation() * Math::Up(); }
  void SetForward(Vector3 f) { SetRotation(Math::LookRotation(f)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return glm::inverse(rotation()) * world; }
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vector3 eulerDegrees) { SetLocalRotation(m_localRotation * Math::Euler(eulerDegrees)); }
  void LookAt(Vector3 worldTarget, Vector3 up = Math::Up());

  Transform* parent() const { return m_parent; }
  // Re-parents; with worldPositionStays the world placement is kept, else the local one.
  // Moving under a parent of another scene moves the object into that scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  const std::vector<Transform*>& Children() const { return m_children; }
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform* GetChild(int index) const;
  // A descendant by slash-separated path of names ("AreaPoints/Top"); nullptr when missing.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  // The world's transform clock (World::TransformClock) at the last change of this transform's
  // local placement or parent. The world placement is as it was at clock `stamp` unless this
  // transform or one above it changed since.
  uint64_t ChangeStamp() const { return m_changed; }
  bool ChangedSince(uint64_t stamp) const {
    for (const Transform* t = this; t; t = t->m_parent)
      if (t->m_changed > stamp) return true;
    return false;
  }

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

 private:
  friend class World;
  friend class SceneManager;
  friend class GameObject;
  std::vector<Transform*>& SiblingList();
  void Touch() { m_changed = ++*m_clock; }
  // The fields every placement call reads, for the frame to fetch ahead.
  const void* PlacementData() const { return &m_parent; }

  // Read or written by every placement call: together, first.
  Transform* m_parent = nullptr;
  uint64_t* m_clock = nullptr;  // the world's transform clock
  uint64_t m_changed = 0;
  Vector3 m_localPosition{0.0f};
  Quaternion m_localRotation = Math::Identity();
  Vector3 m_localScale{1.0f};
  std::vector<Transform*> m_children;
};

}  // namespace Orv::Engine
