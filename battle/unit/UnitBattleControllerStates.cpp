/*
 * Carries a battler through its turn as a chain of states: Enter prepares a state, Step runs it by
 * frame timers or by waiting on the arena, and Finish leaves it with a code that tells the
 * outcome. The gauge fills, the unit takes a place in the arena's queue, steps forward, settles on
 * an action, perhaps charges it, executes it and walks back to its spot. The states share the
 * unit's queued action and pending counter, with the counter executed first. State objects are
 * entered again turn after turn, so Enter must reset the flags that Step relies on. Queueing and
 * dequeueing must stay paired, since the arena decides from its queue who acts.
 */
#include "battle/unit/UnitBattleControllerStates.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "battle/arena/BattleArena.h"
#include "battle/BattleServices.h"
#include "battle/unit/ItemTarget.h"
#include "battle/unit/UnitBattleController.h"
#include "battle/unit/UnitMovementHelper.h"
#include "battle/ai/UnitBattleAI.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "framework/core/HashIDs.h"
#include "framework/core/Tools.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/CharacterAnimationEventHandler.h"
#include "rpg/units/UnitSound.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Common::HashIDs;

namespace {

float DeltaTime() { return Engine::Time::deltaTime(); }

// One frame's walk toward `target`; a unit without a character controller counts as there.
bool WalkTo(UnitBattleController& unit, Engine::Vector3 target) {
  Engine::CharacterController* controller = unit.characterController.Get();
  return !controller || UnitMovementHelper::MoveToPos(*controller, unit.RunSpeed(), target, false);
}

// Without a spawn point the unit's own position stands in, so the walk back has no distance to
// cover.
Engine::Vector3 SpotPosition(const UnitBattleController& unit) {
  const Engine::Transform* spot = unit.spawnPoint.Get();
  return spot ? spot->position() : unit.transform().position();
}

// An action without an ability counts as ranged, so it is never a reason to walk up to a target.
bool IsRanged(const ItemTarget& action) {
  const AbilityItemAttribute* ability = action.abilitySlot.ability();
  return !ability || ability->rangeType == RangeType::ranged;
}

// The action's living targets as the ability steps take them.
BattleUnitList TargetList(const ItemTarget& action) {
  // A null target list gives an empty result, and handles that no longer resolve are left out. Hit
  // points are not looked at, so a unit at 0 HP stays in the list.
  BattleUnitList list;
  if (!action.targets) return list;
  list.reserve(action.targets->size());
  for (const Engine::Handle<UnitBattleController>& target : *action.targets)
    if (UnitBattleController* unit = target.Get()) list.push_back(unit);
  return list;
}

// Death and victory both compare this whole number with 0, so they agree on who counts as
// standing.
int32_t WholeHp(UnitStats& stats) { return Engine::Math::SaturateCast<int32_t>(stats.GetHp()); }

}  // namespace

// ---- Idle ----

UnitBattleControllerIdleState::UnitBattleControllerIdleState(UnitBattleController& unit)
    : FiniteStateAction("idleState"), unit(unit) {}

// Both slots are emptied because CurrentAction would otherwise still return an old action when the
// unit next has to choose.
void UnitBattleControllerIdleState::Enter() {
  unit.ClearItemTarget();
  unit.ClearCounterTarget();
}

// ---- Tick ----

UnitBattleControllerTickState::UnitBattleControllerTickState(UnitBattleController& unit)
    : FiniteStateAction("tickState"), unit(unit) {}

void UnitBattleControllerTickState::Enter() {
  // Left at true from the last turn, this would skip the gauge and wait for a turn that was never
  // queued.
  waitForAction = false;
  animator = unit.animator;
  unit.SetTrigger(HashIDs::Idle);
  unit.SetSpeed(0.0f);
  // Undoes the turning done by walks and by facing targets; the next step forward is measured
  // along this direction.
  if (const Engine::Transform* spot = unit.spawnPoint.Get()) unit.transform().SetRotation(spot->rotation());
}

