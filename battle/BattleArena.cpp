/*
 * Holds what a battle shares: the enemy party found on the arena's own object, the music handed to
 * Battle, the unit queue and the state machine, which is cleaned up with the arena. The remaining
 * operations have empty bodies, and the position and acting-turn queries give fixed answers.
 */
#include "battle/BattleArena.h"

#include "battle/BattleDefeatState.h"
#include "battle/BattleFleeState.h"
#include "battle/BattleTickState.h"
#include "battle/BattleVictoryState.h"
#include "battle/EnemyParty.h"

namespace Orv::Rpg {

BattleArena::BattleArena() = default;
BattleArena::~BattleArena() = default;

// Looks on the same object, so the EnemyParty component has to sit beside the arena.
void BattleArena::Awake() { arenaEnemyParty = GetComponent<EnemyParty>(); }
void BattleArena::Start() {}
void BattleArena::Update() {}
void BattleArena::OnDestroy() { stateMachine.Cleanup(); }

void BattleArena::Battle(PlayerParty&, const std::vector<Engine::GameObject*>&, const BattleArenaMusic& music) {
  battleArenaMusic = music;
}
void BattleArena::BattleSetup() {}
void BattleArena::AddBattler(Engine::GameObject&) {}
int32_t BattleArena::GetEmptyEnemyPosition() const { return 0; }
bool BattleArena::IsEmptyEnemyPositionAt(int32_t) const { return true; }
void BattleArena::AddBattlerNextPhase(Engine::GameObject&, UnitBattleController&) {}
void BattleArena::PlayIntroSound() {}
void BattleArena::PlayVictorySound() {}
void BattleArena::Flee() {}
void BattleArena::ExitBattle(bool) {}
void BattleArena::QueueUnit(UnitBattleController&) {}
void BattleArena::DequeueUnit(UnitBattleController&) {}
// Both conditions must hold: a single queued unit stops the ticking even while tickAllowed is
// true.
bool BattleArena::IsTurnTickAllowed() const { return unitQueue.empty() && tickAllowed; }
bool BattleArena::IsActingTurn(const UnitBattleController&) const { return false; }
void BattleArena::InitStateManager() {}
void BattleArena::Quit() {}

void BattleArenaCenter::Update() {}

}  // namespace Orv::Rpg
