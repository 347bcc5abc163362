#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Orv::Qor {

class QorUnit;

// Makes its enemies (object templates, by name) around its own place: each at a random point
// within `posOffset` of it, turned at random when asked. `Spawn` is also the message "Spawn".
class QorEnemySpawner : public Engine::Component {
 public:
  QorEnemySpawner() { DoesNotStep(); }
  std::vector<std::string> spawns;
  float posOffset = 0.5f;
  bool randomRotation = false;

  void Awake() override;
  void Spawn();
};

// A spawner that spawns when the unit of its object dies.
class QorEnemyDeathSpawner : public QorEnemySpawner {
 public:
  Engine::Handle<QorUnit> unit;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Connection m_death;
};

}  // namespace Orv::Qor
