/*
 * Carries out the special steps of the ability kinds, such as permanent stat changes, fleeing,
 * projectiles, tech resets, stealing and summoning. Work that alters targets through the
 * calculation sits in Calculate overrides, while work that concerns the battle, the bag or the
 * screen sits in Execute overrides. Apart from the projectile kind, each override runs the base
 * step first and then adds its own effect. RegisterAbilityKinds ties a name to each class.
 */
#include "rpg/items/AbilityKinds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/Tools.h"
#include "framework/services/CombatTextFactory.h"
#include "framework/text/LocStrings.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/LootTable.h"
#include "rpg/units/AreaPoints.h"
#include "rpg/units/UnitStats.h"
#include "rpg/units/UnitTechs.h"

namespace Orv::Rpg {

using Common::LocStrings;

namespace {

// A battle word at the unit's body anchor.
void ShowText(IBattleUnit& unit, const std::string& text) {
  // Without a text factory the word is dropped and the rule that wanted to show it carries on. A
  // unit without area points still gets its text, with a null anchor.
  Common::CombatTextFactory* texts = Common::CombatTextFactory::Instance();
  if (!texts) return;
  const AreaPoints* points = unit.GetAreaPoints();
  texts->CreateCombatText(text, Common::CombatTextMode::None, points ? points->body.Get() : nullptr);
}

}  // namespace

// The base calculation runs first, so it works with the stats as they were before the permanent
// change. Null targets and targets without stats are skipped.
void ConsumableStatChangeItemAttribute::Calculate(const AbilitySlot& abilitySlot, IBattleUnit& owner,
                                                  const BattleUnitList& targets, bool showCombatText) const {
  AbilityItemAttribute::Calculate(abilitySlot, owner, targets, showCombatText);
  for (IBattleUnit* target : targets)
    if (UnitStats* stats = target ? target->GetUnitStats() : nullptr) stats->ApplyPermanentStatChange(statChange);
}

// The effects are shown before the roll, so a failed attempt to flee still plays them.
void FleeAbilityItemAttribute::Execute(IBattleUnit& owner, const BattleUnitList& targets) const {
  AbilityItemAttribute::Execute(owner, targets);
  Flee(owner);
}

// The arena is used here without a null check because CalculateFleeChance returns false when there
// is none. That check has to stay in place for this call to hold.
void FleeAbilityItemAttribute::Flee(IBattleUnit& owner) const {
  if (CalculateFleeChance(owner)) owner.GetBattleArena()->Flee();
}

// The arena, boss and stats checks come before CalculateFlee, so a battle that can't be fled never
// reaches the roll.
bool FleeAbilityItemAttribute::CalculateFleeChance(IBattleUnit& owner) const {
  IBattleArena* arena = owner.GetBattleArena();
  UnitStats* stats = owner.GetUnitStats();
  if (!arena || arena->IsBoss() || !stats) return false;
  return stats->CalculateFlee();
}

// The base Execute is deliberately not called, since it would show the effects at launch. Only the
// first entry counts: if it is null nothing is launched, even when later entries are filled.
void ProjectileAbilityItemAttribute::Execute(IBattleUnit& owner, const BattleUnitList& targets) const {
  if (targets.empty() || !targets.front()) return;
  owner.ShowProjectile(*this, projectile, *targets.front());
}

void ResetTechAbilityItemAttribute::Calculate(const AbilitySlot& abilitySlot, IBattleUnit& owner,
                                              const BattleUnitList& targets, bool showCombatText) const {
  AbilityItemAttribute::Calculate(abilitySlot, owner, targets, showCombatText);
  for (IBattleUnit* target : targets)
    if (UnitTechs* techs = target ? target->GetComponent<UnitTechs>() : nullptr) techs->ResetTech();
}

// Each target gets its own independent attempt, so one use on several targets can bring in several
// pieces or fail on some and succeed on others.
void StealAbilityItemAttribute::Execute(IBattleUnit& owner, const BattleUnitList& targets) const {
  AbilityItemAttribute::Execute(owner, targets);
  for (IBattleUnit* target : targets)
    if (target) Steal(owner, *target);
}

// The piece is chosen before the roll, so a target with nothing to take says so without a roll.
// The loot table is told of the theft only after the bag has accepted the piece; every earlier
// return leaves it unmarked.
void StealAbilityItemAttribute::Steal(IBattleUnit& owner, IBattleUnit& target) const {
  LootTable* lootTable = target.GetComponent<LootTable>();
  const LootSlot* stealSlot = lootTable && lootTable->stealSlot ? &*lootTable->stealSlot : nullptr;
  const InventorySlotPtr piece = stealSlot ? LootSlot::GetTreasure(lootTable->lootInfo, stealSlot->treasure.Get()) : nullptr;
  if (!piece || !piece->HasItem()) {
    ShowText(target, LocStrings::BattleStealNone().Value());
    return;
  }
  UnitStats* targetStats = target.GetUnitStats();
  UnitStats* ownerStats = owner.GetUnitStats();
  // Full health is assumed when the target has no stats or no positive maximum, which adds nothing
  // to the chance and avoids a division by zero.
  float hpFraction = 1.0f;
  if (targetStats && targetStats->GetMaxHp() > 0.0f) hpFraction = targetStats->GetHp() / targetStats->GetMaxHp();
  // With a slot chance of 20, a target at 30 of 120 HP and an owner with 5 luck, this gives 20 +
  // (100 - 25) + 5 = 100. At full health the same attempt has 25.
  const float chance = stealSlot->chance + (100.0f - hpFraction * 100.0f) + (ownerStats ? ownerStats->GetLuck() : 0.0f);
  if (!Common::Tools::Roll(chance)) {
    ShowText(target, LocStrings::BattleStealFailed().Value());
    return;
  }
  PlayerParty* party = RpgController::PlayerParty();
  Inventory* inventory = party ? party->partyInventory.Get() : nullptr;
  // Read before the piece is handed to the bag, so the log and the text don't depend on what the
  // piece holds afterwards.
  const Item* item = piece->item.Get();
  if (!inventory || !inventory->AddInventory(piece.get(), true)) {
    // Nothing is taken: the piece stays with the target for a later steal.
    ShowText(target, LocStrings::InventoryFull().Value());
    return;
  }
  Engine::Log::Info("Stolen " + item->id());
  ShowText(target, LocStrings::BattleStoleItem().Value() + " " + item->displayName.Value() + "!");
  // Comes last because stealSlot points into this table and must not be read once the table has
  // been changed.
  lootTable->StoleItem();
}

void SummonAbilityItemAttribute::Execute(IBattleUnit& owner, const BattleUnitList& targets) const {
  AbilityItemAttribute::Execute(owner, targets);
  IBattleArena* arena = owner.GetBattleArena();
  // Checked before instantiating, so no battler is created without a battle to join.
  if (!arena || summon.empty()) return;
  if (Engine::GameObject* battler = Engine::GameObject::Instantiate(summon)) arena->AddBattler(*battler);
}

// The names are written out as text, so renaming a class does not change the name it is registered
// under. A kind added to this set needs its own line here.
void RegisterAbilityKinds() {
  ItemAttribute::RegisterKind<AreaAbilityItemAttribute>("AreaAbilityItemAttribute");
  ItemAttribute::RegisterKind<ConsumableAbilityItemAttribute>("ConsumableAbilityItemAttribute");
  ItemAttribute::RegisterKind<ConsumableStatChangeItemAttribute>("ConsumableStatChangeItemAttribute");
  ItemAttribute::RegisterKind<FleeAbilityItemAttribute>("FleeAbilityItemAttribute");
  ItemAttribute::RegisterKind<MoveAbilityItemAttribute>("MoveAbilityItemAttribute");
  ItemAttribute::RegisterKind<ProjectileAbilityItemAttribute>("ProjectileAbilityItemAttribute");
  ItemAttribute::RegisterKind<QuickCastAbilityItemAttribute>("QuickCastAbilityItemAttribute");
  ItemAttribute::RegisterKind<ResetTechAbilityItemAttribute>("ResetTechAbilityItemAttribute");
  ItemAttribute::RegisterKind<StealAbilityItemAttribute>("StealAbilityItemAttribute");
  ItemAttribute::RegisterKind<SummonAbilityItemAttribute>("SummonAbilityItemAttribute");
}

}  // namespace Orv::Rpg
