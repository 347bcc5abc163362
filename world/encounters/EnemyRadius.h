#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Orv::Engine {
class GroundProjector;
}

namespace Orv::Rpg {

// A ground ring that shows where an enemy grab reached: it turns a little and grows from a
// fraction of its radius to the full radius, then fades after a few seconds.
class EnemyRadiusProjector : public Engine::Component {
 public:
  float radius = 12.0f;
  float radiusSizeStart = 0.5f;  // the first size, as a fraction of the radius
  float rotateSpeed = 1.0f;      // degrees per second
  float rotateDuration = 0.5f;
  float sizeDuration = 0.5f;
  float displayDuration = 3.0f;
  float ctrRotate = 0.0f;
  float ctrSize = 0.0f;
  float ctrDisplay = 0.0f;
  float startSize = 0.0f;

  // The ground projector on the same object starts switched off.
  void Awake() override;
  void Update() override;
  void Show();

 private:
  Engine::GroundProjector* projector();
  Engine::Handle<Engine::GroundProjector> m_projector;
};

// Takes hold of the field enemies around it and shows the ring where it reached.
class EnemyRadius : public Engine::Component {
 public:
  Engine::Handle<EnemyRadiusProjector> projector;
  float radius = 12.0f;
  std::vector<Engine::Handle<Engine::GameObject>> enemies;

  EnemyRadius() { DoesNotStep(); }
  // The object of every collider tagged "Enemy" (triggers included) within `radius`, one entry
  // per collider; shows the ring.
  std::vector<Engine::Handle<Engine::GameObject>> GrabEnemies();
};

}  // namespace Orv::Rpg
