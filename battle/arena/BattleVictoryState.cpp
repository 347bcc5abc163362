/*
 * Pays out a won battle and leads back to the field. Enter counts the win, starts the cheering and
 * arms the timers; after the first delay ShowVictoryScreen hands out kills, EXP, gold and items
 * and heals the heroes. The state then waits for a button press, and two more delays lead to the
 * arena's ExitBattle and the finish. The rewards are read from the arena's enemy party, so they
 * must be paid before ExitBattle empties it.
 */
#include "battle/arena/BattleVictoryState.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "battle/arena/BattleArena.h"
#include "battle/BattleServices.h"
#include "battle/arena/EnemyParty.h"
#include "battle/unit/UnitBattleController.h"
#include "engine/core/Saturating.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/services/AudioManager.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/items/Inventory.h"
#include "rpg/services/RpgServices.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Engine::GameObject;

BattleVictoryState::BattleVictoryState(BattleArena& arena) : FiniteStateAction("BattleVictoryState"), battleArena(&arena) {}

void BattleVictoryState::Enter() {
  BattleArena* arena = battleArena.Get();
  if (!arena) return;
  if (PlayerParty* party = arena->playerParty.Get()) party->partyStats.battlesWon = Engine::Math::SaturatingAdd(party->partyStats.battlesWon, 1);
  RpgServices::TriggerBattleWon();
  state = BVState::start;
  if (auto* menus = Common::MultiMenuController::Instance()) menus->CloseAllMenus();
  // Delayed on the arena, so the sound does not depend on which step this state has reached.
  arena->Invoke("PlayVictorySound", 0.5f);
  for (const auto& hero : arena->heroes)
    if (hero) hero->RunVictory();
  endDelayTimer = endDelay;
  exitDelayTimer = exitDelay;
  // A boss victory gets the longer-named startDelay and its own music; for other battles the music
  // is left as it is here.
  if (arena->isBoss) {
    startDelayTimer = startDelay;
    if (auto* audio = Common::AudioManager::Instance())
      audio->PlayMusic(arena->battleArenaMusic.victoryIntroMusic.Get(), arena->battleArenaMusic.victoryMusic.Get());
  } else {
    startDelayTimer = shortStartDelay;
  }
}

void BattleVictoryState::Step() {
  switch (state) {
    case BVState::start: UpdateStartDelay(); break;
    case BVState::wait: UpdateWait(); break;
    case BVState::end: UpdateEndDelay(); break;
    case BVState::exit: UpdateEndExit(); break;
  }
}

// Moving on to wait in the same frame makes the payout happen once; a second ShowVictoryScreen
// would give the rewards again.
void BattleVictoryState::UpdateStartDelay() {
  if (!CountdownElapsed(startDelayTimer)) return;
  ShowVictoryScreen();
  state = BVState::wait;
}

// No time limit: the state stays here until one of the three buttons goes down. The end delay
// starts to run only after that.
void BattleVictoryState::UpdateWait() {
  using Common::OrvInput;
  using Action = Common::OrvInputAction;
  if (!OrvInput::GetButtonDown(Action::UICANCEL) && !OrvInput::GetButtonDown(Action::UISUBMIT) &&
      !OrvInput::GetButtonDown(Action::MUISUBMIT))
    return;
  BattleServices::CloseVictory();
  state = BVState::end;
}

void BattleVictoryState::UpdateEndDelay() {
  if (CountdownElapsed(endDelayTimer)) state = BVState::exit;
}

// The arena leaves the battle before the state reports its finish, so whatever reacts to the
// finish finds the battle already closed.
void BattleVictoryState::UpdateEndExit() {
  if (!CountdownElapsed(exitDelayTimer)) return;
  if (BattleArena* arena = battleArena.Get()) arena->ExitBattle(true);
  Finish(0);
}

