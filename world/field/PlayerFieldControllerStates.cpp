/*
 * Runs a field hero through one of three states: standing, walking by the input axes, or following
 * the leader's trail. The states share the hero's controller, which holds the trail, the settings
 * and the sibling components. The walking state lays the trail points, and a following hero heads
 * for the point its party link gives. Each state ends itself through Finish with its own event
 * number, while the speed kept in its fields carries over from step to step.
 */
#include "world/field/PlayerFieldControllerStates.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/NavMeshAgent.h"
#include "framework/core/Tags.h"
#include "framework/input/OrvInput.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgValues.h"
#include "world/field/EnemyFieldController.h"
#include "world/field/FieldMovement.h"
#include "world/field/PlayerFieldController.h"

namespace Orv::Rpg {

using Engine::Vector3;

namespace {
constexpr float kPi = 3.14159265358979f;

// The main camera's forward; zero when the level has none, which moves nobody.
Vector3 CameraForward() {
  const Engine::Camera* camera = Engine::Camera::main();
  return camera ? camera->transform().forward() : Vector3(0.0f);
}
}  // namespace

// ---- Idle ----

void PlayerFieldControllerIdleState::Step() {
  if (!player->IsMovable() || !player->party()) return;
  // A waiting follower fires neither event, so the test repeats on each step and clearing the wait
  // flag is enough to set it walking.
  if (player->IsLeader()) Finish(CONTROL);
  else if (!player->stayInWaitArea()) Finish(FOLLOW);
}

// ---- Walking ----

void PlayerFieldControllerControlledState::Enter() {
  // Both directions start from the current facing, so the hero does not first turn towards a
  // direction left from an earlier walk.
  moveDirection = player->transform().forward();
  lookDirection = moveDirection;
  isStartingBattle = false;
}

void PlayerFieldControllerControlledState::Step() {
  // A hero that lost the lead follows from now on; this frame's walk still runs.
  if (!player->IsLeader()) Finish(FOLLOW);
  // While a menu is open the leader neither moves nor lays trail.
  if (const RpgController* game = RpgController::Instance(); game && game->inAnyMenu) return;

  Engine::Transform& self = player->transform();
  const float deltaTime = Engine::Time::deltaTime();
  const UnitMoveStats* stats = player->moveStats();
  const float runSpeed = stats ? stats->runSpeed : 0.0f;
  const float mod = stats ? stats->mod : 1.0f;

  h = Common::OrvInput::GetAxis(Common::OrvInputAction::HORIZONTAL);
  v = Common::OrvInput::GetAxis(Common::OrvInputAction::VERTICAL);
  targetDirection = FieldMovement::CameraRelative(h, v, CameraForward());
  moveDirection = targetDirection;

  if (targetDirection == Vector3(0.0f)) {
    // Slowing down, the hero glides on the way it faces.
    moveDirection = self.forward();
  } else if (moveSpeed < runSpeed * 0.5f * 0.9f) {
    // The limit is 45% of the run speed, before `mod`: 2.7 for a run speed of 6. The step below
    // normalizes the direction again, so this changes only what the turning sees.
    moveDirection = FieldMovement::Normalized(moveDirection);
  }
  if (player->snapRotate) {
    lookDirection = moveDirection;
  } else {
    // The turn rate is turned from degrees into radians: 1000 degrees per second over 0.02 seconds
    // is 20 degrees, about 0.35 radians.
    lookDirection = FieldMovement::Normalized(
        FieldMovement::RotateTowards(lookDirection, moveDirection, player->m_RotateSpeed * (kPi / 180.0f) * deltaTime, 1000.0f));
  }
  const float share = FieldMovement::SpeedShare(glm::length(targetDirection));
  moveSpeed = FieldMovement::BlendSpeed(moveSpeed, share * runSpeed * mod, player->speedSmoothing, deltaTime);
  player->SetAnimatorSpeed(moveSpeed);

  // Cuts off the tail of the blend, so that a stopping hero comes to rest; the animator has
  // already been given the uncut value.
  if (moveSpeed <= moveThresh) moveSpeed = 0.0f;
  Vector3 step(0.0f);
  if (lastMoveSpeed != 0.0f || moveSpeed != 0.0f) step = FieldMovement::Normalized(moveDirection) * moveSpeed * deltaTime;
  // A fixed fall speed rather than a growing one: the drop depends only on this frame's time. It
  // also applies while the hero stands, so the controller is moved even without input.
  step.y -= RpgValues::Current().gravity * deltaTime;
  // Measured around the move, so the party's count grows by the distance really covered, height
  // included, and a blocked step adds less.
  const Vector3 before = self.position();
  if (Engine::CharacterController* controller = player->characterController()) controller->Move(step);
  if (PlayerParty* party = player->party())
    party->partyStats.stepsTaken += static_cast<double>(Engine::Math::Distance(before, self.position()));
  lastMoveSpeed = moveSpeed;
  if (lookDirection != Vector3(0.0f)) self.SetRotation(Engine::Math::LookRotation(lookDirection));

  // Comes after the move, so the trail gets this frame's new position.
  player->StoreCurrentPos();
}

void PlayerFieldControllerControlledState::TriggerEnter(Engine::Collider& other) {
  if (isStartingBattle || !other.CompareTag(Common::Tags::enemy)) return;
  // Only the enemy's own body: its sight sphere and the rooms' volumes may be tagged alike.
  auto* enemy = other.GetComponent<EnemyFieldController>();
  if (!enemy || !enemy->IsOwnCollider(other) || enemy->IsFieldStunned()) return;
  PlayerParty* party = player->party();
  if (!party) return;
  // Set before the battle is asked for, so further contacts in this walk are ignored. Without a
  // party the method returns earlier and a later contact may still try.
  isStartingBattle = true;
  party->Battle(other.gameObject());
}

// ---- Follow ----

void PlayerFieldControllerFollowState::DisableAgent() {
  // The follow step writes the position itself, so the agent must not steer the same transform.
  if (auto* agent = player->GetComponent<Engine::NavMeshAgent>()) agent->SetEnabled(false);
}

void PlayerFieldControllerFollowState::Enter() { DisableAgent(); }

void PlayerFieldControllerFollowState::Step() {
  // Repeated on each step, so an agent switched on again since Enter is off before the hero moves.
  DisableAgent();
  PlayerParty* party = player->party();
  leader = party ? party->GetLeader() : nullptr;
  // A hero that took the lead walks from now on; this frame's follow step still runs.
  if (leader.Get() == &player->gameObject()) Finish(CONTROL);

  Engine::Transform& self = player->transform();
  const float deltaTime = Engine::Time::deltaTime();
  const UnitMoveStats* stats = player->moveStats();
  const float runSpeed = stats ? stats->runSpeed : 0.0f;
  const float mod = stats ? stats->mod : 1.0f;

  const UnitPlayerParty* link = player->unitPlayerParty();
  destination = link ? link->GetPartyPosition() : Vector3(0.0f);
  const Vector3 here = self.position();
  // The remaining distance plays the part that the length of the axis input plays for the leader.
  const float share = FieldMovement::SpeedShare(Engine::Math::Distance(here, destination));
  m_MoveSpeed = FieldMovement::BlendSpeed(m_MoveSpeed, share * runSpeed * mod, player->speedSmoothing, deltaTime);
  player->SetAnimatorSpeed(m_MoveSpeed);
  if (m_MoveSpeed <= moveThresh) m_MoveSpeed = 0.0f;
  // The last speed grants one more pass after a stop; it moves by nothing and only turns the hero.
  if (m_LastMoveSpeed != 0.0f || m_MoveSpeed != 0.0f) {
    // Goes in a straight line without the character controller or gravity, so the height comes
    // from the destination. At speed 5 and 0.02 seconds it moves at most 0.1 and does not
    // overshoot.
    self.SetPosition(Engine::Math::MoveTowards(here, destination, m_MoveSpeed * deltaTime));
    // Looking at a point at the hero's own height keeps it upright on slopes.
    self.LookAt(Vector3(destination.x, self.position().y, destination.z));
  }
  m_LastMoveSpeed = m_MoveSpeed;
}

}  // namespace Orv::Rpg
