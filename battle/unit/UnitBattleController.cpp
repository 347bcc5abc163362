/*
 * Runs one battler. A state machine takes it from waiting through choosing, charging, approaching
 * and executing back to its spawn point, and Update steps it only while the unit is in battle.
 * InitBattle brings the unit in and ReturnFromBattle takes it out. Around the machine the class
 * keeps the queued action, a pending counter, the held statuses and the spawned effects. A hit
 * arrives in ApplyAbility, which lets the stats work out the damage and then handles statuses and
 * counters; adding or removing a status ends in RecalculateStatus.
 */
#include "battle/unit/UnitBattleController.h"

#include <algorithm>

#include "battle/arena/BattleArena.h"
#include "battle/unit/ItemTarget.h"
#include "battle/unit/UnitBattleControllerStates.h"
#include "battle/ai/UnitBattleAI.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "framework/behaviours/FollowTransform.h"
#include "framework/core/HashIDs.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"
#include "framework/core/WaitState.h"
#include "framework/services/CombatTextFactory.h"
#include "framework/text/LocStrings.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/LootTable.h"
#include "rpg/items/Projectile.h"
#include "rpg/units/AreaPoints.h"
#include "rpg/units/CharacterAnimationEventHandler.h"
#include "rpg/units/StatusEffect.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitMoveStats.h"
#include "rpg/units/UnitSound.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Common::HashIDs;

namespace {

// The anchor of a unit, or the unit's own transform when it has no such anchor.
Engine::Transform& AnchorOf(IBattleUnit& unit, AreaPointsLocation where) {
  const AreaPoints* points = unit.GetAreaPoints();
  Engine::Transform* anchor = points ? points->GetLocation(where) : nullptr;
  return anchor ? *anchor : unit.transform();
}

}  // namespace

UnitBattleController::UnitBattleController() = default;
UnitBattleController::~UnitBattleController() = default;

// A missing sibling leaves a null handle, which is why the methods below test these links before
// using them.
void UnitBattleController::Awake() {
  audioSource = GetComponent<Engine::AudioSource>();
  areaPoints = GetComponent<AreaPoints>();
  animationEventHandler = GetComponent<CharacterAnimationEventHandler>();
  unitState = GetComponent<UnitState>();
  unitInfo = GetComponent<UnitInfo>();
  unitStats = GetComponent<UnitStats>();
  unitMoveStats = GetComponent<UnitMoveStats>();
  unitAbilities = GetComponent<UnitAbilities>();
  unitBattleAI = GetComponent<UnitBattleAI>();
  animator = GetComponent<Engine::Animator>();
  characterController = GetComponent<Engine::CharacterController>();
  inventory = GetComponent<Inventory>();
  lootTable = GetComponent<LootTable>();
  unitSound = GetComponent<UnitSound>();
}

void UnitBattleController::Start() { InitStateMachine(); }

void UnitBattleController::OnDestroy() {
  // The machine is built on demand, so a unit destroyed before its first frame may have none.
  if (m_stateMachine) m_stateMachine->Cleanup();
}

void UnitBattleController::Update() {
  UnitState* state = unitState.Get();
  // During an event the unit is frozen: neither the battle step nor the return to idle runs.
  if (!state || state->inEvent()) return;
  if (state->inBattle()) {
    // This call also builds the machine when needed, so deathState exists by the time the check
    // below reads it.
    stateMachine().Step();
    // Death interrupts any state at the step after the killing blow.
    if (unitStats && unitStats->IsDead() && !stateMachine().IsCurrentAction(deathState->GetKey()))
      ChangeState(*deathState);
  } else if (!stateMachine().IsCurrentAction(idleState->GetKey())) {
    // Reached when the battle flag drops while the machine is still in another state. The queued
    // action is discarded before the unit goes idle, and once it is idle this branch does nothing.
    itemTarget.reset();
    ChangeState(*idleState);
  }
}

