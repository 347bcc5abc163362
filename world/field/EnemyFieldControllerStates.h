#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "framework/core/FiniteStateAction.h"

namespace Orv::Rpg {

class EnemyFieldController;

// The base of the roaming states: each knows its enemy.
class EnemyFieldControllerState : public Common::FiniteStateAction {
 public:
  EnemyFieldController* enemy;

 protected:
  EnemyFieldControllerState(const char* key, EnemyFieldController& owner) : FiniteStateAction(key), enemy(&owner) {}
};

// Standing for a random spell, maybe with the idle sound; seeing the leader wins over the end
// of the spell.
class EnemyFieldControllerIdleState : public EnemyFieldControllerState {
 public:
  static constexpr int32_t FINISH_PATROL = 0;
  static constexpr int32_t FINISH_DETECT = 1;

  float waitTime = 0.0f;
  float ctrRndSound = 0.0f;
  bool soundPlayed = false;

  explicit EnemyFieldControllerIdleState(EnemyFieldController& owner)
      : EnemyFieldControllerState("EnemyFieldControllerIdleState", owner) {}
  void Enter() override;
  void Step() override;
};

// A walk to a random point near where the enemy stands (random profiles only), at most
// `maxPatrol` seconds.
class EnemyFieldControllerPatrolState : public EnemyFieldControllerState {
 public:
  static constexpr int32_t FINISH_IDLE = 0;
  static constexpr int32_t FINISH_DETECT = 1;

  Engine::Vector3 destination{0.0f};
  float timerPatrol = 0.0f;

  explicit EnemyFieldControllerPatrolState(EnemyFieldController& owner)
      : EnemyFieldControllerState("EnemyFieldControllerPatrolState", owner) {}
  void Enter() override;
  void Step() override;
};

// The alert: a pause before the chase, in which the gang is alerted.
class EnemyFieldControllerDetectState : public EnemyFieldControllerState {
 public:
  static constexpr int32_t FINISH_CHASE = 0;
  static constexpr int32_t FINISH_LOST = 1;

  float m_WaitTime = 0.0f;

  explicit EnemyFieldControllerDetectState(EnemyFieldController& owner)
      : EnemyFieldControllerState("EnemyFieldControllerDetectState", owner) {}
  void Enter() override;
  void Step() override;
  void Exit() override;
};

// Running at the leader's last seen position while the leader stays in the sight volume and the
// enemy within its leash.
class EnemyFieldControllerChaseState : public EnemyFieldControllerState {
 public:
  static constexpr int32_t FINISH_LOST = 0;

  explicit EnemyFieldControllerChaseState(EnemyFieldController& owner)
      : EnemyFieldControllerState("EnemyFieldControllerChaseState", owner) {}
  void Enter() override;
  void Step() override;
};

// Searching at the last seen position for `lostDelay` seconds.
class EnemyFieldControllerLostState : public EnemyFieldControllerState {
 public:
  static constexpr int32_t FINISH_CHASE = 0;
  static constexpr int32_t FINISH_RETURN = 1;

  float m_WaitTime = 0.0f;

  explicit EnemyFieldControllerLostState(EnemyFieldController& owner)
      : EnemyFieldControllerState("EnemyFieldControllerLostState", owner) {}
  void Enter() override;
  void Step() override;
};

// Walking back to where the enemy noticed the leader.
class EnemyFieldControllerReturnState : public EnemyFieldControllerState {
 public:
  static constexpr int32_t FINISH_IDLE = 0;
  static constexpr int32_t FINISH_DETECT = 1;

  explicit EnemyFieldControllerReturnState(EnemyFieldController& owner)
      : EnemyFieldControllerState("EnemyFieldControllerReturnState", owner) {}
  void Step() override;
};

}  // namespace Orv::Rpg
