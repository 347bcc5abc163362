/*
 * Drives a roaming enemy frame by frame through standing, walking, alert, chase, search and walk
 * back. The states keep their own timers and flags, while sight, leash, speeds and the walk step
 * come from the one controller they all point to. A state reports its outcome with a Finish code
 * and never picks the next state itself. The detect state leaves its position in the controller on
 * exit and the return state walks to it, so a return relies on an earlier detect.
 */
#include "world/field/EnemyFieldControllerStates.h"

#include "engine/core/World.h"
#include "framework/core/Tools.h"
#include "world/field/Emote.h"
#include "world/field/EnemyFieldController.h"
#include "world/field/EnemySound.h"
#include "world/field/FieldMovement.h"

namespace Orv::Rpg {

using Engine::Vector3;

// ---- Idle ----

void EnemyFieldControllerIdleState::Enter() {
  const RoamTacticData& tactic = enemy->tactic();
  waitTime = Common::Tools::Random(tactic.minIdle, tactic.maxIdle);
  ctrRndSound = Common::Tools::Random(tactic.idleSoundMin, tactic.idleSoundMax);
  // Rolled once per spell and stored inverted: a failed roll marks the sound as already played,
  // which keeps Step silent for the whole spell.
  soundPlayed = !Common::Tools::Roll(tactic.idleSoundChance);
}

void EnemyFieldControllerIdleState::Step() {
  const float deltaTime = Engine::Time::deltaTime();
  enemy->UpdateAnimatorSpeed(0.0f);
  waitTime -= deltaTime;
  if (waitTime <= 0.0f) Finish(FINISH_PATROL);
  // Seeing the leader wins over the end of the spell in the same frame.
  if (!enemy->tactic().IsPassive() && enemy->PlayerInSight()) Finish(FINISH_DETECT);
  ctrRndSound -= deltaTime;
  if (ctrRndSound <= 0.0f && !soundPlayed) {
    if (EnemySound* sound = enemy->sound()) sound->PlayIdle();
    soundPlayed = true;
  }
}

// ---- Patrol ----

void EnemyFieldControllerPatrolState::Enter() {
  timerPatrol = 0.0f;
  const Vector3 here = enemy->transform().position();
  // Profiles other than random keep this spot as the destination, so their patrol has nowhere to
  // walk.
  destination = here;
  const RoamTacticData& tactic = enemy->tactic();
  if (tactic.behaviour == RoamTacticBehavior::random) {
    destination = here + FieldMovement::RandomInsideSphere(tactic.patrolRadius);
    // The offset comes from a full ball; taking the enemy's own height back keeps the target level
    // with it.
    destination.y = here.y;
  }
}

void EnemyFieldControllerPatrolState::Step() {
  const float walkSpeed = enemy->WalkSpeed();
  // A blocked walk also returns true, so an obstacle ends the patrol early instead of holding the
  // enemy against it until maxPatrol.
  if (enemy->MoveTo(destination, walkSpeed)) {
    enemy->UpdateAnimatorSpeed(0.0f);
    Finish(FINISH_IDLE);
    return;
  }
  enemy->UpdateAnimatorSpeed(walkSpeed);
  timerPatrol += Engine::Time::deltaTime();
  if (timerPatrol >= enemy->tactic().maxPatrol) {
    Finish(FINISH_IDLE);
  } else if (!enemy->tactic().IsPassive() && enemy->PlayerInSight()) {
    // Makes the coming alert the enemy's own. It has to be cleared before the detect state is
    // entered, because Enter calls AlertOthers, which passes on only an own alert.
    enemy->alertedByAlly = false;
    Finish(FINISH_DETECT);
  }
}

// ---- Detect ----

void EnemyFieldControllerDetectState::Enter() {
  if (Emote* emote = enemy->emote.Get()) emote->Alert();
  m_WaitTime = enemy->tactic().detectDelay;
  enemy->AlertOthers();
}

void EnemyFieldControllerDetectState::Step() {
  enemy->UpdateAnimatorSpeed(0.0f);
  m_WaitTime -= Engine::Time::deltaTime();
  // Sight is asked only once the pause is over, so a leader who slips out of view and back during
  // it is still chased.
  if (m_WaitTime <= 0.0f) Finish(enemy->PlayerInSight() ? FINISH_CHASE : FINISH_LOST);
}

void EnemyFieldControllerDetectState::Exit() { enemy->detectPosition = enemy->transform().position(); }

// ---- Chase ----

void EnemyFieldControllerChaseState::Enter() {
  if (EnemySound* sound = enemy->sound()) sound->PlayAggro();
  if (Emote* emote = enemy->emote.Get()) emote->Angry();
}

void EnemyFieldControllerChaseState::Step() {
  // The leader out of the sight volume or the enemy past its leash ends the chase; this frame's
  // step towards the last sighting is still taken.
  if (!enemy->PlayerInRadius() || !enemy->WithinChaseRadius()) Finish(FINISH_LOST);
  const float runSpeed = enemy->RunSpeed();
  // MoveTo runs first and its result picks the animation: 0 on arrival or when blocked, so the
  // enemy does not run on the spot.
  enemy->UpdateAnimatorSpeed(enemy->MoveTo(enemy->LastSighting(), runSpeed) ? 0.0f : runSpeed);
}

// ---- Lost ----

void EnemyFieldControllerLostState::Enter() {
  if (Emote* emote = enemy->emote.Get()) emote->Question();
  m_WaitTime = enemy->tactic().lostDelay;
}

void EnemyFieldControllerLostState::Step() {
  // Resuming needs actual sight, a stricter test than the radius that keeps a chase going. It
  // skips the detect state, so there is no second pause or gang alert.
  if (enemy->WithinChaseRadius() && enemy->PlayerInSight()) {
    Finish(FINISH_CHASE);
    return;
  }
  const float runSpeed = enemy->RunSpeed();
  enemy->UpdateAnimatorSpeed(enemy->MoveTo(enemy->LastSighting(), runSpeed) ? 0.0f : runSpeed);
  m_WaitTime -= Engine::Time::deltaTime();
  if (m_WaitTime <= 0.0f) Finish(FINISH_RETURN);
}

// ---- Return ----

void EnemyFieldControllerReturnState::Step() {
  const float runSpeed = enemy->RunSpeed();
  if (enemy->MoveTo(enemy->detectPosition, runSpeed)) {
    enemy->UpdateAnimatorSpeed(0.0f);
    Finish(FINISH_IDLE);
    return;
  }
  enemy->UpdateAnimatorSpeed(runSpeed);
  // Noticing the leader on the way back goes through the full alert again. The leash test keeps an
  // enemy that is still too far out walking home first.
  if (enemy->WithinChaseRadius() && enemy->PlayerInSight()) {
    enemy->alertedByAlly = false;
    Finish(FINISH_DETECT);
  }
}

}  // namespace Orv::Rpg
