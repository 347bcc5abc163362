/*
 * Collects the enemies around a point and plays a ring on the ground to show the reach.
 * GrabEnemies queries the physics world, keeps the result and calls Show, which only resets the
 * timers and the size. Update then turns, grows and finally hides the ring as those timers run.
 */
#include "world/encounters/EnemyRadius.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/display/GroundProjector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/core/Tags.h"

namespace Orv::Rpg {

Engine::GroundProjector* EnemyRadiusProjector::projector() {
  if (!m_projector) m_projector = GetComponent<Engine::GroundProjector>();
  return m_projector.Get();
}

void EnemyRadiusProjector::Awake() {
  if (Engine::GroundProjector* p = projector()) p->SetEnabled(false);
}

void EnemyRadiusProjector::Show() {
  ctrRotate = rotateDuration;
  ctrSize = 0.0f;
  ctrDisplay = displayDuration;
  // With the defaults the ring starts at 12 * 0.5 = 6 and grows to 12 within half a second.
  startSize = radius * radiusSizeStart;
  if (Engine::GroundProjector* p = projector()) p->orthographicSize = startSize;
}

void EnemyRadiusProjector::Update() {
  const float dt = Engine::Time::deltaTime();
  if (ctrRotate > 0.0f) {
    ctrRotate -= dt;
    transform().SetRotation(Engine::Math::AngleAxis(rotateSpeed * dt, Engine::Math::Up()) * transform().rotation());
  }
  Engine::GroundProjector* p = projector();
  // ctrSize counts up, unlike the other two timers. A sizeDuration of 0 skips this block, and with
  // it the division.
  if (ctrSize < sizeDuration) {
    ctrSize += dt;
    if (p) p->orthographicSize = Engine::Math::SmoothStep(startSize, radius, ctrSize / sizeDuration);
  }
  if (ctrDisplay > 0.0f) ctrDisplay -= dt;
  // This is what switches the ring on after Show, and off again once ctrDisplay runs out, so the
  // component must keep updating.
  if (p) p->SetEnabled(ctrDisplay > 0.0f);
}

std::vector<Engine::Handle<Engine::GameObject>> EnemyRadius::GrabEnemies() {
  // The list is rebuilt on each grab, and the caller receives a copy of it.
  enemies.clear();
  for (Engine::Collider* c : Engine::Physics::OverlapSphere(transform().position(), radius, Engine::LayerMask::Everything,
                                                            Engine::QueryTriggers::Collide))
    if (c->gameObject().CompareTag(Common::Tags::enemy)) enemies.emplace_back(&c->gameObject());
  if (EnemyRadiusProjector* p = projector.Get()) p->Show();
  return enemies;
}

}  // namespace Orv::Rpg
