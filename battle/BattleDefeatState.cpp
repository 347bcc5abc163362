/*
 * A state named "BattleDefeatState" that keeps the arena it was built for; entering and stepping
 * it change nothing.
 */
#include "battle/BattleDefeatState.h"

#include "battle/BattleArena.h"

namespace Orv::Rpg {

BattleDefeatState::BattleDefeatState(BattleArena& arena) : FiniteStateAction("BattleDefeatState"), battleArena(&arena) {}
void BattleDefeatState::Enter() {}
void BattleDefeatState::Step() {}
void BattleDefeatState::UpdateStartDelay() {}
void BattleDefeatState::UpdateWait() {}

}  // namespace Orv::Rpg
