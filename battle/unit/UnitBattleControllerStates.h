#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/FiniteStateAction.h"

namespace Orv::Engine {
class Animator;
}

namespace Orv::Rpg {

class AbilityItemAttribute;
class ItemTarget;
class UnitBattleController;

// The action states of a battle unit. Each is made with its unit and keyed by the unit; times
// are seconds of scaled game time, so a paused game holds every state.

// Out of battle: the unit keeps no action.
class UnitBattleControllerIdleState : public Common::FiniteStateAction {
 public:
  UnitBattleController& unit;
  explicit UnitBattleControllerIdleState(UnitBattleController& unit);
  void Enter() override;
};

// Waits for a turn: the gauges tick while the arena allows it; a full gauge (or a pending
// counter) queues the unit, and its turn comes when it heads the queue.
class UnitBattleControllerTickState : public Common::FiniteStateAction {
 public:
  UnitBattleController& unit;
  Engine::Handle<Engine::Animator> animator;
  Engine::Vector3 lookDirection{0.0f};  // no rule reads it
  bool waitForAction = false;

  explicit UnitBattleControllerTickState(UnitBattleController& unit);
  void Init() {}  // no caller
  void Enter() override;
  void Step() override;
};

// A walk with a fail-safe, then a short delay: the step out of the line and the walk back. The
// walk sets the trigger `walkTrigger` when the animator has it, else "Speed" to the run speed.
class UnitBattleControllerWalkState : public Common::FiniteStateAction {
 public:
  UnitBattleController& unit;
  Engine::Handle<Engine::Animator> animator;  // the unit's, taken at construction
  float failSafeDuration = 5.0f;
  float timerFailSafe = 0.0f;
  float delay = 0.1f;
  float ctrDelay = 0.0f;
  bool exiting = false;

  void Step() override;
  // The walk is over (arrived or given up): the walking animation ends and the delay starts.
  void Exiting();

 protected:
  UnitBattleControllerWalkState(std::string key, UnitBattleController& unit, const char* walkTrigger);
  void StartWalk();
  virtual Engine::Vector3 Destination() const = 0;

 private:
  const char* m_walkTrigger;
};

// The step out of the line, in front of the unit's spot.
class UnitBattleControllerMoveForwardState : public UnitBattleControllerWalkState {
 public:
  Engine::Vector3 forwardPos{0.0f};

  explicit UnitBattleControllerMoveForwardState(UnitBattleController& unit);
  void Enter() override;

 protected:
  Engine::Vector3 Destination() const override { return forwardPos; }
};

// The unit's action for this turn: confusion, a kept action, a counter, its AI or the menu.
class UnitBattleControllerChooseAbilityState : public Common::FiniteStateAction {
 public:
  static constexpr int32_t FINISH_MELEE = 1;
  static constexpr int32_t FINISH_RANGED = 2;
  static constexpr int32_t FINISH_CHARGE = 3;
  UnitBattleController& unit;
  bool executing = false;

  explicit UnitBattleControllerChooseAbilityState(UnitBattleController& unit);
  void Enter() override;
  void Step() override;
  void CheckExecute();
  void ExecuteAbility();
};

// Charges an ability with a cast time, out of the queue, then joins it again at the back.
class UnitBattleControllerChargeAbilityState : public Common::FiniteStateAction {
 public:
  static constexpr int32_t FINISH_MELEE = 1;
  static constexpr int32_t FINISH_RANGED = 2;
  UnitBattleController& unit;
  Engine::Handle<Engine::Animator> animator;
  Engine::Vector3 lookDirection{0.0f};  // no rule reads it
  std::shared_ptr<ItemTarget> itemTarget;
  float maxCastTime = 0.0f;
  float delay = 0.2f;
  float ctrDelay = 0.0f;
  bool exiting = false;
  bool waitForAction = false;

  explicit UnitBattleControllerChargeAbilityState(UnitBattleController& unit);
  void Enter() override;
  void Step() override;
  void ExecuteAbility();
};

// Walks to the first target of a melee action, unless the unit acts from where it stands.
class UnitBattleControllerMoveToDefenderState : public Common::FiniteStateAction {
 public:
  UnitBattleController& unit;
  Engine::Handle<UnitBattleController> target;
  float failSafeDuration = 5.0f;
  float timerFailSafe = 0.0f;

  explicit UnitBattleControllerMoveToDefenderState(UnitBattleController& unit);
  void Enter() override;
  void Step() override;
};

// Plays the ability's animation and acts on its cast event: the costs, the ability's execution,
// then after its effect time the calculation on the targets, a repeat or the way back.
class UnitBattleControllerExecuteAbilityState : public Common::FiniteStateAction {
 public:
  static constexpr int32_t FINISH_REPEAT = 0;
  static constexpr int32_t FINISH_CONTINUE = 1;
  static constexpr int32_t FINISH_BACK = 2;
  // An animation that has not cast by the end of its clip plus this margin casts then.
  static constexpr float CAST_MARGIN = 1.0f;

  UnitBattleController& unit;
  std::shared_ptr<ItemTarget> itemTarget;
  const AbilityItemAttribute* ability = nullptr;
  float originalSpeed = 0.0f;  // no rule reads it
  bool exiting = false;
  bool waiting = false;
  float delay = 0.5f;
  float ctrDelay = 0.0f;
  float ctrWait = 0.0f;
  bool isCounterAttack = false;

  explicit UnitBattleControllerExecuteAbilityState(UnitBattleController& unit);
  void Enter() override;
  void Step() override;
  void Exit() override;
  void BackOut();
  void PlayAbilitySound();
  void AnimationEventHandler_OnSpell();
  void AnimationEventHandler_OnFinish() {}
  void ExecuteAbility();
  void ContinueExecute();

  // The execution's cast has come (from the animation or the fail-safe).
  bool hasCast() const { return m_cast; }

 private:
  void Subscribe();
  void Unsubscribe();
  bool m_cast = false;         // one cast per execution
  bool m_castPending = false;  // no animation will cast: cast at the next step
  float m_castWait = 0.0f;     // time spent waiting for the cast
  float m_castLimit = 0.0f;    // the longest clip seen meanwhile, plus the margin
  Engine::Connection m_onCast;
  Engine::Connection m_onFinish;
};

// Walks back to the unit's spot; leaving the state ends the unit's turn.
class UnitBattleControllerMoveToSpawnState : public UnitBattleControllerWalkState {
 public:
  explicit UnitBattleControllerMoveToSpawnState(UnitBattleController& unit);
  void Enter() override;
  void Exit() override;

 protected:
  Engine::Vector3 Destination() const override;
};

// A dead unit: hidden after a while, or replaced by its next form, or back to ticking once raised.
class UnitBattleControllerDeathState : public Common::FiniteStateAction {
 public:
  static constexpr int32_t FINISH_ALIVE = 0;
  UnitBattleController& unit;
  bool isDeath = false;
  bool isNextPhase = false;
  float nextPhaseTimer = 3.0f;
  float deathTimer = 2.0f;
  float ctrDeathTimer = 0.0f;
  float ctrNextPhaseTimer = 0.0f;

  explicit UnitBattleControllerDeathState(UnitBattleController& unit);
  void Enter() override;
  void Step() override;
  void PlayDeathSound();
};

// Cheers; left only from outside.
class UnitBattleControllerVictoryState : public Common::FiniteStateAction {
 public:
  UnitBattleController& unit;
  Engine::Handle<Engine::Animator> animator;

  explicit UnitBattleControllerVictoryState(UnitBattleController& unit);
  void Enter() override;
  void Exit() override {}
};

}  // namespace Orv::Rpg
