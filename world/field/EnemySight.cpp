/*
 * Keeps an enemy's knowledge of the leader, and optionally its gang list, current from the trigger
 * callbacks of the sight sphere. Stay refreshes the radius flag, the last sighting and the sight
 * flag; Exit clears both flags but leaves the last sighting, which the chase and lost states still
 * run to. Enter and Exit edit the controller's gang through the same candidate test.
 */
#include "world/field/EnemySight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "framework/core/Tags.h"
#include "world/field/EnemyFieldController.h"
#include "world/field/FieldMovement.h"

namespace Orv::Rpg {

using Engine::Collider;
using Engine::Vector3;

void EnemySight::OnTriggerStay(Collider& other) {
  if (!other.CompareTag(Common::Tags::player)) return;
  playerInRadius = true;
  // Taken whether or not the view is clear, so a leader behind a wall but inside the sphere still
  // updates the point a chase runs to.
  lastSighting = other.transform().position();
  playerInSight = Sees(lastSighting);
}

void EnemySight::OnTriggerExit(Collider& other) {
  if (other.CompareTag(Common::Tags::player)) {
    playerInSight = false;
    playerInRadius = false;
  }
  if (!dynamicGang) return;
  if (EnemyFieldController* member = GangCandidate(other)) {
    // A candidate is returned only when the controller handle is live, so it can be dereferenced
    // here.
    GangList& list = *enemyFieldController->gang;
    std::erase_if(list, [member](const auto& handle) { return handle.Get() == &member->gameObject(); });
  }
}

void EnemySight::OnTriggerEnter(Collider& other) {
  if (!dynamicGang) return;
  if (EnemyFieldController* member = GangCandidate(other)) {
    GangList& list = *enemyFieldController->gang;
    // The list may already hold this enemy, for instance through a shared gang, and must not list
    // it twice.
    if (std::none_of(list.begin(), list.end(), [member](const auto& handle) { return handle.Get() == &member->gameObject(); }))
      list.emplace_back(member->gameObject());
  }
}

EnemyFieldController* EnemySight::GangCandidate(const Collider& other) const {
  EnemyFieldController* self = enemyFieldController.Get();
  // The gang is the list a battle was started with: it stays as it is while the enemy is
  // frozen (a battle, an event), and only an enemy's own body counts, not its sight or a room.
  if (!self || !self->IsMoveEnabled() || !other.CompareTag(Common::Tags::enemy)) return nullptr;
  auto* member = other.GetComponent<EnemyFieldController>();
  if (!member || member == self || !member->IsOwnCollider(other)) return nullptr;
  return member;
}

bool EnemySight::Sees(Vector3 target) const {
  const Engine::Transform& eye = transform();
  const Vector3 direction = target - eye.position();
  // The angle counts to either side: a field of 180 sees less than 90 degrees off the forward. A
  // zero direction measures 0 and passes here, so it is refused below.
  if (FieldMovement::Angle(direction, eye.forward()) >= fieldOfViewAngle * 0.5f) return false;
  const Vector3 along = FieldMovement::Normalized(direction);
  if (along == Vector3(0.0f)) return false;
  const Engine::SphereCollider* sphere = m_Collider.Get();
  Engine::RaycastHit hit;
  return sphere && Engine::Physics::Raycast(eye.position() + eye.up(), along, hit, sphere->radius) &&
         hit.collider->CompareTag(Common::Tags::player);
}

}  // namespace Orv::Rpg
