// The console commands of battles and their options: an instant win or loss, a cleared floor,
// every chest's treasure, the automatic targeting and the command time.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "app/console/ConsoleArgs.h"
#include "app/console/RpgCommands.h"
#include "battle/unit/UnitBattleController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/core/Services.h"
#include "framework/core/Tags.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/data/RpgOptions.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/Item.h"
#include "rpg/items/LootTable.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStats.h"
#include "world/dungeon/DungeonTroops.h"
#include "world/events/TreasureEventInteraction.h"
#include "world/quests/QuestEventManager.h"
#include "world/state/WorldState.h"

namespace Orv::Rpg {

using namespace ConsoleArgs;
using Engine::GameObject;

namespace {

constexpr const char* kNotInBattle = "[Error] Not in battle";
constexpr const char* kNotInField = "[Error] Not in field";

// The leader applies "ERASER" at level 1 to one side of its battle.
std::string Erase(bool enemies, const char* answer) {
  // InBattle is true only when there is a leader, which is why the leader is used below without a
  // null check.
  if (!InBattle()) return kNotInBattle;
  const Item* eraser = RpgDatabase::GetAbility("ERASER");
  const AbilityItemAttribute* ability = eraser ? eraser->GetAbility() : nullptr;
  if (!ability) return "[Error] The game has no ability ERASER";
  auto* leader = Leader()->GetComponent<UnitBattleController>();
  // The sides are seen from the leader: its enemies for "k", its allies for "lose".
  const BattlerList* side = leader ? (enemies ? leader->enemies() : leader->allies()) : nullptr;
  if (!side) return "[Error] The leader is in no battle arena";
  BattleUnitList targets;
  // The targets are collected before the ability runs, and entries that no longer resolve to a
  // unit are left out.
  for (const auto& unit : *side)
    if (UnitBattleController* target = unit.Get()) targets.push_back(target);
  ability->Calculate(AbilitySlot(eraser, 1), *leader, targets, true);
  return answer;
}

// One kill in the bestiary for the enemy and for every later form it turns into.
void RecordKills(GameObject& enemy, Bestiary* bestiary) {
  std::unordered_set<const GameObject*> seen;
  // A form is followed only the first time it is met. If A turns into B and B points back to A,
  // both are recorded once and the walk ends instead of circling forever.
  for (GameObject* form = &enemy; form && seen.insert(form).second;) {
    const auto* info = form->GetComponent<EnemyUnitInfo>();
    if (bestiary) bestiary->KillMonster(info ? info->enemyId : std::string(), 1);
    const auto* unit = form->GetComponent<UnitBattleController>();
    form = unit ? unit->GetNextPhase() : nullptr;
  }
}

// An enemy without unit info counts as a first form, so it is defeated and pays its rewards.
bool IsSecondForm(const GameObject& enemy) {
  const auto* info = enemy.GetComponent<EnemyUnitInfo>();
  return info && info->isSecondForm;
}

// Its HP to 0, its loot, gold and experience to the party, its object put away.
void Defeat(GameObject& enemy, PlayerParty& party) {
  // Gold and loot need the inventory, experience only the party, so a party without a bag still
  // gains experience.
  Inventory* bag = party.partyInventory.Get();
  if (auto* stats = enemy.GetComponent<UnitStats>()) {
    stats->Kill();
    // Gold too large for the bag's 32-bit amount is held at the limit instead of overflowing.
    if (bag) bag->AddGold(Engine::Math::SaturateCast<int32_t>(stats->GetGold()));
    // Fractions of experience are dropped for each enemy, not from the sum: two enemies worth 10.6
    // each add 20, not 21.
    party.AddPartyExp(std::floor(stats->GetExp()));
  }
  // Loot does not depend on the stats, so an enemy without them still drops it.
  if (const auto* loot = enemy.GetComponent<LootTable>(); loot && bag) bag->AddInventory(*loot);
  enemy.SetActive(false);
}

}  // namespace

std::string DC_RpLose::Execute(const Values&) { return Erase(false, "Lose"); }

std::string DC_RpgKill::Execute(const Values&) { return Erase(true, "Kill"); }

std::string DC_RpgClearDungeon::Execute(const Values&) {
  // The reverse of the check in Erase: this command works on the floor's objects and refuses while
  // a battle runs.
  if (InBattle()) return kNotInField;
  GameObject* root = GameObject::FindWithTag(Common::Tags::rootLevel);
  DungeonTroops* troops = root ? root->GetComponent<DungeonTroops>() : nullptr;
  if (!troops) return "[Error] This level has no dungeon troops";
  PlayerParty& party = Party();
  Bestiary* bestiary = party.bestiary();
  for (GameObject* enemy : troops->FloorEnemies()) {
    if (!enemy) continue;
    RecordKills(*enemy, bestiary);
    // Second forms get their bestiary entry above but pay nothing and are not put away here.
    if (!IsSecondForm(*enemy)) Defeat(*enemy, party);
  }
  // The boss list is copied: a defeat may let a boss's own logic change the floor's lists.
  const DungeonTroops::ObjectList bosses = troops->bosses;
  for (const auto& handle : bosses) {
    // Each handle is resolved only when its turn comes, so a boss that vanished through an earlier
    // defeat is skipped.
    GameObject* boss = handle.Get();
    if (!boss) continue;
    RecordKills(*boss, bestiary);
    // Leaving here also skips the boss count, the world flag and the quest event, so a boss with
    // two listed forms is counted for its first form only.
    if (IsSecondForm(*boss)) continue;
    Defeat(*boss, party);
    party.partyStats.bossesDefeated += 1;
    const auto* info = boss->GetComponent<EnemyUnitInfo>();
    const std::string id = info ? info->enemyId : std::string();
    if (Common::GameVariables* world = WorldState()) {
      // Both kinds of flag are named by the enemy id; whether the boss can respawn decides between
      // the temporary flag and the plain one.
      if (info && info->isBossRespawnable) world->AddTempFlag(id);
      else world->AddFlag(id);
    }
    // Sent even when there is no world state to hold the flag. Ordinary troops in the loop above
    // send no such event.
    QuestEventManager::TriggerKillQuestEvent(id, 1);
  }
  return "Clear Dungeon";
}

std::string DC_RpgGetAllTreasures::Execute(const Values&) {
  if (InBattle()) return kNotInField;
  Inventory* bag = Party().partyInventory.Get();
  std::string list;
  for (const char* tag : {Common::Tags::treasure, Common::Tags::interactable}) {
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) {
      auto* chest = go->GetComponent<TreasureEventInteraction>();
      // The second tag also covers objects that are no chests, so anything without the treasure
      // component or without content is passed over.
      if (!chest || !chest->treasure) continue;
      const Item* item = chest->treasure->item.Get();
      list += (item ? item->displayName.Value() : std::string()) + ", ";
      if (bag) bag->AddInventory(chest->treasure, true);
    }
  }
  return "Recevied Treasures: " + list;
}