void UnitBattleControllerTickState::Step() {
  BattleArena* arena = unit.battleArena.Get();
  if (!arena) return;
  if (!waitForAction) {
    // While the arena holds the clocks, neither a full gauge nor a pending counter gets the unit
    // queued.
    if (!arena->IsTurnTickAllowed()) return;
    unit.CharacterTick();
    // A pending counter queues the unit even with its gauge part full; a unit without stats gets a
    // turn in no other way.
    if ((unit.unitStats && unit.unitStats->IsTurnReady()) || unit.counterTarget) {
      arena->QueueUnit(unit);
      // Keeps the unit from being queued twice and stops its own ticking until the arena calls it.
      waitForAction = true;
    }
  } else if (arena->IsActingTurn(unit)) {
    Finish(0);
  }
}

// ---- The two walks ----

UnitBattleControllerWalkState::UnitBattleControllerWalkState(std::string key, UnitBattleController& unit,
                                                             const char* walkTrigger)
    : FiniteStateAction(std::move(key)), unit(unit), animator(unit.animator), m_walkTrigger(walkTrigger) {}

// An animator that has the walk trigger plays that clip; otherwise the speed parameter drives the
// running animation. Exiting tests the same parameter, so whichever was started is also stopped.
void UnitBattleControllerWalkState::StartWalk() {
  exiting = false;
  timerFailSafe = failSafeDuration;
  if (unit.HasParameter(m_walkTrigger)) {
    unit.SetTrigger(m_walkTrigger);
  } else {
    unit.SetSpeed(unit.RunSpeed());
  }
}

void UnitBattleControllerWalkState::Step() {
  if (!exiting) {
    // The walk comes first in the condition, so the unit moves even on the frame its time runs
    // out. A blocked unit is then treated as arrived wherever it stands, which keeps it from
    // holding up the battle.
    if (!WalkTo(unit, Destination()) && timerFailSafe > 0.0f) {
      timerFailSafe -= DeltaTime();
    } else {
      Exiting();
    }
    return;
  }
  // Arrival is followed by a short pause, counted from the value Exiting sets, before the next
  // state starts.
  ctrDelay -= DeltaTime();
  if (ctrDelay <= 0.0f) Finish(0);
}

void UnitBattleControllerWalkState::Exiting() {
  if (unit.HasParameter(m_walkTrigger)) {
    unit.SetTrigger(HashIDs::Idle);
  } else {
    unit.SetSpeed(0.0f);
  }
  exiting = true;
  ctrDelay = delay;
}

UnitBattleControllerMoveForwardState::UnitBattleControllerMoveForwardState(UnitBattleController& unit)
    : UnitBattleControllerWalkState("moveForwardState", unit, HashIDs::Forward) {}

void UnitBattleControllerMoveForwardState::Enter() {
  // Measured from the spot and not from where the unit stands, so entering again does not creep
  // further ahead. A spot at (5, 0, 1) with the unit facing (0, 0, 1) gives (5, 0, 3) each time.
  forwardPos = SpotPosition(unit) + unit.transform().forward() * UnitBattleController::STEP_FORWARD_DISTANCE;
  StartWalk();
}

// ---- Choose ----

UnitBattleControllerChooseAbilityState::UnitBattleControllerChooseAbilityState(UnitBattleController& unit)
    : FiniteStateAction("chooseAbilityState"), unit(unit) {}

void UnitBattleControllerChooseAbilityState::Enter() {
  unit.BeginTurn();
  // The order is the priority: confusion overrides whatever was chosen, then come a queued action,
  // a counter, automatic choice and last the menu. With both a queued action and a counter
  // present, the queued one passes through AutoChooseTarget here, yet CurrentAction still returns
  // the counter.
  if (unit.unitStats && unit.unitStats->GetConfuse()) {
    unit.ConfuseCommand();
  } else if (unit.itemTarget) {
    unit.AutoChooseTarget();
  } else if (unit.counterTarget) {
    // the counter is the action
  } else if (!unit.unitStats || unit.unitStats->isAuto) {
    unit.AutoChooseAbility();
  } else {
    // The menu's answer may come many frames later; Step keeps checking until an action appears.
    BattleServices::CallMenu(unit);
  }
  executing = false;
  CheckExecute();
}

void UnitBattleControllerChooseAbilityState::Step() { CheckExecute(); }

// Called from Enter as well, so an action that is already known leaves this state without waiting
// a frame.
void UnitBattleControllerChooseAbilityState::CheckExecute() {
  if (executing || !unit.CurrentAction()) return;
  // Marked first: the states that follow may come back here before ExecuteAbility returns.
  executing = true;
  ExecuteAbility();
}

