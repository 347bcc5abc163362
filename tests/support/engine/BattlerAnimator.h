#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/EngineAssets.h"

namespace Orv::Testing {

// The battlers' animator graph for tests (tests/support/engine/data/BattlerAnimator.json), as the
// battle expects of a unit's animation: triggers "Idle", "Forward", "Back", "Charge", "Attack",
// "Magic", "Use", "Hit", "Death", "Victory", the float "Speed" and the bool "InBattle". The clips
// "Attack" (0.5 s), "Magic" (1 s) and "Use" (0.5 s) raise CanimCast half-way and CanimFinish at
// their end, then go back to "Idle". The second graph lacks "Forward" and "Back": its unit walks
// by "Speed" (a "Run" state above 0.1).
class BattlerAnimators {
 public:
  static constexpr float kAttackLength = 0.5f;
  static constexpr float kMagicLength = 1.0f;
  static constexpr float kUseLength = 0.5f;

  BattlerAnimators() {
    Engine::RegisterEngineAssetTypes();
    m_assets.LoadFile(std::filesystem::path(ORV_TESTS_DIR) / "support" / "engine" / "data" / "BattlerAnimator.json");
    if (!m_assets.Errors().empty()) throw std::runtime_error(m_assets.Errors().front());
  }
  BattlerAnimators(const BattlerAnimators&) = delete;
  BattlerAnimators& operator=(const BattlerAnimators&) = delete;

  // With "Forward" and "Back".
  const Engine::AnimatorController& Full() const { return Get("BattlerAnimator"); }
  // Without "Forward" and "Back".
  const Engine::AnimatorController& WithoutWalk() const { return Get("BattlerAnimatorNoWalk"); }

  // Adds an animator playing the graph to the object (before the unit's other parts cache it).
  Engine::Animator& AddTo(Engine::GameObject& unit, bool walkTriggers = true) const {
    auto& animator = unit.AddComponent<Engine::Animator>();
    animator.SetController(walkTriggers ? &Full() : &WithoutWalk());
    return animator;
  }

 private:
  const Engine::AnimatorController& Get(const std::string& name) const {
    const auto* controller = m_assets.Get<Engine::AnimatorController>(name);
    if (!controller) throw std::runtime_error("no test animator " + name);
    return *controller;
  }
  Engine::AssetDatabase m_assets;
};

}  // namespace Orv::Testing
