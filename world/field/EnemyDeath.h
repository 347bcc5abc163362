#pragma once
#include <string>

#include "engine/animation/Animator.h"

namespace Orv::Rpg {

// An animator state hook for an enemy's death state: entering it spawns the explosion effect
// (a template) at the unit's body anchor. Each effect is registered under a hook name of its own.
class EnemyDeath : public Engine::AnimatorStateHook {
 public:
  std::string explosionEffect;

  explicit EnemyDeath(std::string effect = {}) : explosionEffect(std::move(effect)) {}
  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;

  // Makes `hookName` known to animator data as a death hook spawning `explosionEffect`.
  static void Register(const std::string& hookName, std::string explosionEffect);
};

}  // namespace Orv::Rpg
