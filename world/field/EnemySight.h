#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace Orv::Rpg {

class EnemyFieldController;

// A roaming enemy's sight: a trigger sphere on a child of the enemy. While the leader ("Player")
// stays inside, it is in radius and its position is the last sighting; it is in sight when it
// stands within the field of view and a ray from a unit above the sight reaches it first. With
// `dynamicGang`, enemies walking in join the gang and those walking out leave it, but never
// during a battle or an event, while the battle fights that gang.
class EnemySight : public Engine::Component {
 public:
  Engine::Handle<EnemyFieldController> enemyFieldController;
  float fieldOfViewAngle = 180.0f;
  Engine::Vector3 lastSighting{0.0f};
  bool playerInSight = false;
  bool playerInRadius = false;
  bool dynamicGang = false;
  Engine::Handle<Engine::SphereCollider> m_Collider;  // the sphere on this object

  EnemySight() { DoesNotStep(); }
  void Awake() override { m_Collider = GetComponent<Engine::SphereCollider>(); }

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerStay(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  // Within the field of view, with the ray's first hit on a "Player" collider.
  bool Sees(Engine::Vector3 target) const;

 private:
  // Another roaming enemy's own collider, heard while the gang may change.
  EnemyFieldController* GangCandidate(const Engine::Collider& other) const;
};

}  // namespace Orv::Rpg
