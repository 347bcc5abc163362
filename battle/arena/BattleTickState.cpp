#include "battle/arena/BattleTickState.h"

#include "battle/unit/UnitBattleController.h"
#include "engine/core/World.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

namespace {
bool IsDead(const UnitBattleController* unit) {
  const UnitStats* stats = unit ? unit->GetUnitStats() : nullptr;
  return !stats || stats->IsDead();
}
// A later form waits hidden and has never woken, so it has not looked up its own stats yet.
bool IsFormDead(const Engine::GameObject& form) {
  const UnitStats* stats = form.GetComponent<UnitStats>();
  return !stats || stats->IsDead();
}
}  // namespace

BattleTickState::BattleTickState(BattleArena& arena) : FiniteStateAction("BattleTickState"), battleArena(&arena) {}

void BattleTickState::Enter() {
  if (BattleArena* arena = battleArena.Get()) arena->tickAllowed = true;
  state = BTState::checks;
}

void BattleTickState::Step() {
  switch (state) {
    case BTState::checks: UpdateChecks(); break;
    case BTState::transition: UpdateTransition(); break;
  }
}

void BattleTickState::UpdateChecks() {
  BattleArena* arena = battleArena.Get();
  if (!arena) return;
  // Heroes first: both sides down in one frame is a defeat.
  int32_t code = 0;
  if (IsAllDead(arena->heroes)) code = FINISH_DEFEAT;
  else if (IsAllDead(arena->enemies)) code = FINISH_VICTORY;
  if (code == 0) return;
  delayTimer = 0.0f;
  arena->tickAllowed = false;
  exitCode = code;
  state = BTState::transition;
}

void BattleTickState::UpdateTransition() {
  BattleArena* arena = battleArena.Get();
  if (!arena) return;
  if (IsAllDead(arena->heroes) || IsAllDead(arena->enemies)) {
    // The code seen first stands, whatever else falls while the end is confirmed.
    if (delayTimer >= delay) Finish(exitCode);
    else delayTimer += Engine::Time::deltaTime();
    return;
  }
  state = BTState::checks;
  arena->tickAllowed = true;
}

bool BattleTickState::IsAllDead(const BattlerList& units) {
  for (const auto& handle : units) {
    const UnitBattleController* unit = handle.Get();
    if (!IsDead(unit)) return false;
    // A form that has not come in yet keeps its side alive.
    if (const Engine::GameObject* next = unit ? unit->nextPhase.Get() : nullptr)
      if (!IsFormDead(*next)) return false;
  }
  return true;
}

}  // namespace Orv::Rpg
