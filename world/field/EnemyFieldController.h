#pragma once
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "framework/core/FiniteStateMachine.h"
#include "rpg/services/RpgServices.h"
#include "rpg/units/UnitMoveStats.h"
#include "rpg/units/UnitState.h"
#include "world/field/RoamTactic.h"

namespace Orv::Rpg {

class Emote;
class EnemyFieldControllerChaseState;
class EnemyFieldControllerDetectState;
class EnemyFieldControllerIdleState;
class EnemyFieldControllerLostState;
class EnemyFieldControllerPatrolState;
class EnemyFieldControllerReturnState;
class EnemySight;
class EnemySound;

// A roaming field enemy: it idles, patrols, notices the leader through its sight, shows an
// alert, chases the leader's last seen position, loses track and walks back, as its roaming
// profile says. Touching the leader starts a battle against its gang. Battles, events and the
// stun after a flight freeze it where it is, timers included.
class EnemyFieldController : public Engine::Component, public IFieldEnemy {
 public:
  static constexpr float fieldStunDuration = 3.0f;

  Engine::AssetRef<RoamTactic> roamTactic;  // none: the default profile
  Engine::Handle<EnemySight> enemySight;
  Engine::Handle<Emote> emote;
  std::vector<Engine::Handle<Engine::GameObject>> patrolWaypoints;  // scene data; no patrol kind walks them yet
  Engine::Vector3 originalPosition{0.0f};  // where the enemy stood when last enabled
  Engine::Vector3 detectPosition{0.0f};    // where it stood when it last left the detect state
  bool alertedByAlly = false;
  float ctrFieldStunDuration = 0.0f;
  std::shared_ptr<GangList> gang = std::make_shared<GangList>();
  bool isMoveEnabled = true;
  Engine::Event<EnemyFieldController> OnPlayerDetect;

  Common::FiniteStateMachine stateMachine;
  std::shared_ptr<EnemyFieldControllerIdleState> idleState;
  std::shared_ptr<EnemyFieldControllerPatrolState> patrolState;
  std::shared_ptr<EnemyFieldControllerDetectState> detectState;
  std::shared_ptr<EnemyFieldControllerChaseState> chaseState;
  std::shared_ptr<EnemyFieldControllerLostState> lostState;
  std::shared_ptr<EnemyFieldControllerReturnState> returnState;

  EnemyFieldController();
  ~EnemyFieldController() override;

  void Awake() override;
  void OnEnable() override { originalPosition = transform().position(); }
  void Update() override;
  void OnDestroy() override { stateMachine.Cleanup(); }

  // ---- IFieldEnemy ----
  // The live members of the gang, the enemy itself added to the list first when it is missing.
  std::vector<Engine::GameObject*> Gang() override;
  // Three seconds in which the enemy stands still and touching it starts no battle.
  void FieldStun() override { ctrFieldStunDuration = fieldStunDuration; }

  // Shares `list` as the gang (a new empty list for none).
  void SetGang(std::shared_ptr<GangList> list) override;
  bool IsFieldStunned() const { return ctrFieldStunDuration > 0.0f; }
  // False while the running game is in a battle, else while the enemy is in a battle or an event.
  bool IsMoveEnabled() const;
  // The collider is this enemy's own body, not its sight volume.
  bool IsOwnCollider(const Engine::Collider& collider) const;

  // Raises OnPlayerDetect, then (when the profile alerts others and this alert is the enemy's
  // own) alerts every other member of the gang with its own last sighting.
  void AlertOthers();
  // A gang member saw the leader at `lastSighting`: straight to the detect state, whatever the
  // state, without alerting further. A passive enemy ignores it.
  void AlertedByAlly(Engine::Vector3 lastSighting);
  void UpdateAnimatorSpeed(float speed) const;

  // ---- For the states ----
  const RoamTacticData& tactic() const;
  // The sight sees the leader (false without a sight).
  bool PlayerInSight() const;
  bool PlayerInRadius() const;
  Engine::Vector3 LastSighting() const;
  // One walk step towards `target`; true when arrived or blocked (also without a controller).
  bool MoveTo(Engine::Vector3 target, float speed) const;
  // Within the leash of where the enemy was enabled.
  bool WithinChaseRadius() const;
  float WalkSpeed() const;
  float RunSpeed() const;
  EnemySound* sound() const;

 private:
  template <class T>
  T* Sibling(Engine::Handle<T>& cache) const;

  mutable Engine::Handle<Engine::CharacterController> m_characterController;
  mutable Engine::Handle<UnitState> m_unitState;
  mutable Engine::Handle<EnemySound> m_enemySound;
  mutable Engine::Handle<Engine::Animator> m_animator;
  mutable Engine::Handle<UnitMoveStats> m_unitMoveStats;
};

}  // namespace Orv::Rpg
