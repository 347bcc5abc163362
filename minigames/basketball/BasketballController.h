#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Orv::Engine {
class Label;
class ParticleSystem;
}  // namespace Orv::Engine

namespace Orv::Basketball {

// How well a throw was timed; the worse, the farther from the hoop's middle it is aimed.
enum class BasketballShotTiming : int32_t { perfect = 0, great = 1, good = 2, bad = 3 };

// The room's score label: one point per ball through the hoop from above.
class ArcadeBasketballHandler : public Engine::Component {
 public:
  int32_t score = 0;
  Engine::Handle<Engine::Label> textUI;

  void Init() { score = 0; }
  void Update() override;
};

// The bounce sound's volume for a contact at `relativeSpeed`.
inline float BounceVolume(float relativeSpeed) { return relativeSpeed * 0.2f; }

// One ball of the throw: on its rack, held by a hand, or flying along a ballistic arc to the
// hoop; it scores once per throw when it passes the hoop's upper gate and then its lower one,
// and goes back to its rack `fullDelay` seconds after the throw.
class BasketballController : public Engine::Component {
 public:
  static constexpr float kScoreVolume = 0.8f;

  Engine::Handle<ArcadeBasketballHandler> arcadeBasketballHandler;
  Engine::Handle<Engine::Transform> ballStartBase;    // launch point, turned to the hoop at each throw
  Engine::Handle<Engine::Transform> ballStartTurret;  // its child: its up is the launch direction
  Engine::Handle<Engine::Transform> ballEnd;          // the aim point in the hoop
  Engine::Handle<Engine::Transform> ballEndOffset;    // the aim point after the timing's error
  Engine::Handle<Engine::Collider> ballHoopStart, ballHoopEnd;  // the hoop's upper and lower gates
  Engine::Handle<Engine::ParticleSystem> scoreParticle, spawnParticle;
  const Engine::AudioClip* bounceClip = nullptr;
  const Engine::AudioClip* scoreClip = nullptr;
  float angle = 51.0f;    // launch elevation, degrees
  float fullDelay = 3.0f; // seconds from a throw to the ball's return
  bool isReady = false;   // on the rack
  bool isPrimed = false;  // in a hand, thrown by the next Fire
  float currentSpeed = 0.0f;
  float tempFullDelay = 0.0f;
  bool fullBallCtrRunning = false;
  bool hoopStartTriggered = false, hoopEndTriggered = false, shotInvalid = false;
  Engine::Vector3 startPos{0.0f};
  Engine::Handle<Engine::Transform> m_Follow;

  void Init();
  void Pickup(Engine::Transform* follow);
  // Throws a held ball; a hoop the elevation cannot reach keeps the ball in the hand.
  void Fire(BasketballShotTiming timing);
  void CalculateBallOffset(BasketballShotTiming timing);
  void Score();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  Engine::Handle<Engine::Rigidbody> m_body;
  Engine::Handle<Engine::SphereCollider> m_collider;
  Engine::Handle<Engine::AudioSource> m_audio;
};

// The throwing unit's hand and the balls it may take.
class UnitBasketballHandler : public Engine::Component {
 public:
  Engine::Handle<Engine::Transform> unitHand;
  std::vector<Engine::Handle<BasketballController>> basketballs;

  UnitBasketballHandler() { DoesNotStep(); }
  void InitBalls();
  // Takes the first ball on its rack; false when none is there.
  bool PickupBall();
  // Throws every held ball.
  void Fire(BasketballShotTiming timing);
};

}  // namespace Orv::Basketball
