#pragma once
#include <cstdint>

#include "battle/arena/BattleArena.h"
#include "engine/core/Object.h"
#include "framework/core/FiniteStateAction.h"

namespace Orv::Rpg {

// Lets the gauges tick and watches both sides; an end (one side wholly dead, the heroes tested
// first) must hold for `delay` seconds before the state finishes with victory or defeat.
class BattleTickState : public Common::FiniteStateAction {
 public:
  static constexpr int32_t FINISH_VICTORY = 1;
  static constexpr int32_t FINISH_DEFEAT = 2;
  static constexpr int32_t FINISH_FLEE = 3;  // declared, never used by the state itself

  enum class BTState : int32_t { checks = 0, transition = 1 };

  float delay = 1.0f;
  float delayTimer = 0.0f;
  int32_t exitCode = 0;
  Engine::Handle<BattleArena> battleArena;  // the owner
  BTState state = BTState::checks;

  explicit BattleTickState(BattleArena& arena);
  void Enter() override;
  void Step() override;
  void UpdateChecks();
  void UpdateTransition();
  // Every unit is dead, and so is the next form it points at; true for an empty list.
  static bool IsAllDead(const BattlerList& units);
};

}  // namespace Orv::Rpg