// ---- Sides and the machine ----

const BattlerList* UnitBattleController::allies() const {
  const BattleArena* arena = battleArena.Get();
  if (!arena) return nullptr;
  return gameObject().CompareTag(Common::Tags::enemy) ? &arena->enemies : &arena->heroes;
}

const BattlerList* UnitBattleController::enemies() const {
  const BattleArena* arena = battleArena.Get();
  if (!arena) return nullptr;
  return gameObject().CompareTag(Common::Tags::enemy) ? &arena->heroes : &arena->enemies;
}

bool UnitBattleController::isCurrentTurn() const {
  // Matches by the text of the key, so this string must stay equal to the key that the choosing
  // state reports.
  return m_stateMachine && m_stateMachine->IsCurrentAction("chooseAbilityState");
}

Common::FiniteStateMachine& UnitBattleController::stateMachine() {
  if (!m_stateMachine) InitStateMachine();
  return *m_stateMachine;
}

void UnitBattleController::InitStateMachine() {
  // InitStateMachine can be reached from both Start and stateMachine(); a second run would replace
  // the states and lose the current one.
  if (stateMachineInitialized) return;
  m_stateMachine = std::make_unique<Common::FiniteStateMachine>();
  Common::FiniteStateMachine& fsm = *m_stateMachine;
  idleState = std::make_shared<UnitBattleControllerIdleState>(*this);
  tickState = std::make_shared<UnitBattleControllerTickState>(*this);
  moveForwardState = std::make_shared<UnitBattleControllerMoveForwardState>(*this);
  chooseAbilityState = std::make_shared<UnitBattleControllerChooseAbilityState>(*this);
  chargeAbilityState = std::make_shared<UnitBattleControllerChargeAbilityState>(*this);
  moveToDefenderState = std::make_shared<UnitBattleControllerMoveToDefenderState>(*this);
  waitState = std::make_shared<Common::WaitState>(0.2f);
  waitState->key = "waitState";
  executeAbilityState = std::make_shared<UnitBattleControllerExecuteAbilityState>(*this);
  moveToSpawnState = std::make_shared<UnitBattleControllerMoveToSpawnState>(*this);
  deathState = std::make_shared<UnitBattleControllerDeathState>(*this);
  victoryState = std::make_shared<UnitBattleControllerVictoryState>(*this);

  fsm.AddState(idleState);
  fsm.AddState(tickState);
  fsm.AddState(moveForwardState);
  fsm.AddState(chooseAbilityState);
  fsm.AddState(chargeAbilityState);
  fsm.AddState(moveToDefenderState);
  fsm.AddState(waitState);
  fsm.AddState(executeAbilityState);
  fsm.AddState(moveToSpawnState);
  fsm.AddState(deathState);
  fsm.AddState(victoryState);

  // The number tells apart the exits of one state: executing leads back to choosing under 0 and 2,
  // and to the spawn point under 1. Idle and victory have no transitions, and death has none
  // leading into it, so those states are entered through ChangeState, apart from the idle start in
  // Begin.
  fsm.AddTransition(*tickState, *moveForwardState, 0);
  fsm.AddTransition(*moveForwardState, *chooseAbilityState, 0);
  fsm.AddTransition(*chooseAbilityState, *chargeAbilityState, 3);
  fsm.AddTransition(*chooseAbilityState, *moveToDefenderState, 1);
  fsm.AddTransition(*chooseAbilityState, *executeAbilityState, 2);
  fsm.AddTransition(*chargeAbilityState, *moveToDefenderState, 1);
  fsm.AddTransition(*chargeAbilityState, *executeAbilityState, 2);
  fsm.AddTransition(*moveToDefenderState, *waitState, 0);
  fsm.AddTransition(*waitState, *executeAbilityState, 0);
  fsm.AddTransition(*executeAbilityState, *chooseAbilityState, 0);
  fsm.AddTransition(*executeAbilityState, *moveToSpawnState, 1);
  fsm.AddTransition(*executeAbilityState, *chooseAbilityState, 2);
  fsm.AddTransition(*moveToSpawnState, *tickState, 0);
  fsm.AddTransition(*deathState, *tickState, 0);

  // Set before Begin: a unit brought into a battle before its first frame builds the machine in
  // InitBattle, and the first-frame set-up must then leave it where InitBattle put it.
  stateMachineInitialized = true;
  fsm.Begin(*idleState);
}

