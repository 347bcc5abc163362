/*
 * A state named "BattleFleeState" that keeps the arena it was built for; its enter, step, delay
 * and exit methods change nothing.
 */
#include "battle/BattleFleeState.h"

#include "battle/BattleArena.h"

namespace Orv::Rpg {

BattleFleeState::BattleFleeState(BattleArena& arena) : FiniteStateAction("BattleFleeState"), battleArena(&arena) {}
void BattleFleeState::Enter() {}
void BattleFleeState::Step() {}
void BattleFleeState::UpdateStartDelay() {}
void BattleFleeState::UpdateEndDelay() {}
void BattleFleeState::UpdateEndExit() {}
void BattleFleeState::ExitBattle() {}

}  // namespace Orv::Rpg
