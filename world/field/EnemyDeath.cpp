/*
 * Spawns an effect when an animator enters the hooked state; Register stores a factory that gives
 * each hook it builds its own copy of the effect name.
 */
#include "world/field/EnemyDeath.h"

#include "engine/core/GameObject.h"
#include "framework/game/GameToolbox.h"
#include "rpg/units/AreaPoints.h"

namespace Orv::Rpg {

void EnemyDeath::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  Common::GameToolbox* toolbox = Common::GameToolbox::Instance();
  const auto* anchors = animator.GetComponent<AreaPoints>();
  // Without an AreaPoints component or a body anchor, the effect appears at the animator's own
  // transform.
  const Engine::Transform* body = anchors ? anchors->body.Get() : nullptr;
  if (!toolbox || explosionEffect.empty()) return;
  toolbox->InstantiateObject(explosionEffect, body ? *body : animator.transform());
}

void EnemyDeath::Register(const std::string& hookName, std::string explosionEffect) {
  Engine::AnimatorStateHook::Register(hookName, [effect = std::move(explosionEffect)] {
    return std::unique_ptr<Engine::AnimatorStateHook>(new EnemyDeath(effect));
  });
}

}  // namespace Orv::Rpg