void UnitBattleController::ChangeState(const Common::IFiniteStateAction& state) { stateMachine().ChangeState(state); }

// ---- Battle entry and exit ----

void UnitBattleController::Teleport(Engine::Vector3 position) {
  // A unit with a character controller is moved through it, any other by its transform. The sync
  // afterwards lets physics queries in the same frame see the new position.
  if (Engine::CharacterController* controller = characterController.Get()) {
    controller->Teleport(position);
  } else {
    transform().SetPosition(position);
  }
  Engine::Physics::SyncTransforms();
}

void UnitBattleController::MarkInBattle(bool inBattle) {
  if (unitState) {
    unitState->SetInBattle(inBattle);
    // The event flag is cleared on the way in and on the way out, because Update does nothing
    // while it is set.
    unitState->SetInEvent(false);
  }
  // Heroes' animators know whether they stand in a battle.
  if (Engine::Animator* a = animator.Get();
      a && (gameObject().CompareTag(Common::Tags::player) || gameObject().CompareTag(Common::Tags::ally)))
    a->SetBool(HashIDs::InBattle, inBattle);
}

void UnitBattleController::InitBattle(BattleArena& arena, Engine::Transform& spawn, int32_t spawnId) {
  battleArena = &arena;
  // Has to be read before the teleport, since ReturnFromBattle puts the unit back at this point.
  fieldPoint = transform().position();
  Teleport(spawn.position());
  if (unitStats) unitStats->InitBattle();
  MarkInBattle(true);
  spawnPoint = &spawn;
  spawnPointId = spawnId;
  if (unitBattleAI) unitBattleAI->ResetAI();
  // The state objects are null until the machine is built, so this must come before tickState is
  // dereferenced. The arena, spawn point and battle flag are already set by now, so the new state
  // can rely on them.
  stateMachine();
  ChangeState(*tickState);
}

// Expects an earlier InitBattle, which recorded fieldPoint. The arena link goes first, so from
// here on allies() and enemies() give nullptr.
void UnitBattleController::ReturnFromBattle() {
  battleArena.Reset();
  Teleport(fieldPoint);
  if (unitStats) unitStats->InitField();
  MarkInBattle(false);
  SetTrigger(HashIDs::Idle);
  if (unitBattleAI) unitBattleAI->ResetAI();
  stateMachine();
  ChangeState(*idleState);
}

void UnitBattleController::RunVictory() {
  // Builds the machine if there is none yet, because victoryState would otherwise be null. The
  // change then interrupts whatever state the unit is in.
  stateMachine();
  ChangeState(*victoryState);
}

void UnitBattleController::RunTurn() {
  stateMachine();
  ChangeState(*chooseAbilityState);
}

// ---- Clocks ----

void UnitBattleController::CharacterTick() {
  // Statuses advance before the stats do, so a status that ends on this tick no longer affects the
  // update below. Without an arena the average speed passed on is 0.
  UpdateGameTick();
  if (unitStats) unitStats->UpdateTick(battleArena ? battleArena->averageSpeed : 0.0f);
}

void UnitBattleController::UpdateGameTick() {
  if (unitStats) ApplyStatusDefaultTick(unitStats->DefaultTick());
}

// Returns a copy that callers may edit without touching the arena. The unit is appended when its
// side does not list it, so the result is never empty; without an arena it holds this unit alone.
BattlerList UnitBattleController::GetInitialParty() {
  const BattlerList* side = allies();
  BattlerList party = side ? *side : BattlerList{};
  if (std::find(party.begin(), party.end(), this) == party.end()) party.emplace_back(this);
  return party;
}

