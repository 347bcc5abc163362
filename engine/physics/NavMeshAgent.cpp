/*
 * Each frame, steers an object in a straight line over the horizontal plane towards a stored
 * destination. SetDestination and ResetPath only change state; Update does the moving, then
 * compares the distance really covered with the distance asked for to set velocity and the stuck
 * clock. Arriving does not clear the path, so a later displacement makes the agent walk again.
 */
#include "engine/physics/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"

namespace Orv::Engine {

namespace {
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!isActiveAndEnabled()) {
    Log::Warning("NavMeshAgent on '" + name() + "': SetDestination needs an active and enabled agent");
    return false;
  }
  if (!Finite(target)) {
    Log::Error("NavMeshAgent on '" + name() + "': the destination is not a finite point");
    return false;
  }
  // Asking for the same target every frame must not restart the stuck clock, or isStuck would
  // never become true.
  if (!m_hasPath || target != m_destination) m_stuckFor = 0.0f;
  m_destination = target;
  m_hasPath = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  m_hasPath = false;
  m_stuckFor = 0.0f;
  m_velocity = Vector3(0.0f);
}

float NavMeshAgent::remainingDistance() const {
  return m_hasPath ? glm::length(Flat(m_destination - transform().position())) : 0.0f;
}

bool NavMeshAgent::Warp(Vector3 position) {
  if (!Finite(position)) {
    Log::Error("NavMeshAgent on '" + name() + "': cannot warp to a point that is not finite");
    return false;
  }
  auto* cc = GetComponent<CharacterController>();
  if (cc) cc->Teleport(position);
  else transform().SetPosition(position);
  ResetPath();
  return true;
}

void NavMeshAgent::Update() {
  // Cleared first, so every early return below reports standing still.
  m_velocity = Vector3(0.0f);
  float dt = world().deltaTime();
  if (!m_hasPath || isStopped || !(dt > 0.0f)) return;
  Vector3 start = transform().position();
  Vector3 to = Flat(m_destination - start);
  float dist = glm::length(to);
  float room = dist - std::max(0.0f, stoppingDistance);
  // Also keeps dist above zero for the division below.
  if (room <= 1e-5f) {
    m_stuckFor = 0.0f;
    return;
  }
  // Never steps past the stopping distance: speed 3.5 at 0.02 s allows 0.07, but 0.05 of room cuts
  // it to 0.05.
  float stride = std::min(std::max(0.0f, speed) * dt, room);
  Vector3 motion = to / dist * stride;
  auto* cc = GetComponent<CharacterController>();
  if (cc && cc->isActiveAndEnabled()) {
    motion.y = Physics::gravity().y * dt;
    cc->Move(motion);
  } else {
    transform().SetPosition(start + motion);
  }
  Vector3 moved = Flat(transform().position() - start);
  float headway = glm::length(moved);
  m_velocity = moved / dt;
  if (updateRotation && headway > 1e-6f) transform().SetRotation(Math::LookRotation(moved));
  // For a stride of 0.07, headway under 0.007 counts as stuck time. A zero speed never does, since
  // 0 < 0 is false.
  if (headway < stride * 0.1f) m_stuckFor += dt;
  else m_stuckFor = 0.0f;
}

}  // namespace Orv::Engine
