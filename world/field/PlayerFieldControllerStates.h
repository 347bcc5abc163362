#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/FiniteStateAction.h"

namespace Orv::Rpg {

class PlayerFieldController;

// Standing still: the start state, and every hero's state in a battle or an event. A movable
// hero with a party leaves it, the leader to walk, a follower that does not wait to follow.
class PlayerFieldControllerIdleState : public Common::FiniteStateAction {
 public:
  static constexpr int32_t CONTROL = 0;
  static constexpr int32_t FOLLOW = 1;

  PlayerFieldController* player;

  explicit PlayerFieldControllerIdleState(PlayerFieldController& owner)
      : FiniteStateAction("PlayerFieldControllerIdleState"), player(&owner) {}
  void Step() override;
};

// The leader walking by the movement axes.
class PlayerFieldControllerControlledState : public Common::FiniteStateAction {
 public:
  static constexpr int32_t FOLLOW = 0;

  PlayerFieldController* player;
  float moveThresh = 0.1f;
  Engine::Vector3 moveDirection{0.0f};
  Engine::Vector3 lookDirection{0.0f};
  Engine::Vector3 targetDirection{0.0f};
  float moveSpeed = 0.0f;
  float lastMoveSpeed = 0.0f;
  float h = 0.0f;
  float v = 0.0f;
  bool isStartingBattle = false;

  explicit PlayerFieldControllerControlledState(PlayerFieldController& owner)
      : FiniteStateAction("PlayerFieldControllerControlledState"), player(&owner) {}
  void Enter() override;
  void Step() override;
  void Exit() override { isStartingBattle = false; }
  // A roaming enemy's own collider starts a battle against its gang, once per walking spell;
  // sight volumes, room volumes and stunned enemies start nothing.
  void TriggerEnter(Engine::Collider& other) override;
};

// A follower walking straight to its point of the leader's trail.
class PlayerFieldControllerFollowState : public Common::FiniteStateAction {
 public:
  static constexpr int32_t CONTROL = 0;

  PlayerFieldController* player;
  float moveThresh = 0.1f;
  Engine::Handle<Engine::GameObject> leader;
  Engine::Vector3 destination{0.0f};
  float m_MoveSpeed = 0.0f;
  float m_LastMoveSpeed = 0.0f;

  explicit PlayerFieldControllerFollowState(PlayerFieldController& owner)
      : FiniteStateAction("PlayerFieldControllerFollowState"), player(&owner) {}
  void Enter() override;
  void Step() override;

 private:
  void DisableAgent();
};

}  // namespace Orv::Rpg
