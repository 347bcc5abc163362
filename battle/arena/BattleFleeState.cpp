/*
 * Takes the party out of a battle it fled, through three countdowns in a row of 0.1, 0.2 and 0.5
 * seconds by default. Enter counts the flight, closes the menus and arms all three timers at once,
 * but each runs only while its own step is current. The last one calls ExitBattle, which restores
 * the gang, closes the arena's battle and finishes the state.
 */
#include "battle/arena/BattleFleeState.h"

#include <algorithm>

#include "battle/arena/BattleArena.h"
#include "battle/arena/EnemyParty.h"
#include "battle/unit/UnitBattleController.h"
#include "engine/core/Saturating.h"
#include "framework/menus/MultiMenuController.h"
#include "rpg/PlayerParty.h"
#include "rpg/services/RpgServices.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

BattleFleeState::BattleFleeState(BattleArena& arena) : FiniteStateAction("BattleFleeState"), battleArena(&arena) {}

void BattleFleeState::Enter() {
  state = BVState::start;
  // The saturating add holds the counter at its limit instead of letting it overflow.
  if (BattleArena* arena = battleArena.Get())
    if (PlayerParty* party = arena->playerParty.Get()) party->partyStats.numFlee = Engine::Math::SaturatingAdd(party->partyStats.numFlee, 1);
  if (auto* menus = Common::MultiMenuController::Instance()) menus->CloseAllMenus();
  startDelayTimer = shortStartDelay;
  endDelayTimer = endDelay;
  exitDelayTimer = exitDelay;
}

void BattleFleeState::Step() {
  switch (state) {
    case BVState::start: UpdateStartDelay(); break;
    case BVState::end: UpdateEndDelay(); break;
    case BVState::exit: UpdateEndExit(); break;
  }
}

void BattleFleeState::UpdateStartDelay() {
  if (CountdownElapsed(startDelayTimer)) state = BVState::end;
}

void BattleFleeState::UpdateEndDelay() {
  if (CountdownElapsed(endDelayTimer)) state = BVState::exit;
}

void BattleFleeState::UpdateEndExit() {
  if (CountdownElapsed(exitDelayTimer)) ExitBattle();
}

void BattleFleeState::ExitBattle() {
  if (BattleArena* arena = battleArena.Get()) {
    // The gang goes back into the field whole, its fallen shown again, and stands stunned. Summons
    // and later forms are no field enemies: the arena removes and puts them away as it exits.
    const EnemyParty* side = arena->enemyParty.Get();
    for (const auto& unit : arena->enemies) {
      if (!unit) continue;
      Engine::GameObject& enemy = unit->gameObject();
      // Tested against the party list because arena->enemies also holds units that joined during
      // the fight. Without an enemy party no unit passes, and none is healed or stunned.
      const bool inGang = side && std::find(side->party.begin(), side->party.end(), &enemy) != side->party.end();
      if (!inGang) continue;
      enemy.SetActive(true);
      if (UnitStats* stats = unit->GetUnitStats()) stats->HealFull();
      if (auto* field = enemy.GetComponent<IFieldEnemy>()) field->FieldStun();
    }
    // Comes after the loop because it empties the enemy party, which the membership test above
    // reads. The false marks the battle as not won.
    arena->ExitBattle(false);
  }
  Finish(0);
}

}  // namespace Orv::Rpg
