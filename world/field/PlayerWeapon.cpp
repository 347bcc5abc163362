/*
 * Copies the hero's battle flag to its first child's active state on each update, skipping when
 * either is missing.
 */
#include "world/field/PlayerWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Orv::Rpg {

void PlayerWeapon::Update() {
  Engine::Transform* model = transform().GetChild(0);
  const UnitState* state = unitState.Get();
  if (model && state) model->gameObject().SetActive(state->inBattle());
}

}  // namespace Orv::Rpg
