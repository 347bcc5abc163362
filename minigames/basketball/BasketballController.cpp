/*
 * Moves a basketball through a cycle of rack, hand, flight and back to the rack, and counts the
 * points it makes. UnitBasketballHandler chooses the balls: PickupBall takes one whose isReady is
 * set, and its Fire throws those whose isPrimed is set. A throw starts a timer that Update runs
 * down and that ends in Init, which puts the ball back and clears the throw's flags. While the
 * ball flies, the trigger callbacks work out from the order of the two gates whether it scored.
 * Awake has to run before Init, because Init restores the position Awake stored, and a ball cannot
 * be picked up until Init has made it ready.
 */
#include "minigames/basketball/BasketballController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/RandomPoints.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/display/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Math3d.h"
#include "framework/core/ProjectileMath.h"
#include "framework/core/Tools.h"

namespace Orv::Basketball {

using Engine::Vector3;

namespace {
// A point in the unit ball from the game's random source.
Vector3 InsideUnitSphere() {
  return Engine::Math::InsideUnitSphere([](float min, float max) { return Common::Tools::Random(min, max); });
}
}  // namespace

void ArcadeBasketballHandler::Update() {
  if (Engine::Label* label = textUI.Get()) label->text = std::to_string(score);
}

void BasketballController::Awake() {
  m_body = GetComponent<Engine::Rigidbody>();
  m_collider = GetComponent<Engine::SphereCollider>();
  m_audio = GetComponent<Engine::AudioSource>();
  // Wherever the ball stands at this moment becomes its rack position for later resets.
  startPos = transform().position();
}

void BasketballController::Init() {
  // The gate flags last for one throw; left set, they would keep the next throw from scoring.
  hoopStartTriggered = hoopEndTriggered = shotInvalid = false;
  fullBallCtrRunning = false;
  // Clearing the timer as well drops a pending return, so a reset in mid-flight is not followed by
  // a second one.
  tempFullDelay = 0.0f;
  transform().SetPosition(startPos);
  isReady = true;
  isPrimed = false;
  if (Engine::Rigidbody* body = m_body.Get()) {
    // Kinematic, the ball rests at its rack position instead of falling.
    body->isKinematic = true;
    body->velocity = Vector3(0.0f);
  }
  if (Engine::SphereCollider* c = m_collider.Get()) c->SetEnabled(true);
  // Without this, Update would carry the ball back to the hand on the next frame.
  m_Follow = nullptr;
  if (Engine::ParticleSystem* effect = spawnParticle.Get()) effect->Play();
}

void BasketballController::Pickup(Engine::Transform* follow) {
  m_Follow = follow;
  isReady = false;
  isPrimed = true;
  // No hoop or bounce contacts while it is held.
  if (Engine::SphereCollider* c = m_collider.Get()) c->SetEnabled(false);
  if (Engine::Rigidbody* body = m_body.Get()) body->isKinematic = false;
}

void BasketballController::CalculateBallOffset(BasketballShotTiming timing) {
  Engine::Transform* offset = ballEndOffset.Get();
  Engine::Transform* end = ballEnd.Get();
  if (!offset || !end) return;
  const Vector3 aim = end->position();
  offset->SetPosition(aim);
  switch (timing) {
    case BasketballShotTiming::great: offset->SetPosition(aim + InsideUnitSphere() * 0.1f); break;
    case BasketballShotTiming::good: offset->SetPosition(aim + InsideUnitSphere() * 0.2f); break;
    case BasketballShotTiming::bad: {
      const Vector3 wide = InsideUnitSphere() * 0.7f;
      offset->SetPosition(aim + (wide - InsideUnitSphere() * 0.1f));
      break;
    }
    default: break;
  }
}

// Does not test isPrimed itself; the unit's handler does that. The early returns come before any
// change to the ball, so a refused throw leaves it held and primed for another try.
void BasketballController::Fire(BasketballShotTiming timing) {
  Engine::Transform* base = ballStartBase.Get();
  Engine::Transform* turret = ballStartTurret.Get();
  Engine::Transform* offset = ballEndOffset.Get();
  if (!base || !turret || !offset || !ballEnd) {
    Engine::Log::Error("BasketballController '" + name() + "': no launch point or aim point to throw with");
    return;
  }
  CalculateBallOffset(timing);
  const Vector3 v = offset->position() - base->position();
  // Splits the way to the aim point into a horizontal part, which gives distance and heading, and
  // a height. h is positive when the aim point lies below the launch point.
  const Vector3 across = Common::Math3d::ProjectVectorOnPlane(Engine::Math::Up(), v);
  const float d = glm::length(across);
  const float g = glm::length(Engine::Physics::gravity());
  const float h = -v.y;
  const float speed = Common::ProjectileMath::LaunchSpeed(d, h, g, angle * (3.14159265358979f / 180.0f));
  // At 51 degrees and 4 units of distance even a straight line climbs only about 4.9 units, so an
  // aim point higher than that has no solution.
  if (!std::isfinite(speed)) {
    // The aim point lies too high for the elevation: no arc reaches it, so the ball stays held.
    Engine::Log::Warning("BasketballController '" + name() + "': the hoop is out of reach at " +
                         std::to_string(angle) + " degrees; the ball stays in the hand");
    return;
  }
  m_Follow = nullptr;
  isReady = false;
  isPrimed = false;
  if (Engine::SphereCollider* c = m_collider.Get()) c->SetEnabled(true);
  Engine::Rigidbody* body = m_body.Get();
  if (body) body->isKinematic = false;
  // The speed was worked out from the base's position, so the ball must start there and not at the
  // hand.
  transform().SetPosition(base->position());
  transform().SetRotation(Engine::Math::Identity());
  currentSpeed = speed;
  // The turret is a child of the base, so its world up depends on both rotations; set them both
  // before up() is read for the velocity.
  base->SetRotation(Engine::Math::LookRotation(across) * Engine::Math::Euler(-90.0f, -90.0f, 0.0f));
  turret->SetLocalRotation(Engine::Math::Euler(90.0f, 90.0f, 0.0f) * Engine::Math::AngleAxis(angle, Engine::Math::Forward()));
  if (body) body->velocity = turret->up() * currentSpeed;
  tempFullDelay = fullDelay;
}

void BasketballController::Update() {
  if (Engine::Transform* hand = m_Follow.Get()) {
    transform().SetPosition(hand->position());
    transform().SetRotation(hand->rotation());
    // Held, it gathers no fall of its own between two frames.
    if (Engine::Rigidbody* body = m_body.Get()) body->velocity = Vector3(0.0f);
  }
  // fullBallCtrRunning remembers that a countdown took place, so Init runs once, on the frame
  // after the timer reaches zero. With 0.05 seconds left and frames of 0.02, three frames count
  // down and the fourth resets. fullDelay must be above 0 for a throw to start this.
  if (tempFullDelay > 0.0f) {
    fullBallCtrRunning = true;
    tempFullDelay -= Engine::Time::deltaTime();
  } else if (fullBallCtrRunning) {
    fullBallCtrRunning = false;
    Init();
  }
}

void BasketballController::OnTriggerEnter(Engine::Collider& other) {
  if (&other == ballHoopStart.Get()) {
    // Lower gate first means a throw from underneath. The ball then stays invalid until Init, even
    // if it drops back through both gates.
    if (hoopEndTriggered && !hoopStartTriggered) shotInvalid = true;  // came up from below
    hoopStartTriggered = true;
  } else if (&other == ballHoopEnd.Get()) {
    hoopEndTriggered = true;
    if (!shotInvalid && hoopStartTriggered) {
      shotInvalid = true;  // one point per throw
      Score();
    }
  }
}

void BasketballController::Score() {
  if (ArcadeBasketballHandler* keeper = arcadeBasketballHandler.Get()) keeper->score += 1;
  if (Engine::AudioSource* audio = m_audio.Get()) {
    // Bounces leave a random pitch on this same source, so it is put back to normal first.
    audio->pitch = 1.0f;
    audio->PlayOneShot(scoreClip, kScoreVolume);
  }
  if (Engine::ParticleSystem* effect = scoreParticle.Get()) effect->Play();
}

void BasketballController::OnCollisionEnter(const Engine::Collision& collision) {
  Engine::AudioSource* audio = m_audio.Get();
  if (!audio) return;
  audio->pitch = Common::Tools::Random(0.9f, 1.1f);
  // The volume grows with the impact: a contact at 5 units per second gives 1.0.
  audio->PlayOneShot(bounceClip, BounceVolume(glm::length(collision.relativeVelocity)));
}

// Resets the balls whatever they are doing, including held and flying ones.
void UnitBasketballHandler::InitBalls() {
  for (auto& ball : basketballs)
    if (BasketballController* b = ball.Get()) b->Init();
}

// List order decides which ready ball is taken. Pickup clears isReady, so a second call moves on
// to another ball.
bool UnitBasketballHandler::PickupBall() {
  for (auto& ball : basketballs)
    if (BasketballController* b = ball.Get(); b && b->isReady) {
      b->Pickup(unitHand.Get());
      return true;
    }
  return false;
}

void UnitBasketballHandler::Fire(BasketballShotTiming timing) {
  // Several held balls share one timing, but each draws its own aiming error.
  for (auto& ball : basketballs)
    if (BasketballController* b = ball.Get(); b && b->isPrimed) b->Fire(timing);
}

}  // namespace Orv::Basketball
