#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "framework/core/FiniteStateAction.h"

namespace Orv::Rpg {

class BattleArena;

// A successful flight: the gang goes back into the field healed and stunned, and the machine
// stops.
class BattleFleeState : public Common::FiniteStateAction {
 public:
  enum class BVState : int32_t { start = 0, end = 1, exit = 2 };

  Engine::Handle<BattleArena> battleArena;  // the owner
  float shortStartDelay = 0.1f;
  float shortEndDelay = 0.1f;  // never read
  float startDelay = 0.2f;     // never read
  float endDelay = 0.2f;
  float exitDelay = 0.5f;
  float startDelayTimer = 0.0f;
  float endDelayTimer = 0.0f;
  float exitDelayTimer = 0.0f;
  BVState state = BVState::start;

  explicit BattleFleeState(BattleArena& arena);
  void Enter() override;
  void Step() override;
  void UpdateStartDelay();
  void UpdateEndDelay();
  void UpdateEndExit();
  void ExitBattle();
};

}  // namespace Orv::Rpg
