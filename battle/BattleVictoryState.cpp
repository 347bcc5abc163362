/*
 * A state named "BattleVictoryState" that keeps the arena it was built for; its enter, step, delay
 * and exit methods, like ShowVictoryScreen and KillMonster, change nothing.
 */
#include "battle/BattleVictoryState.h"

#include "battle/BattleArena.h"

namespace Orv::Rpg {

BattleVictoryState::BattleVictoryState(BattleArena& arena) : FiniteStateAction("BattleVictoryState"), battleArena(&arena) {}
void BattleVictoryState::Enter() {}
void BattleVictoryState::Step() {}
void BattleVictoryState::UpdateStartDelay() {}
void BattleVictoryState::UpdateWait() {}
void BattleVictoryState::UpdateEndDelay() {}
void BattleVictoryState::UpdateEndExit() {}
void BattleVictoryState::ShowVictoryScreen() {}
void BattleVictoryState::KillMonster(Engine::GameObject&) {}

}  // namespace Orv::Rpg
