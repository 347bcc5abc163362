#pragma once
#include "engine/core/Component.h"
#include "rpg/services/IBattleUnit.h"

namespace Orv::Engine {
class Rigidbody;
}

namespace Orv::Rpg {

class ProjectileAbilityItemAttribute;

// A projectile ability's flying object: it flies forward at the ability's speed, turns toward
// its living target each physics step, and shows the ability's effects on that target when it
// meets a unit of the other side. It deals nothing itself; the battle calculates the result.
class Projectile : public Engine::Component {
 public:
  const ProjectileAbilityItemAttribute* m_ProjectileItem = nullptr;  // does nothing while none
  Engine::Handle<IBattleUnit> m_Owner;
  Engine::Handle<IBattleUnit> m_Target;
  Engine::Handle<Engine::Rigidbody> m_Body;
  float m_DeathTimer = 0.0f;

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;

  void SetProjectileItem(const ProjectileAbilityItemAttribute* projectileItem, IBattleUnit* owner, IBattleUnit* target);
};

}  // namespace Orv::Rpg