void UnitBattleControllerChooseAbilityState::ExecuteAbility() {
  // A copy of the pointer, not a reference to the unit's slot: states entered through Finish may
  // clear that slot.
  const ItemTargetPtr action = unit.CurrentAction();
  if (!action) return;
  // Cast time is tested before range, so a melee action with a cast time of 3 charges first and
  // its range is judged when the charge ends. With a cast time of 0 the range decides at once.
  if (action->abilitySlot.GetCastTime() != 0.0f) {
    Finish(FINISH_CHARGE);
  } else {
    Finish(IsRanged(*action) ? FINISH_RANGED : FINISH_MELEE);
  }
}

// ---- Charge ----

UnitBattleControllerChargeAbilityState::UnitBattleControllerChargeAbilityState(UnitBattleController& unit)
    : FiniteStateAction("chargeAbilityState"), unit(unit) {}

void UnitBattleControllerChargeAbilityState::Enter() {
  // Gives up the place in the queue for the length of the cast, so others can act meanwhile; Step
  // queues the unit again when the cast is complete.
  if (BattleArena* arena = unit.battleArena.Get()) arena->DequeueUnit(unit);
  waitForAction = false;
  animator = unit.animator;
  itemTarget = unit.CurrentAction();
  maxCastTime = 0.0f;
  // A repeating action keeps the limit at 0: it shows no charge animation and does not sit through
  // the cast a second time.
  if (itemTarget && unit.unitStats && !itemTarget->repeating)
    maxCastTime = unit.unitStats->GetMaxCastTimeForAbility(itemTarget->abilitySlot);
  if (maxCastTime > 0.0f) unit.SetTrigger(HashIDs::Charge);
  if (unit.unitStats) unit.unitStats->InitCastTime(maxCastTime);
  exiting = false;
}

// Three phases, tested from last to first: the cast fills while the arena allows ticking, the unit
// waits for its turn, and a short delay precedes the execution.
void UnitBattleControllerChargeAbilityState::Step() {
  BattleArena* arena = unit.battleArena.Get();
  if (!arena) return;
  if (exiting) {
    ctrDelay -= DeltaTime();
    if (ctrDelay <= 0.0f) ExecuteAbility();
  } else if (waitForAction) {
    if (arena->IsActingTurn(unit)) {
      exiting = true;
      ctrDelay = delay;
    }
  } else if (arena->IsTurnTickAllowed()) {
    unit.UpdateGameTick();
    // The cast bar grows by a step per frame, but not while game time stands still (paused).
    if (unit.unitStats && DeltaTime() > 0.0f) unit.unitStats->UpdateCastTime();
    // Without stats there is no cast bar to fill, so the unit is queued at the first step that is
    // allowed to tick.
    if (!unit.unitStats || unit.unitStats->castTime >= maxCastTime) {
      arena->QueueUnit(unit);
      waitForAction = true;
    }
  }
}

void UnitBattleControllerChargeAbilityState::ExecuteAbility() {
  // With no action held this reports ranged, which avoids a walk toward a target that does not
  // exist.
  Finish(!itemTarget || IsRanged(*itemTarget) ? FINISH_RANGED : FINISH_MELEE);
}

// ---- Move to the defender ----

UnitBattleControllerMoveToDefenderState::UnitBattleControllerMoveToDefenderState(UnitBattleController& unit)
    : FiniteStateAction("moveToDefenderState"), unit(unit) {}

void UnitBattleControllerMoveToDefenderState::Enter() {
  // Finishing inside Enter passes the state by without a single step, and the action is executed
  // from the stepped-forward place.
  if (unit.disableMoveToDefender) {
    Finish(0);
    return;
  }
  const ItemTargetPtr action = unit.CurrentAction();
  // Only the first target is walked to, however many the action has. An empty handle makes the
  // first Step finish.
  target = action && action->targets && !action->targets->empty() ? action->targets->front()
                                                                  : Engine::Handle<UnitBattleController>();
  timerFailSafe = failSafeDuration;
}

void UnitBattleControllerMoveToDefenderState::Step() {
  const UnitBattleController* defender = target.Get();
  // A target that is gone is no place to walk to.
  if (defender && !WalkTo(unit, defender->transform().position()) && timerFailSafe > 0.0f) {
    timerFailSafe -= DeltaTime();
    return;
  }
  // Arrival, a lost target and a timeout all end here alike, so the action goes ahead in each
  // case; the execute state sorts out its targets itself.
  Finish(0);
}

