#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

class PhysicsWorld;

// A body moved by the physics step: constant gravity is integrated exactly
// (x += v·dt + ½·g·dt², v += g·dt); its first solid collider bounces off the other solid
// colliders, which count as fixed. A kinematic body is left where its transform puts it.
// Bodies do not turn by themselves.
class Rigidbody final : public Component {
 public:
  Rigidbody() { DoesNotStep(); }
  ~Rigidbody() override;

  Vector3 velocity{0.0f};
  bool useGravity = true;
  bool isKinematic = false;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* m_world = nullptr;
};

}  // namespace Orv::Engine
