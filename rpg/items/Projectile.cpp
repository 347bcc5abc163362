/*
 * Flies a launched ability towards its target and delivers it on contact. SetProjectileItem arms
 * it with the ability, owner and target; until then the per-step methods and the trigger do
 * nothing. FixedUpdate drives and steers it, Update ends it when the ability's death timer runs
 * out, and OnTriggerEnter ends it on a hit.
 */
#include "rpg/items/Projectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "rpg/items/AbilityKinds.h"
#include "rpg/items/RpgHelper.h"
#include "rpg/units/AreaPoints.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

void Projectile::Awake() { m_Body = GetComponent<Engine::Rigidbody>(); }

void Projectile::SetProjectileItem(const ProjectileAbilityItemAttribute* projectileItem, IBattleUnit* owner,
                                   IBattleUnit* target) {
  m_ProjectileItem = projectileItem;
  m_Owner = owner;
  m_Target = target;
  m_DeathTimer = projectileItem ? projectileItem->deathTimer : 0.0f;
}

void Projectile::FixedUpdate() {
  if (!m_ProjectileItem) return;
  Engine::Transform& self = transform();
  // Velocity follows the facing from before this step's turn, so a change of direction shows in
  // the movement one step later.
  if (Engine::Rigidbody* body = m_Body.Get()) body->velocity = self.forward() * m_ProjectileItem->speed;
  IBattleUnit* target = m_Target.Get();
  const UnitStats* stats = target ? target->GetUnitStats() : nullptr;
  // Without a living target the projectile keeps its heading until it hits something or times out.
  if (!target || !stats || stats->IsDead()) return;
  const AreaPoints* points = target->GetAreaPoints();
  const Engine::Transform* body = points ? points->body.Get() : nullptr;
  const Engine::Vector3 aim = body ? body->position() : target->transform().position();
  const Engine::Quaternion look = Engine::Math::LookRotation(aim - self.position());
  // The turn is limited per step, so a small rotateSpeed makes wide curves and can let the target
  // slip by.
  self.SetRotation(Engine::Math::RotateTowards(self.rotation(), look, m_ProjectileItem->rotateSpeed));
}

void Projectile::Update() {
  if (!m_ProjectileItem) return;
  m_DeathTimer -= Engine::Time::deltaTime();
  if (m_DeathTimer <= 0.0f) Engine::Destroy(&gameObject());
}

void Projectile::OnTriggerEnter(Engine::Collider& other) {
  if (!m_ProjectileItem) return;
  IBattleUnit* owner = m_Owner.Get();
  const std::string ownerTag = owner ? owner->gameObject().tag() : std::string();
  const Engine::GameObject& hit = other.gameObject();
  if (RpgHelper::EnemyTag(ownerTag, hit.tag())) {
    // The effects land on the unit it was launched at, whichever opposing unit it met.
    if (IBattleUnit* target = m_Target.Get()) owner->ShowFx(*m_ProjectileItem, BattleUnitList{target});
    Engine::Destroy(&gameObject());
    return;
  }
  // The level layer stops it whatever the tag; elsewhere untagged objects and the owner's own
  // party let it pass, and other tags stop it without effects.
  if (hit.layer() == Engine::LayerMask::kLevel ||
      (hit.tag() != "Untagged" && !RpgHelper::PartyTag(ownerTag, hit.tag())))
    Engine::Destroy(&gameObject());
}

}  // namespace Orv::Rpg