// ---- Execute ----

UnitBattleControllerExecuteAbilityState::UnitBattleControllerExecuteAbilityState(UnitBattleController& unit)
    : FiniteStateAction("executeAbilityState"), unit(unit) {}

void UnitBattleControllerExecuteAbilityState::Enter() {
  exiting = waiting = false;
  m_cast = m_castPending = false;
  m_castWait = 0.0f;
  m_castLimit = CAST_MARGIN;
  // Removes what the previous action spawned before this one adds its own effects.
  unit.CleanEffects();

  if (unit.counterTarget) {
    itemTarget = unit.counterTarget;
    // Remembered for the whole execution: it decides which slot BackOut clears and what
    // UseAbilitySlot is told.
    isCounterAttack = true;
  } else if (unit.itemTarget) {
    itemTarget = unit.itemTarget;
    isCounterAttack = false;
  } else {
    itemTarget.reset();
    Finish(FINISH_BACK);
    return;
  }
  ability = itemTarget->abilitySlot.ability();
  if (!ability) {
    BackOut();
    return;
  }
  // Items are taken when the action runs, not when it is chosen: one whose item another unit
  // has used up meanwhile is given up, since its effect would come free.
  if (!itemTarget->repeating && ability->isConsumeAbility && unit.inventory &&
      unit.inventory->GetQuantity(itemTarget->abilitySlot.item.Get()) < 1) {
    // If two units choose the same last item, the first to run takes the quantity from 1 to 0 and
    // the second gives up here. Repeats skip the test, because RemoveInventory is not called for
    // them either.
    BackOut();
    return;
  }
  // Runs before the checks below, so they judge the list as it stands after the cleanup.
  if (unit.unitBattleAI) unit.unitBattleAI->CleanupItemTarget(*itemTarget);
  if (!itemTarget->targets) {
    BackOut();
    return;
  }
  // A single-target ability that has lost its target gets a new one; an ability for several
  // targets with nobody left is given up.
  if (itemTarget->targets->empty() && ability->IsSingleTarget() && unit.unitBattleAI)
    *itemTarget->targets = unit.unitBattleAI->GetAutoTargets(*ability);
  if (itemTarget->targets->empty()) {
    BackOut();
    return;
  }

  // Only abilities aimed at enemies turn the unit, toward the middle of all their targets. Others
  // keep the present facing.
  if (ability->targetType == TargetType::enemy || ability->targetType == TargetType::allEnemies) {
    std::vector<Engine::Vector3> positions;
    for (const IBattleUnit* target : TargetList(*itemTarget)) positions.push_back(target->transform().position());
    if (!positions.empty()) unit.FaceTowards(Common::Tools::GetCenterPosition(positions));
  }
  PlayAbilitySound();
  // Listening starts before the animation does, so an early cast event is not missed.
  Subscribe();
  ability->AnimateOwnerEnter(unit);

  // An ability whose animation sets nothing, or a unit that cannot play or relay it, would never
  // hear its cast event: it casts at the next step instead of holding the whole battle.
  const std::string trigger = ability->OwnerAnimationTrigger();
  const Engine::Animator* animator = unit.animator.Get();
  if (trigger.empty() || !unit.animationEventHandler || !animator || !animator->isInitialized() ||
      !unit.HasParameter(trigger.c_str()))
    m_castPending = true;
}

void UnitBattleControllerExecuteAbilityState::Subscribe() {
  // Assigning over a held connection drops it, so entering again never doubles a listener.
  CharacterAnimationEventHandler* relay = unit.animationEventHandler.Get();
  if (!relay) return;
  // The listeners capture this state object, so the connections must not outlive it; Exit drops
  // them.
  m_onCast = relay->OnCast.Add([this] { AnimationEventHandler_OnSpell(); });
  m_onFinish = relay->OnFinish.Add([this] { AnimationEventHandler_OnFinish(); });
}

void UnitBattleControllerExecuteAbilityState::Unsubscribe() {
  m_onCast.Disconnect();
  m_onFinish.Disconnect();
}