void UnitBattleController::BeginTurn() {
  if (unitBattleAI) unitBattleAI->IncrementTurnCounter();
}

// ---- Actions ----

void UnitBattleController::BattleMenuCommand(const AbilitySlot& itemSlot, std::optional<BattlerList> targets) {
  itemTarget = std::make_shared<ItemTarget>(itemSlot, std::move(targets));
}

void UnitBattleController::QueueItemTarget(const AbilitySlot& itemSlot, std::optional<BattlerList> targets) {
  itemTarget = std::make_shared<ItemTarget>(itemSlot, std::move(targets));
}

// Counts the uses of an item that other units on the side have queued but not yet repeated. If
// three units have queued the same consumable, one of them is `except` and another is already
// repeating, the result is 1. Abilities that consume nothing are not counted, and a null item
// gives 0.
int32_t UnitBattleController::PendingItemUses(const BattlerList& side, const Item* item,
                                             const UnitBattleController* except) {
  int32_t pending = 0;
  for (const auto& handle : side) {
    const UnitBattleController* unit = handle.Get();
    const ItemTarget* action = unit && unit != except ? unit->itemTarget.get() : nullptr;
    if (!action || action->repeating || !item || action->abilitySlot.item.Get() != item) continue;
    if (const AbilityItemAttribute* ability = action->abilitySlot.ability(); ability && ability->isConsumeAbility)
      ++pending;
  }
  return pending;
}

void UnitBattleController::QueueItemTarget(ItemTargetPtr target) { itemTarget = std::move(target); }

void UnitBattleController::ConfuseCommand() {
  // The AI's answer replaces the queued action as it is, even when it is null; a unit without an
  // AI keeps what it had.
  if (unitBattleAI) itemTarget = unitBattleAI->GetConfuseItemTarget();
}

void UnitBattleController::AutoChooseAbility() {
  if (unitBattleAI) itemTarget = unitBattleAI->GetValidItemTarget();
}

// Changes only the target list, so the ability and the repeats still to come are kept. The AI
// receives a missing list as an empty one.
void UnitBattleController::AutoChooseTarget() {
  if (!unitBattleAI || !itemTarget) return;
  if (const AbilityItemAttribute* ability = itemTarget->abilitySlot.ability())
    itemTarget->targets = unitBattleAI->GetRepeatTargets(*ability, itemTarget->targets.value_or(BattlerList{}));
}

void UnitBattleController::QueueCounterTarget(UnitBattleController& owner) {
  if (!unitAbilities) return;
  // Kept apart from itemTarget, so a counter does not overwrite a queued action. A later call
  // replaces an earlier one, so at most one counter is waiting.
  counterTarget = std::make_shared<ItemTarget>(unitAbilities->GetDefaultAttack(), BattlerList{&owner});
}

// ---- Hits ----

