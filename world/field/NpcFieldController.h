#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "framework/core/FiniteStateAction.h"
#include "framework/core/FiniteStateMachine.h"
#include "rpg/units/UnitMoveStats.h"
#include "rpg/units/UnitState.h"

namespace Orv::Rpg {

class NpcFieldController;

// Standing for a random spell of `minIdle` to `maxIdle` seconds.
class NpcFieldControllerIdleState : public Common::FiniteStateAction {
 public:
  static constexpr int32_t FINISH_PATROL = 0;

  float minIdle = 3.0f;
  float maxIdle = 5.0f;
  float waitTime = 0.0f;

  NpcFieldControllerIdleState(float min, float max)
      : FiniteStateAction("NpcFieldControllerIdleState"), minIdle(min), maxIdle(max) {}
  void Enter() override;
  void Step() override;
};

// A walk to one random point within `patrolRadius`, ended by arriving or by bumping into
// something at the sides.
class NpcFieldControllerPatrolState : public Common::FiniteStateAction {
 public:
  static constexpr int32_t FINISH_IDLE = 0;

  NpcFieldController* unit;
  float patrolRadius = 5.0f;
  Engine::Vector3 destination{0.0f};

  NpcFieldControllerPatrolState(NpcFieldController& owner, float radius)
      : FiniteStateAction("NpcFieldControllerPatrolState"), unit(&owner), patrolRadius(radius) {}
  void Enter() override;
  void Step() override;
};

// A townsperson wandering: idle spells and short walks, held still in battles and events.
class NpcFieldController : public Engine::Component {
 public:
  float minIdle = 3.0f;
  float maxIdle = 5.0f;
  float patrolRadius = 5.0f;
  bool m_MoveEnabled = true;

  Common::FiniteStateMachine stateMachine;
  std::shared_ptr<NpcFieldControllerIdleState> idleState;
  std::shared_ptr<NpcFieldControllerPatrolState> patrolState;

  ~NpcFieldController() override { stateMachine.Cleanup(); }
  // Builds the states from the fields as they are set when the character is created.
  void Awake() override;
  void Update() override;
  void OnDestroy() override { stateMachine.Cleanup(); }

  Engine::CharacterController* characterController() const;
  float WalkSpeed() const;

 private:
  mutable Engine::Handle<UnitState> m_unitState;
  mutable Engine::Handle<Engine::CharacterController> m_characterController;
  mutable Engine::Handle<UnitMoveStats> m_unitMoveStats;
};

}  // namespace Orv::Rpg