void UnitBattleControllerExecuteAbilityState::Step() {
  // After a back-out there is no usable action or ability, and nothing below may touch them.
  if (!itemTarget || !ability) return;
  if (!m_cast) {
    if (m_castPending) {
      AnimationEventHandler_OnSpell();
      return;
    }
    // The cast event is due within the clip the animator plays; past its end and a margin the
    // execution casts anyway.
    if (const Engine::Animator* animator = unit.animator.Get()) {
      const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
      const Engine::AnimatorState* state = animator->controller() ? animator->controller()->FindState(info.name) : nullptr;
      // Both speeds multiply, and the sign is dropped because a clip played backwards takes just
      // as long. A length of 1.2 with a state speed of -1.5 and an animator speed of 1 gives 0.8
      // seconds. At speed 0 the plain length is used, which avoids a division by zero.
      const float speed = std::fabs((state ? state->speed : 1.0f) * animator->speed);
      const float clipSeconds = speed > 0.0f ? info.length / speed : info.length;
      // The limit only grows: the animator may still report the previous, shorter clip in the
      // first frames, and the longer one must be able to extend the wait.
      m_castLimit = std::max(m_castLimit, clipSeconds + CAST_MARGIN);
    }
    m_castWait += DeltaTime();
    if (m_castWait >= m_castLimit) AnimationEventHandler_OnSpell();
    return;
  }
  if (waiting) {
    ctrWait -= DeltaTime();
    if (ctrWait <= 0.0f) {
      // Cleared before continuing, so the results of one cast are calculated once.
      waiting = false;
      ContinueExecute();
    }
    return;
  }
  if (exiting) {
    ctrDelay -= DeltaTime();
    if (ctrDelay > 0.0f) return;
    ability->AnimateOwnerExit(unit);
    if (unit.counterTarget) {
      unit.ClearCounterTarget();
    } else {
      unit.ClearItemTarget();
    }
    // Judged after the clearing above: a queued action that is still there once a counter is done
    // asks for another round.
    Finish(unit.itemTarget ? FINISH_REPEAT : FINISH_CONTINUE);
  }
}

// The turn tick of statuses is applied on leaving, so an action that was given up or is about to
// repeat counts too.
void UnitBattleControllerExecuteAbilityState::Exit() {
  Unsubscribe();
  m_castPending = false;
  unit.ApplyStatusTurnTick();
}

// Gives up only the action being executed: when a counter is dropped, the queued action stays for
// later. No cost has been paid at this point.
void UnitBattleControllerExecuteAbilityState::BackOut() {
  if (isCounterAttack) {
    unit.ClearCounterTarget();
  } else {
    unit.ClearItemTarget();
  }
  Finish(FINISH_CONTINUE);
}

void UnitBattleControllerExecuteAbilityState::PlayAbilitySound() {
  if (unit.unitSound) unit.unitSound->PlayAbility(ability);
}

void UnitBattleControllerExecuteAbilityState::AnimationEventHandler_OnSpell() {
  // One cast per execution: a second cast event in the same clip changes nothing.
  if (m_cast || !itemTarget || !ability) return;
  // Set before the ability runs, so a further cast event raised meanwhile is turned away. This
  // method is reached from the clip's event, from a pending cast or from the time limit.
  m_cast = true;
  m_castPending = false;
  ExecuteAbility();
  waiting = true;
  // The effect plays for this long before ContinueExecute calculates the results.
  ctrWait = ability->fxDuration;
}

void UnitBattleControllerExecuteAbilityState::ExecuteAbility() {
  // Ability costs and items are charged on the first run only; a repeating action goes straight to
  // its effect.
  if (!itemTarget->repeating) {
    if (unit.unitStats) unit.unitStats->UseAbilitySlot(itemTarget->abilitySlot, !isCounterAttack);
    if (ability->isConsumeAbility && unit.inventory)
      unit.inventory->RemoveInventory(itemTarget->abilitySlot.item.Get(), 1);
  }
  ability->Execute(unit, TargetList(*itemTarget));
  if (unit.unitBattleAI) unit.unitBattleAI->ExecuteItemTarget(*itemTarget);
}