void UnitBattleController::ApplyAbility(const AbilitySlot& abilitySlot, IBattleUnit& owner, bool showCombatText) {
  const AbilityItemAttribute* ability = abilitySlot.ability();
  UnitStats* stats = unitStats.Get();
  UnitStats* ownerStats = owner.GetUnitStats();
  if (!ability || !stats || !ownerStats) return;
  // The stats settle the damage or healing first, because every step below depends on the outcome:
  // whether the unit died, whether the hit missed and how large it was.
  const DamageData data = stats->ApplyAbility(abilitySlot, *ownerStats, showCombatText);

  // Runs from the back and tests the index again, because RemoveStatus shortens the list and calls
  // listeners, which may change it further. The other loops that remove statuses follow the same
  // pattern.
  for (std::size_t i = statusSlots.size(); i-- > 0;) {
    if (i < statusSlots.size() && statusSlots[i]->IsDispelledBy(*ability)) RemoveStatus(statusSlots[i]);
  }
  if (stats->IsDead()) {
    for (std::size_t i = statusSlots.size(); i-- > 0;) {
      if (i >= statusSlots.size()) continue;
      const StatusEffect* status = statusSlots[i]->status.Get();
      if (!status || !status->autoRaise) continue;
      // Taken off before the heal, so the status is spent by the raise and the stat changes are
      // rebuilt before health comes back.
      RemoveStatus(statusSlots[i]);
      DamageData raise;
      raise.val = 1.0f;
      raise.isHeal = true;
      stats->Heal(raise);
    }
  }
  // Death is asked again here, so a unit that was just raised goes on to react and can still
  // receive the ability's statuses.
  if (data.miss || stats->IsDead()) return;

  // A unit gives no thanks for healing itself and does not flinch at its own damage.
  if (data.val > 0.0f && &owner != this) {
    if (data.isHeal) {
      if (unitSound) unitSound->PlayThanks();
    } else {
      SetTrigger(HashIDs::Hit);
      if (unitSound) unitSound->PlayHit();
    }
  }

  // Each entry is rolled on its own, so an ability with three entries may land two statuses and
  // show one miss text. A status turned away later by resistance shows no text here.
  for (const StatusEffectChance& chance : ability->statusEffectChances) {
    if (Common::Tools::Roll(chance.chance)) {
      if (const StatusEffect* status = chance.statusEffect.Get()) {
        auto slot = std::make_shared<StatusSlot>(status, &owner, 1);
        slot->Init(*stats);
        AddStatus(std::move(slot));
      }
    } else if (Common::CombatTextFactory* texts = Common::CombatTextFactory::Instance()) {
      texts->CreateCombatText(Common::LocStrings::BattleMiss().Value(), Common::CombatTextMode::None,
                              &AnchorOf(*this, AreaPointsLocation::body));
    }
  }

  // The cast gives nullptr for a battle unit of another class, which therefore cannot be
  // countered.
  auto* attacker = dynamic_cast<UnitBattleController*>(&owner);
  if (attacker && CanCounterAttack(abilitySlot, data, *attacker)) QueueCounterTarget(*attacker);
}

bool UnitBattleController::CanCounterAttack(const AbilitySlot& abilitySlot, const DamageData& damageData,
                                            UnitBattleController& owner) {
  const UnitStats* stats = unitStats.Get();
  const AbilityItemAttribute* ability = abilitySlot.ability();
  if (!stats || !ability) return false;
  // A unit that already has an action queued does not counter, and neither does one that is
  // stunned or asleep.
  if (!stats->GetCounter() || stats->GetStun() || stats->GetSleep() || itemTarget) return false;
  if (ability->abilityType != AbilityType::attack || damageData.isHeal) return false;
  const BattlerList* opponents = enemies();
  if (!unitState || !unitState->inBattle() || !opponents) return false;
  // The hitter must stand on the other side of the arena, so a blow from an ally or from the unit
  // itself brings no counter.
  return std::find(opponents->begin(), opponents->end(), &owner) != opponents->end();
}

bool UnitBattleController::CanCast(const AbilitySlot& ability) {
  UnitStats* stats = unitStats.Get();
  if (!stats) return false;
  // The default attack is the one action silence leaves; slots are equal by item and level.
  if (stats->GetSilence() && !(unitAbilities && unitAbilities->GetDefaultAttack() == ability)) return false;
  return stats->CanUse(ability);
}

// ---- Statuses ----

bool UnitBattleController::HasStatus(const StatusEffect* statusEffect) const {
  return std::any_of(statusSlots.begin(), statusSlots.end(),
                     [&](const std::shared_ptr<StatusSlot>& slot) { return slot->status.Get() == statusEffect; });
}

