/*
 * Turns a list of template names into live objects scattered round the spawner. Awake ties Spawn
 * to a message; the derived class adds a second trigger, a subscription to its unit's death event
 * that lasts only while it is enabled.
 */
#include "minigames/shooter/QorEnemySpawner.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/core/Tools.h"
#include "minigames/shooter/QorUnit.h"

namespace Orv::Qor {

using Engine::Vector3;

void QorEnemySpawner::Awake() { RegisterMessage("Spawn", [this] { Spawn(); }); }

void QorEnemySpawner::Spawn() {
  Vector3 at = transform().position();
  for (const std::string& name : spawns) {
    // A point of the unit disc: a turn, and a distance whose square is uniform.
    float turn = Common::Tools::Random(0.0f, 360.0f) * Engine::Math::Deg2Rad;
    // The square root keeps the spread even by area: a draw of 0.25 with posOffset 0.5 gives 0.25,
    // so a quarter of the points fall in the inner half radius.
    float reach = std::sqrt(Common::Tools::Random(0.0f, 1.0f)) * posOffset;
    Vector3 place{at.x + std::cos(turn) * reach, at.y + std::sin(turn) * reach, 0.0f};
    Engine::Quaternion rotation = Engine::Math::Identity();
    if (randomRotation)
      rotation = Engine::Math::AngleAxis(static_cast<float>(Common::Tools::Random(0, 360)), Engine::Math::Forward());
    // A name that fails is logged and the loop goes on with the rest.
    if (!Engine::GameObject::Instantiate(name, place, rotation))
      Engine::Log::Error("QorEnemySpawner on '" + this->name() + "': no object template named '" + name + "'");
  }
}

void QorEnemyDeathSpawner::Awake() {
  QorEnemySpawner::Awake();
  if (!unit) unit = GetComponent<QorUnit>();
}

void QorEnemyDeathSpawner::OnEnable() {
  if (QorUnit* u = unit.Get()) m_death = u->OnDeath.Add([this] { Spawn(); });
}

void QorEnemyDeathSpawner::OnDisable() { m_death.Disconnect(); }

}  // namespace Orv::Qor
