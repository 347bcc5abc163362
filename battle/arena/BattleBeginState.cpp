/*
 * Counts a delay down by the frame time and finishes in the very frame that brings it to 0 or
 * below.
 */
#include "battle/arena/BattleBeginState.h"

#include "battle/arena/BattleArena.h"
#include "engine/core/World.h"

namespace Orv::Rpg {

BattleBeginState::BattleBeginState(BattleArena& arena) : FiniteStateAction("BattleBeginState"), m_BattleArena(&arena) {}

void BattleBeginState::Step() {
  tDelay -= Engine::Time::deltaTime();
  if (tDelay <= 0.0f) Finish(0);
}

}  // namespace Orv::Rpg