// True means the ability has no status left to add. That includes an empty slot and an ability
// that lists no statuses, since all_of is true for an empty range.
bool UnitBattleController::HasStatusFromAbilitySlot(const AbilitySlot& abilitySlot) const {
  const AbilityItemAttribute* ability = abilitySlot.ability();
  if (!ability) return true;
  return std::all_of(ability->statusEffectChances.begin(), ability->statusEffectChances.end(),
                     [&](const StatusEffectChance& chance) { return HasStatus(chance.statusEffect.Get()); });
}

bool UnitBattleController::CanAddStatus(const StatusSlot& statusSlot) const {
  const StatusEffect* status = statusSlot.status.Get();
  if (!status) return false;
  const auto held = std::count_if(statusSlots.begin(), statusSlots.end(),
                                  [&](const std::shared_ptr<StatusSlot>& slot) { return slot->status.Get() == status; });
  // With a limit of 3, two held slots leave room for another (2 < 3) and three do not.
  return held < status->GetStackLimit();
}

void UnitBattleController::AddStatus(std::shared_ptr<StatusSlot> statusSlot) {
  if (!statusSlot || !unitStats) return;
  const StatusEffect* status = statusSlot->status.Get();
  if (!status) return;
  // Tested before the stack limit, so a resisted status neither adds a slot nor renews a held one.
  if (!unitStats->CheckStatusResistance(status->GetStatChange(statusSlot->level))) return;
  if (CanAddStatus(*statusSlot)) {
    // The move leaves statusSlot empty, so the lines below use the status pointer read earlier.
    statusSlots.push_back(std::move(statusSlot));
    AddStatusEffectObject(*status);
    RecalculateStatus();
    return;
  }
  // At the stack limit the new slot is dropped and the held slot that has run the shortest
  // time (the first on a tie) starts again with its own level and caster.
  StatusSlot* renew = nullptr;
  // Of three slots with durations 5, 2 and 2 the second is renewed, because the strict comparison
  // keeps the first of equals.
  for (const std::shared_ptr<StatusSlot>& slot : statusSlots) {
    if (slot->status.Get() == status && (!renew || slot->duration < renew->duration)) renew = slot.get();
  }
  if (renew) renew->Init(*unitStats);
}

void UnitBattleController::RemoveStatus(const std::shared_ptr<StatusSlot>& statusSlot) {
  const std::shared_ptr<StatusSlot> keep = statusSlot;  // the argument may be an element of the list
  const auto it = std::find(statusSlots.begin(), statusSlots.end(), keep);
  if (it == statusSlots.end()) return;
  // Erased before the recalculation, so the rebuilt stat changes no longer include this slot.
  statusSlots.erase(it);
  if (const StatusEffect* status = keep->status.Get()) RemoveStatusEffectObject(*status);
  RecalculateStatus();
}

void UnitBattleController::RemoveAllStatus() {
  for (std::size_t i = statusSlots.size(); i-- > 0;) {
    if (i < statusSlots.size()) RemoveStatus(statusSlots[i]);
  }
  // With an empty list the loop removes nothing, and this call is then the one that resets the
  // stat changes and tells the listeners.
  RecalculateStatus();
}

// Resets the stat changes and applies every held slot again instead of subtracting the one that
// left, so the totals cannot drift. After one of three stacked slots is removed, the reset is
// followed by two applications. Listeners are told even when the unit has no stats.
void UnitBattleController::RecalculateStatus() {
  if (unitStats) {
    unitStats->ResetStatusEffectStatChange();
    for (std::size_t i = statusSlots.size(); i-- > 0;) {
      if (const StatusEffect* status = statusSlots[i]->status.Get())
        unitStats->ApplyStatusEffectsStatChange(status->GetStatChange(statusSlots[i]->level));
    }
  }
  if (OnStatusEffectChange.HasListeners()) OnStatusEffectChange.Invoke();
}

