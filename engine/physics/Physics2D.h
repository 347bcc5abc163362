#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

class GameObject;
class PhysicsWorld2D;
class World;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A body of the 2D world (the x-y plane), without gravity: game code sets its velocity. Each
// step the body starts from its transform, so a body riding a moving parent goes with it.
// Contacts need a dynamic body on at least one side.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() { DoesNotStep(); }
  ~Rigidbody2D() override;

  Vector2 velocity{0.0f};
  float angularVelocity = 0.0f;  // degrees per second, counter-clockwise
  bool simulated = true;         // off: the body neither moves nor touches anything
  bool freezeRotation = false;
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;
  PhysicsWorld2D* m_world = nullptr;
};

// A 2D shape on the object's Rigidbody2D, or fixed in place (following its transform) when the
// object has none. Sizes scale with the transform. Triggers tell enters and exits; solid
// shapes tell collision enters.
class Collider2D : public Component {
 public:
  Collider2D() { DoesNotStep(); }
  ~Collider2D() override;

  bool isTrigger = false;
  Vector2 offset{0.0f};

  Rigidbody2D* attachedRigidbody() const;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;
  PhysicsWorld2D* m_world = nullptr;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1.0f};
};

// A solid 2D contact as told to one side: `collider` is the other side's, `otherCollider` its own.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Vector2 relativeVelocity{0.0f};  // own velocity minus the other's, as they met
  GameObject& gameObject() const { return collider->gameObject(); }
  Rigidbody2D* rigidbody() const { return collider->attachedRigidbody(); }
};

// The 2D world of one World, stepped at every fixed step after the 3D one.
class PhysicsWorld2D {
 public:
  explicit PhysicsWorld2D(World& world);
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;
  static PhysicsWorld2D& Of(World& world);

  void Add(Collider2D& c);
  // Raises the trigger exits of the collider's overlaps unless `tell` is false.
  void Remove(Collider2D& c, bool tell = true);
  void AddBody(Rigidbody2D& b);
  void RemoveBody(Rigidbody2D& b);
  void Step(float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Orv::Engine
