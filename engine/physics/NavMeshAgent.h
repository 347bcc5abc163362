#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

// Walks its object straight towards a destination, every frame, through the object's
// CharacterController when it has a live one (sliding along what it meets, with a fixed fall
// of gravity × frame time to keep it on the ground), else by moving the transform. Distances
// are horizontal. An agent that makes almost no headway for `stuckTime` seconds reports
// itself stuck and keeps trying.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;             // units per second
  float stoppingDistance = 0.0f;  // stops this close to the destination
  bool updateRotation = true;     // faces the way it walks
  bool isStopped = false;         // holds still, keeping its destination
  float stuckTime = 0.5f;         // seconds

  // False (with a log line) while the agent is not active and enabled, or for a point that is
  // not finite.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return m_destination; }
  bool hasPath() const { return m_hasPath; }
  void ResetPath();
  // Horizontal distance to the destination; 0 without one.
  float remainingDistance() const;
  Vector3 velocity() const { return m_velocity; }
  bool isStuck() const { return m_hasPath && m_stuckFor >= stuckTime; }
  // Puts the agent at `position` at once and drops its destination.
  bool Warp(Vector3 position);

  void Update() override;
  void OnDisable() override { m_velocity = Vector3(0.0f); }

 private:
  Vector3 m_destination{0.0f};
  Vector3 m_velocity{0.0f};
  bool m_hasPath = false;
  float m_stuckFor = 0.0f;
};

}  // namespace Orv::Engine