void UnitBattleController::ApplyStatusTurnTick() {
  for (std::size_t i = statusSlots.size(); i-- > 0;) {
    if (i >= statusSlots.size()) continue;
    // A copy of the pointer keeps the slot alive while it ticks and while RemoveStatus takes it
    // out of the list. A slot that reports done is removed in the same pass.
    const std::shared_ptr<StatusSlot> slot = statusSlots[i];
    slot->UnitTurnTick();
    if (slot->done) RemoveStatus(slot);
  }
}

void UnitBattleController::ApplyStatusDefaultTick(float tick) {
  for (std::size_t i = statusSlots.size(); i-- > 0;) {
    if (i >= statusSlots.size()) continue;
    const std::shared_ptr<StatusSlot> slot = statusSlots[i];
    // Slip damage comes before the slot ages, so a slot that runs out on this tick can still deal
    // its last portion. StatusTick is asked only for slots that have slip damage, and its answer
    // decides whether a portion is due.
    if (slot->slipDmg > 0.0f && slot->StatusTick(tick) && unitStats) unitStats->ApplySlipDmg(*slot, true);
    slot->DefaultTurnTick(tick);
    if (slot->done) RemoveStatus(slot);
  }
}

void UnitBattleController::AddStatusEffectObject(const StatusEffect& status) {
  if (status.fx.empty()) return;
  // Stacks of one status share a single effect object. An entry whose object has been destroyed
  // reads as null, so a new one is spawned in its place.
  if (const auto it = statusEffectsObjectDict.find(&status); it != statusEffectsObjectDict.end() && it->second) return;
  Engine::GameObject* fx = Engine::GameObject::Instantiate(status.fx, transform().position(), transform().rotation());
  if (!fx) return;
  if (auto* follow = fx->GetComponent<Common::FollowTransform>()) follow->target = &AnchorOf(*this, status.location);
  statusEffectsObjectDict[&status] = fx;
}

void UnitBattleController::RemoveStatusEffectObject(const StatusEffect& status) {
  if (status.fx.empty()) return;
  const auto it = statusEffectsObjectDict.find(&status);
  if (it == statusEffectsObjectDict.end()) return;
  if (Engine::GameObject* fx = it->second.Get()) Engine::Destroy(fx);
  // The entry goes even when the effect has already destroyed itself, so the map keeps no stale
  // keys.
  statusEffectsObjectDict.erase(it);
}

// ---- Effects ----

void UnitBattleController::AddEffect(Engine::GameObject* effect) {
  if (effect) effectsOwned.emplace_back(effect);
}

void UnitBattleController::CleanEffects() {
  for (const Engine::Handle<Engine::GameObject>& effect : effectsOwned) {
    if (Engine::GameObject* fx = effect.Get()) Engine::Destroy(fx);
  }
  effectsOwned.clear();
}

// Effects that ended by themselves read as null, so this becomes true without CleanEffects having
// run. It is also true when nothing was ever added.
bool UnitBattleController::NoEffectsLeft() const {
  return std::none_of(effectsOwned.begin(), effectsOwned.end(),
                      [](const Engine::Handle<Engine::GameObject>& effect) { return static_cast<bool>(effect); });
}

Engine::GameObject* UnitBattleController::SpawnFxPos(const std::string& fx, Engine::Vector3 position) {
  if (fx.empty()) return nullptr;
  return Engine::GameObject::Instantiate(fx, position);
}

