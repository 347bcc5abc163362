#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "framework/core/FiniteStateMachine.h"
#include "rpg/services/RpgServices.h"
#include "rpg/units/UnitMoveStats.h"
#include "rpg/units/UnitPlayerParty.h"
#include "rpg/units/UnitState.h"

namespace Orv::Rpg {

class PlayerFieldControllerControlledState;
class PlayerFieldControllerFollowState;
class PlayerFieldControllerIdleState;
class PlayerParty;

// A hero in the field. The leader walks by the movement axes, relative to the main camera, and
// leaves a trail of its positions; other active heroes wait at the level's wait area (the
// default) or walk after the leader along that trail. The leader touching a roaming enemy starts
// a battle against its gang. In a battle or an event a hero stands idle.
class PlayerFieldController : public Engine::Component, public IPlayerFieldController {
 public:
  bool m_stayInWaitArea = true;  // a follower waits at the wait area instead of following
  float speedSmoothing = 10.0f;  // rate of the speed blend, per second
  float m_RotateSpeed = 1000.0f;  // the leader's turn rate, degrees per second
  bool snapRotate = false;       // the leader faces its movement at once
  bool m_MoveEnabled = true;     // the last movability test; contacts count only while it holds
  std::vector<Engine::Vector3> storedPos;  // the trail, oldest first
  float storedPosLimit = 30.0f;  // most points kept
  int32_t storedPosIndex1 = 14;  // the trail point follower 1 walks to
  int32_t storedPosIndex2 = 29;  // the trail point follower 2 walks to

  Common::FiniteStateMachine stateMachine;
  std::shared_ptr<PlayerFieldControllerIdleState> idleState;
  std::shared_ptr<PlayerFieldControllerControlledState> controlledState;
  std::shared_ptr<PlayerFieldControllerFollowState> followState;

  PlayerFieldController();
  ~PlayerFieldController() override;

  void Awake() override;
  void FixedUpdate() override { stateMachine.FixedStep(); }
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnDestroy() override { stateMachine.Cleanup(); }

  // Neither in a battle nor in an event (the global event flag included).
  bool IsMovable() const;
  // Appends the position when the trail is empty or the newest point is more than 0.1 away;
  // then drops the oldest point while over the limit (one per call).
  void StoreCurrentPos();
  // Moves to the idle state at once when the hero cannot move.
  void CheckAnyTransitions();

  // ---- IPlayerFieldController ----
  bool stayInWaitArea() const override { return m_stayInWaitArea; }
  void ClearStoredPos() override;
  // Index 1 and 2 walk to their trail points, any other index to the oldest; a point past the
  // trail's end is its newest. An empty trail gives the hero's own position.
  Engine::Vector3 GetPartyPosition(int32_t index) const override;

  // ---- For the states ----
  PlayerParty* party() const;
  bool IsLeader() const;
  UnitMoveStats* moveStats() const;
  UnitPlayerParty* unitPlayerParty() const;
  Engine::CharacterController* characterController() const;
  // Sets the animator's "Speed", when the hero has an animator.
  void SetAnimatorSpeed(float speed) const;

 private:
  template <class T>
  T* Sibling(Engine::Handle<T>& cache) const;

  mutable Engine::Handle<Engine::Animator> m_animator;
  mutable Engine::Handle<Engine::CharacterController> m_characterController;
  mutable Engine::Handle<UnitState> m_unitState;
  mutable Engine::Handle<UnitMoveStats> m_unitMoveStats;
  mutable Engine::Handle<UnitPlayerParty> m_unitPlayerParty;
};

// A 2D level's hero controller; it walks the same way.
class PlayerFieldController2D : public PlayerFieldController {};

}  // namespace Orv::Rpg
