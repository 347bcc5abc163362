/*
 * Answers yes-or-no questions about flags, identifiers, item counts and kills, and switches
 * objects by a list of such answers. The flag classes share HasFlag and SetFlag, so a write is
 * seen by the next read of the same key in the same set. The store and the party are looked up
 * anew on each call; without a store, flags read as absent and writes are dropped.
 */
#include "world/events/Conditions.h"

#include "engine/core/Log.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "world/state/WorldState.h"

namespace Orv::Rpg {

namespace {

bool HasFlag(const std::string& key, bool isTemp) {
  const Common::GameVariables* store = WorldState();
  if (!store) return false;
  return isTemp ? store->HasTempFlag(key) : store->HasFlag(key);
}

void SetFlag(const std::string& key, bool isTemp, bool on) {
  Common::GameVariables* store = WorldState();
  if (!store) return;
  if (isTemp) store->SetTempFlag(key, on);
  else store->SetFlag(key, on);
}

}  // namespace

bool BoolCondition::IsValid() { return HasFlag(key, isTemp) == value; }

void BoolCondition::SetValue(bool b) { SetFlag(key, isTemp, b); }

// The two bases declare IsValid with and without const. The cast picks the const overload; without
// it this method would call itself forever.
bool GuidCondition::IsValid() { return static_cast<const GuidCondition&>(*this).IsValid(); }

bool GuidCondition::IsValid() const {
  const Common::GameVariables* store = WorldState();
  return store && store->ContainsGuid(guid);
}

void GuidCondition::RegisterGuid() {
  if (Common::GameVariables* store = WorldState()) store->AddGuid(guid);
}

bool InventoryCondition::IsValid() {
  const PlayerParty* party = RpgController::PlayerParty();
  const Inventory* inventory = party ? party->partyInventory.Get() : nullptr;
  const int32_t quantity = inventory ? inventory->GetQuantity(item) : 0;
  return Common::ValCompareHelper::CheckInt(quantity, comparison, num) == value;
}

bool MonsterKilledCondition::IsValid() {
  const PlayerParty* party = RpgController::PlayerParty();
  const Bestiary* bestiary = party ? party->bestiary() : nullptr;
  const int32_t kills = bestiary ? bestiary->GetMonsterKills(enemyId) : 0;
  // With `num` 3 and 2 kills the comparison is false, so the condition holds only for `value`
  // false. A missing party or bestiary counts as 0 kills.
  return (kills >= num) == value;
}

void RegisterConditionOnEnabled::OnEnable() { SetFlag(key, false, value); }

void InitializeCondition::Start() { SetFlag(key, isTemp, value); }

void RegisterBool::Register() const { SetFlag(key, false, val); }

bool AllValid(const std::vector<Engine::Handle<Condition>>& conditions) {
  bool ok = true;
  for (const auto& entry : conditions) {
    // IsValid stands to the left of `ok`, because the other order would skip it after the first
    // failure.
    Condition* c = entry.Get();
    // Every entry is asked, as a level designer may rely on a condition's side effects.
    ok = (c && c->IsValid()) && ok;
  }
  return ok;
}

bool ActivateOnCondition::VerifyConditions() { return AllValid(conditions); }

void ActivateOnCondition::Activate() {
  // Asked once before any switching, so both lists follow the same answer even if enabling an
  // object writes a flag.
  const bool ok = VerifyConditions();
  for (const auto& o : validObjects)
    if (o) o->SetActive(ok);
  for (const auto& o : invalidObjects)
    if (o) o->SetActive(!ok);
}

}  // namespace Orv::Rpg