// With spawnFxOnAll each target gets its own body, bottom and top effects at its anchors.
// Otherwise one shared set appears at the centre of the targets, with the body effect raised by 1
// and the top one by 2.5; two targets at x = 0 and x = 4 share effects at x = 2. Null targets are
// skipped and do not shift the centre.
void UnitBattleController::ShowFx(const AbilityItemAttribute& ability, const BattleUnitList& targets) {
  std::vector<Engine::Vector3> positions;
  for (IBattleUnit* target : targets) {
    if (!target) continue;
    positions.push_back(target->transform().position());
    if (ability.addDefaultAttackFx && unitAbilities) {
      // This extra hit effect is not passed to AddEffect, so NoEffectsLeft does not wait for it
      // and CleanEffects leaves it alone.
      if (const AbilityItemAttribute* attack = unitAbilities->GetDefaultAttack().ability())
        SpawnFxPos(attack->fx, AnchorOf(*target, AreaPointsLocation::body).position());
    }
    if (ability.spawnFxOnAll) {
      AddEffect(SpawnFxPos(ability.fx, AnchorOf(*target, AreaPointsLocation::body).position()));
      AddEffect(SpawnFxPos(ability.bottomFx, AnchorOf(*target, AreaPointsLocation::bottom).position()));
      AddEffect(SpawnFxPos(ability.topFx, AnchorOf(*target, AreaPointsLocation::top).position()));
    }
  }
  // Without a single valid target there is no centre to compute, so nothing more is shown.
  if (ability.spawnFxOnAll || positions.empty()) return;
  const Engine::Vector3 center = Common::Tools::GetCenterPosition(positions);
  AddEffect(SpawnFxPos(ability.fx, center + Engine::Vector3(0.0f, 1.0f, 0.0f)));
  AddEffect(SpawnFxPos(ability.bottomFx, center));
  AddEffect(SpawnFxPos(ability.topFx, center + Engine::Vector3(0.0f, 2.5f, 0.0f)));
}

void UnitBattleController::ShowProjectile(const ProjectileAbilityItemAttribute& ability, const std::string& projectile,
                                          IBattleUnit& target) {
  if (projectile.empty()) return;
  // Starts one unit of length in front of the body anchor and takes the shooter's rotation.
  const Engine::Vector3 at = AnchorOf(*this, AreaPointsLocation::body).position() + transform().forward();
  Engine::GameObject* copy = Engine::GameObject::Instantiate(projectile, at, transform().rotation());
  if (!copy) return;
  if (auto* flight = copy->GetComponent<Projectile>()) flight->SetProjectileItem(&ability, this, &target);
}

// ---- The battle-unit seam ----

UnitStats* UnitBattleController::GetUnitStats() const { return unitStats.Get(); }
AreaPoints* UnitBattleController::GetAreaPoints() const { return areaPoints.Get(); }
Engine::Animator* UnitBattleController::GetAnimator() const { return animator.Get(); }
IBattleArena* UnitBattleController::GetBattleArena() const { return battleArena.Get(); }
Engine::GameObject* UnitBattleController::GetNextPhase() const { return nextPhase.Get(); }

void UnitBattleController::SetTrigger(const char* name) const {
  // The parameter is looked up first, so a controller without this trigger is left alone. Units
  // with different animation sets can therefore share the same calls.
  if (Engine::Animator* a = animator.Get(); a && HasParameter(name)) a->SetTrigger(name);
}

void UnitBattleController::SetSpeed(float value) const {
  if (Engine::Animator* a = animator.Get(); a && HasParameter(HashIDs::Speed)) a->SetFloat(HashIDs::Speed, value);
}

bool UnitBattleController::HasParameter(const char* name) const {
  const Engine::Animator* a = animator.Get();
  return a && a->controller() && a->controller()->FindParameter(name);
}

float UnitBattleController::RunSpeed() const {
  constexpr float kDefaultRunSpeed = 6.0f;  // a unit without move stats runs at their default
  return unitMoveStats ? unitMoveStats->runSpeed : kDefaultRunSpeed;
}

void UnitBattleController::FaceTowards(Engine::Vector3 point) {
  Engine::Vector3 direction = point - transform().position();
  // Dropping the height makes the unit turn about the vertical axis only. A point straight above,
  // such as (1, 5, 1) seen from (1, 0, 1), then leaves a zero vector, which has no direction, so
  // the unit keeps its heading.
  direction.y = 0.0f;
  if (glm::dot(direction, direction) > 0.0f) transform().SetForward(direction);
}

}  // namespace Orv::Rpg