// Works in a fixed order: kills and EXP are gathered from the gang, the gold is scaled, the loot
// moves to the party's bag, the screen opens, the EXP is paid and the heroes are healed. Without
// an enemy inventory the gold, items and screen are skipped, while the EXP and the healing still
// go ahead.
void BattleVictoryState::ShowVictoryScreen() {
  BattleArena* arena = battleArena.Get();
  if (!arena) return;
  PlayerParty* party = arena->playerParty.Get();
  EnemyParty* side = arena->enemyParty.Get();
  Inventory* loot = side ? side->partyInventory.Get() : nullptr;

  // Kills and EXP of the gang as it entered the battle; summons and later forms are not in it.
  float exp = 0.0f;
  if (side) {
    for (GameObject* enemy : side->GetParty()) {
      if (!enemy) continue;
      // Summed with fractions and rounded down once at the end: 10.5 and 4.25 make 14.75, which
      // pays 14.
      if (const auto* stats = enemy->GetComponent<UnitStats>()) exp += stats->GetExp();
      KillMonster(*enemy);
      if (party) party->partyStats.monstersDefeated = Engine::Math::SaturatingAdd(party->partyStats.monstersDefeated, 1);
      // An enemy without this component still counts as a kill and raises the quest event, with an
      // empty id, but it can't count as a boss.
      const auto* info = enemy->GetComponent<EnemyUnitInfo>();
      const std::string enemyId = info ? info->enemyId : std::string();
      RpgServices::TriggerKillQuestEvent(enemyId, 1);
      if (info && info->isBoss) {
        if (party) party->partyStats.bossesDefeated = Engine::Math::SaturatingAdd(party->partyStats.bossesDefeated, 1);
        if (Common::GameToolbox::Instance()) {
          Common::GameVariables& world = Common::GameToolbox::Variables();
          // The flag is named by the enemy's id. A respawnable boss gets a temporary flag, any
          // other boss a lasting one.
          if (info->isBossRespawnable) world.AddTempFlag(enemyId);
          else world.AddFlag(enemyId);
        }
      }
    }
  }

  // Gold: the heroes' bonuses, dead heroes' included, scale the gang's gold.
  float factor = 100.0f;
  // The bonuses are percentages added to a base of 100. Two heroes with 20 and 10 give 130, so 50
  // gold becomes 65 before KeptGold; bonuses of -120 give -20, which is raised to 0.
  for (const auto& hero : arena->heroes)
    if (const UnitStats* stats = hero ? hero->GetUnitStats() : nullptr) factor += stats->GetGoldMult();
  InventoryBag leftBehind;
  // The gold is scaled before AddInventory, because that call passes the loot on to the party's
  // bag.
  if (loot) {
    // Bonuses that sum below -100 take the gang's gold to nothing, never below.
    loot->gold = Inventory::KeptGold(std::max(factor, 0.0f) * 0.01f * loot->gold);
    // What the party's bags refuse stays listed on the screen as left behind.
    if (Inventory* bag = party ? party->partyInventory.Get() : nullptr) leftBehind = bag->AddInventory(*loot);
    BattleServices::ShowVictory(*arena, *loot, std::floor(exp), leftBehind);
  }
  if (party) party->AddPartyExp(std::floor(exp));

  for (const auto& handle : arena->heroes) {
    UnitBattleController* hero = handle.Get();
    if (!hero) continue;
    UnitStats* stats = hero->GetUnitStats();
    // Read before the statuses are removed and the heal is applied, as afterwards a revived hero
    // looks like one who never fell.
    const bool wasDead = stats && stats->IsDead();
    hero->RemoveAllStatus();
    if (!stats) continue;
    stats->AfterBattleHeal();
    // The heal may bring a fallen hero back. One that death had hidden, or was about to hide,
    // is shown and cheers with the others instead of walking the field unseen.
    if (wasDead && !stats->IsDead()) {
      hero->gameObject().SetActive(true);
      // Enter has already called RunVictory for the heroes, so this is a second call, made only
      // for a revived hero whose isRevivable is false.
      if (!stats->isRevivable) hero->RunVictory();
    }
  }
}

// Records the enemy and each later form in its nextPhase chain, whether or not that form ever came
// in. This touches the bestiary only; the EXP and monstersDefeated of the caller count the gang
// member once.
void BattleVictoryState::KillMonster(GameObject& enemy) {
  BattleArena* arena = battleArena.Get();
  PlayerParty* party = arena ? arena->playerParty.Get() : nullptr;
  Bestiary* bestiary = party ? party->bestiary() : nullptr;
  // A chain of forms that leads back to itself counts each form once.
  std::unordered_set<const GameObject*> visited;
  // The null test comes first, so the set never holds null. With A leading to B and B back to A,
  // both are recorded once and the failed second insert of A ends the loop.
  for (GameObject* form = &enemy; form && visited.insert(form).second;) {
    const auto* info = form->GetComponent<EnemyUnitInfo>();
    if (bestiary) bestiary->KillMonster(info ? info->enemyId : std::string(), 1);
    const auto* unit = form->GetComponent<UnitBattleController>();
    form = unit ? unit->nextPhase.Get() : nullptr;
  }
}

}  // namespace Orv::Rpg