std::string DC_RpgOptionBattleAutoTarget::Execute(const Values& values) {
  // No word and an unreadable word both become an empty value and share one refusal. Only "true"
  // and "false" are read, so "1" is refused.
  const std::optional<bool> on = values.empty() ? std::nullopt : Bool(values[0]);
  if (!on) return "[Error] bool required";
  if (auto* options = Common::Services::Find<RpgOptions>()) options->battleAutoTarget = *on;
  return std::string("battle autotarget = ") + BoolText(*on);
}

std::string DC_RpgOptionBattleCommandTime::Execute(const Values& values) {
  const std::optional<int32_t> time = values.empty() ? std::nullopt : Int(values[0]);
  if (!time) return "[Error] Float required";
  // Numbers out of range are pulled to the nearest limit, not refused: 9 becomes 4 and -2 becomes
  // 0. The answer shows the limited number, so the player sees what was applied.
  const int32_t stored = std::clamp(*time, 0, 4);
  if (auto* options = Common::Services::Find<RpgOptions>()) options->battleCommandTime = stored;
  return "rpgBattleCommandTime = " + std::to_string(stored);
}

std::string DC_ShowRpgOptions::Execute(const Values&) {
  return "rbattlecommandtime " + std::to_string(RpgOptions::Current().battleCommandTime) + "\n";
}

}  // namespace Orv::Rpg
