#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "framework/core/FiniteStateAction.h"

namespace Orv::Rpg {

class BattleArena;

// Shows the defeat screen and restarts the game from the title; it never finishes.
class BattleDefeatState : public Common::FiniteStateAction {
 public:
  enum class BVState : int32_t { start = 0, wait = 1, exit = 2 };

  Engine::Handle<BattleArena> battleArena;  // the owner
  float startDelay = 1.0f;
  float endDelay = 7.0f;
  float startDelayTimer = 0.0f;
  float endDelayTimer = 0.0f;
  BVState state = BVState::start;

  explicit BattleDefeatState(BattleArena& arena);
  void Enter() override;
  void Step() override;
  void UpdateStartDelay();
  void UpdateWait();
  void UpdateEndExit() {}
};

}  // namespace Orv::Rpg
