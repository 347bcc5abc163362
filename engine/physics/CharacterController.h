#pragma once
#include "engine/physics/Collider.h"

namespace Orv::Engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(CollisionFlags flags, CollisionFlags f) {
  return (static_cast<int>(flags) & static_cast<int>(f)) != 0;
}

// An upright capsule moved by game code: Move slides it along the solid colliders it meets.
// It is a solid collider itself, so triggers see it and other movers bump into it.
class CharacterController final : public CapsuleCollider {
 public:
  float skinWidth = 0.01f;     // contacts this close still count
  float slopeLimit = 45.0f;    // degrees: gentler surfaces are ground, and hold the capsule

  // Moves by `motion` (world units, this frame), sliding along what it touches; the flags
  // tell where it touched. A zero move only settles the capsule where it stands.
  CollisionFlags Move(Vector3 motion);
  // Puts the controller at `position` at once, with the collision world told.
  void Teleport(Vector3 position);

  CollisionFlags collisionFlags() const { return m_flags; }
  bool isGrounded() const { return HasFlag(m_flags, CollisionFlags::Below); }
  // Displacement of the last Move divided by the frame time.
  Vector3 velocity() const { return m_velocity; }

 private:
  friend class PhysicsWorld;
  CollisionFlags m_flags = CollisionFlags::None;
  Vector3 m_velocity{0.0f};
};

}  // namespace Orv::Engine
