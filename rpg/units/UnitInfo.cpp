/*
 * Finds the sprite an enemy displays and, at start, hides a boss whose defeat is on record before
 * adding it to the boss registry.
 */
#include "rpg/units/UnitInfo.h"

#include "engine/core/GameObject.h"
#include "engine/display/SpriteRenderer.h"
#include "framework/game/GameToolbox.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Rpg {

Engine::SpriteId EnemyUnitInfo::GetEnemySprite() const {
  Engine::Transform* child = transform().Find("Sprite/Sprite");
  Engine::SpriteRenderer* renderer = child ? child->GetComponent<Engine::SpriteRenderer>() : nullptr;
  return renderer ? renderer->sprite : Engine::SpriteId();
}

void EnemyUnitInfo::Start() {
  if (!isBoss) return;
  if (Common::GameToolbox::Instance()) {
    const Common::GameVariables& variables = Common::GameToolbox::Variables();
    // A boss that can respawn is looked up among the temporary flags, any other among the regular
    // ones.
    const bool defeated = isBossRespawnable ? variables.HasTempFlag(enemyId) : variables.HasFlag(enemyId);
    if (defeated) gameObject().SetActive(false);
  }
  // Not tied to the defeat check, so a hidden boss is registered too.
  if (IBossRegistry* troops = RpgServices::BossRegistry()) troops->AddBoss(gameObject());
}

}  // namespace Orv::Rpg
