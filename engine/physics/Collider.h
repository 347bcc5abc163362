#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Geometry.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

class GameObject;
class PhysicsWorld;
class Rigidbody;
class Transform;

// A transform's world position, rotation and scale, found in one walk up its parents by the same
// sums as Transform::position(), rotation() and lossyScale().
struct WorldPlacement {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 scale{1.0f};
  static WorldPlacement Of(const Transform& t);
  // The placement of `t`, whose parent is placed at `parent`.
  static WorldPlacement Under(const WorldPlacement& parent, const Transform& t);
};

// A 3D collision shape on a scene object, following its transform. Solid colliders block
// character controllers, rigid bodies and ray casts; triggers only report overlaps (enter,
// stay, exit) to the components of both objects. Disabling the component, deactivating or
// destroying its object removes it from the world and raises the exits of its overlaps.
class Collider : public Component {
 public:
  Collider() { DoesNotStep(); }
  ~Collider() override;

  bool isTrigger = false;
  Vector3 center{0.0f};      // local offset of the shape
  float bounciness = 0.0f;   // restitution of rigid-body contacts; a contact uses the larger one

  int layer() const;
  // The rigid body on the same object, if any.
  Rigidbody* attachedRigidbody() const;
  // The shape in world space at the transform's current placement.
  Geometry::Shape WorldShape() const;
  // The shape in world space for the object placed at `world`.
  virtual Geometry::Shape ShapeAt(const WorldPlacement& world) const = 0;
  // The fields the world shape is made of besides the transform: the collision world remakes a
  // shape only once these or the placement changed.
  struct ShapeFields {
    Vector3 center{0.0f};
    Vector3 extent{0.0f};  // size, or radius and height
  };
  static_assert(sizeof(ShapeFields) == 6 * sizeof(float), "compared bit by bit: no padding");
  virtual ShapeFields CurrentShapeFields() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  PhysicsWorld* physicsWorld() const { return m_world; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* m_world = nullptr;
  int m_proxy = -1;
};

class BoxCollider : public Collider {
 public:
  Vector3 size{1.0f};
  Geometry::Shape ShapeAt(const WorldPlacement& world) const override;
  ShapeFields CurrentShapeFields() const override { return {center, size}; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Geometry::Shape ShapeAt(const WorldPlacement& world) const override;
  ShapeFields CurrentShapeFields() const override { return {center, {radius, 0.0f, 0.0f}}; }
};

// Stands upright whatever its object's rotation: a vertical segment with round ends.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, at least twice the radius
  Geometry::Shape ShapeAt(const WorldPlacement& world) const override;
  ShapeFields CurrentShapeFields() const override { return {center, {radius, height, 0.0f}}; }
};

struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};  // out of the other collider
};

// A solid contact of a rigid body, as told to one party: `collider` is the other one.
struct Collision {
  Collider* collider = nullptr;
  Vector3 relativeVelocity{0.0f};  // the body's velocity minus the other's, at the impact
  ContactPoint contact;
  GameObject& gameObject() const { return collider->gameObject(); }
  Transform& transform() const { return collider->transform(); }
  Rigidbody* rigidbody() const { return collider->attachedRigidbody(); }
};

}  // namespace Orv::Engine
