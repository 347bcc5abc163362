/*
 * A state named "BattleTickState" that keeps its arena; its steps change nothing, and IsAllDead
 * answers false for any list.
 */
#include "battle/BattleTickState.h"

#include "battle/BattleArena.h"

namespace Orv::Rpg {

BattleTickState::BattleTickState(BattleArena& arena) : FiniteStateAction("BattleTickState"), battleArena(&arena) {}
void BattleTickState::Enter() {}
void BattleTickState::Step() {}
void BattleTickState::UpdateChecks() {}
void BattleTickState::UpdateTransition() {}
bool BattleTickState::IsAllDead(const BattlerList&) { return false; }

}  // namespace Orv::Rpg