void UnitBattleControllerExecuteAbilityState::ContinueExecute() {
  // The target list is built anew after the effect wait, so a unit that vanished in between is not
  // calculated against.
  ability->Calculate(itemTarget->abilitySlot, unit, TargetList(*itemTarget), true);
  // The repeat is used up before the question whether another is needed; the other order would
  // count the current run as still to come.
  itemTarget->UseRepeat();
  if (itemTarget->NeedsRepeat()) {
    // The action is left in its slot, so the next execution finds it again, and the owner's exit
    // animation waits for the last run.
    Finish(FINISH_REPEAT);
    return;
  }
  exiting = true;
  ctrDelay = delay;
}

// ---- Move back to the spot ----

UnitBattleControllerMoveToSpawnState::UnitBattleControllerMoveToSpawnState(UnitBattleController& unit)
    : UnitBattleControllerWalkState("moveToSpawnState", unit, HashIDs::Back) {}

void UnitBattleControllerMoveToSpawnState::Enter() { StartWalk(); }

Engine::Vector3 UnitBattleControllerMoveToSpawnState::Destination() const { return SpotPosition(unit); }

// The unit keeps its place in the queue until the walk back is over. Outside a battle the arena's
// queue is left alone.
void UnitBattleControllerMoveToSpawnState::Exit() {
  BattleArena* arena = unit.battleArena.Get();
  if (arena && unit.unitState && unit.unitState->inBattle()) arena->DequeueUnit(unit);
}

// ---- Death ----

UnitBattleControllerDeathState::UnitBattleControllerDeathState(UnitBattleController& unit)
    : FiniteStateAction("deathState"), unit(unit) {}

void UnitBattleControllerDeathState::Enter() {
  BattleArena* arena = unit.battleArena.Get();
  // Must come before the queueing for a next form below, which it would otherwise undo.
  if (arena) arena->DequeueUnit(unit);
  PlayDeathSound();
  unit.SetTrigger(HashIDs::Death);
  unit.RemoveAllStatus();
  // Only units that cannot be revived are later switched off; a revivable one stays active and
  // waits for HP.
  if (unit.unitStats && !unit.unitStats->isRevivable) {
    isDeath = true;
    ctrDeathTimer = deathTimer;
  }
  if (unit.nextPhase) {
    isNextPhase = true;
    // Queued while the next form comes in, so that every gauge waits for it.
    if (arena) arena->QueueUnit(unit);
    ctrNextPhaseTimer = nextPhaseTimer;
  }
  unit.ClearItemTarget();
  unit.ClearCounterTarget();
}

// With both timers set, the next form goes first and the death timer starts counting only
// afterwards, so the fallen body stays until its successor has been brought in.
void UnitBattleControllerDeathState::Step() {
  if (isNextPhase) {
    ctrNextPhaseTimer -= DeltaTime();
    if (ctrNextPhaseTimer <= 0.0f) {
      isNextPhase = false;
      BattleArena* arena = unit.battleArena.Get();
      // Releases the place taken in Enter, even when the next form no longer exists; otherwise the
      // gauges would go on waiting.
      if (arena) arena->DequeueUnit(unit);
      if (Engine::GameObject* next = unit.nextPhase.Get(); arena && next) arena->AddBattlerNextPhase(*next, unit);
    }
  } else if (isDeath) {
    ctrDeathTimer -= DeltaTime();
    if (ctrDeathTimer <= 0.0f) {
      isDeath = false;
      unit.gameObject().SetActive(false);
    }
  }
  // Checked each frame, since healing comes from outside this state. HP rising from 0 to 25 ends
  // it at the next step.
  if (unit.unitStats && unit.unitStats->isRevivable && WholeHp(*unit.unitStats) != 0) Finish(FINISH_ALIVE);
}

void UnitBattleControllerDeathState::PlayDeathSound() {
  if (unit.unitSound) unit.unitSound->PlayDeath();
}

// ---- Victory ----

UnitBattleControllerVictoryState::UnitBattleControllerVictoryState(UnitBattleController& unit)
    : FiniteStateAction("victoryState"), unit(unit), animator(unit.animator) {}

void UnitBattleControllerVictoryState::Enter() {
  // A fallen unit keeps its pose while the others celebrate, but its leftover actions are dropped
  // all the same.
  if (unit.unitStats && WholeHp(*unit.unitStats) != 0) unit.SetTrigger(HashIDs::Victory);
  unit.ClearItemTarget();
  unit.ClearCounterTarget();
}

}  // namespace Orv::Rpg
