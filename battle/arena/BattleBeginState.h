#pragma once
#include "engine/core/Object.h"
#include "framework/core/FiniteStateAction.h"

namespace Orv::Rpg {

class BattleArena;

// A one-second opening that finishes with 0. The arena opens with a plain WaitState instead.
class BattleBeginState : public Common::FiniteStateAction {
 public:
  float delay = 1.0f;
  float tDelay = 0.0f;
  Engine::Handle<BattleArena> m_BattleArena;  // the owner

  explicit BattleBeginState(BattleArena& arena);
  void Enter() override { tDelay = delay; }
  void Step() override;
};

}  // namespace Orv::Rpg
