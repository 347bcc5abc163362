// The arcade throw on the engine's rigid bodies: frames of 1/64 s, physics steps of 0.02 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/display/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/basketball/BasketballController.h"
#include "tests/support/framework/ScriptedRandom.h"

namespace Orv::Testing {
namespace {

using namespace Engine;
using Basketball::BasketballController;
using Basketball::BasketballShotTiming;

// Records the volume and pitch of every one-shot.
class RecordingAudio final : public AudioBackend {
 public:
  struct Shot {
    std::string clip;
    float volume, pitch;
  };
  // Not owned: the vector belongs to the fixture and has to be alive whenever PlayOneShot runs,
  // the one method here that touches it.
  std::vector<Shot>* shots;
  explicit RecordingAudio(std::vector<Shot>* out) : shots(out) {}
  void Play(const AudioSource&, const AudioClip&) override {}
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override {
    // The volume comes with the call, but the pitch is read from the source at that moment, so a
    // later change to the source leaves the record as it was.
    shots->push_back({clip.name, volume, source.pitch});
  }
  void Stop(const AudioSource&) override {}
};

// A rack, a launch point 2 m up and a hoop whose aim point lies 4 m away at 1 m; the hoop's
// gates are thin trigger slabs 0.1 m above and below the aim point.
class Throw : public ::testing::Test {
 protected:
  World world;
  std::vector<RecordingAudio::Shot> shots;
  AudioClip bounce{"Bounce", 0.2f}, swish{"Swish", 0.5f};
  BasketballController* ball = nullptr;
  Basketball::UnitBasketballHandler* unit = nullptr;
  Basketball::ArcadeBasketballHandler* keeper = nullptr;
  Transform* base = nullptr;
  Transform* end = nullptr;
  BoxCollider* upper = nullptr;
  BoxCollider* lower = nullptr;
  // The ball is placed here before it wakes, and the rack test expects it back at exactly this
  // position.
  static constexpr Vector3 kRack{-1.0f, 1.0f, 0.0f};

  Throw() {
    world.fixedDeltaTime = 0.02f;
    world.System<AudioSystem>().SetBackend(std::make_unique<RecordingAudio>(&shots));
    keeper = &GameObject::Create("Score").AddComponent<Basketball::ArcadeBasketballHandler>();
    base = &GameObject::Create("LaunchBase").transform();
    base->SetPosition({0.0f, 2.0f, 0.0f});
    auto& turret = GameObject::Create("Turret", base);
    end = &GameObject::Create("Aim").transform();
    end->SetPosition({4.0f, 1.0f, 0.0f});
    auto& offset = GameObject::Create("AimOffset");
    upper = &Gate("HoopTop", 1.1f);
    lower = &Gate("HoopBottom", 0.9f);

    auto& go = GameObject::Create("Ball");
    // Inactive while its components are added and linked, so that the controller wakes at the
    // SetActive(true) below with every reference in place.
    go.SetActive(false);
    go.transform().SetPosition(kRack);
    go.AddComponent<SphereCollider>().radius = 0.12f;
    go.AddComponent<Rigidbody>();
    go.AddComponent<AudioSource>();
    spawn = &GameObject::Create("Spawn", &go.transform()).AddComponent<ParticleSystem>();
    // With playOnAwake off on both effects, isPlaying can only become true because the code under
    // test started them.
    spawn->playOnAwake = false;
    scored = &GameObject::Create("Burst").AddComponent<ParticleSystem>();
    scored->playOnAwake = false;
    ball = &go.AddComponent<BasketballController>();
    ball->arcadeBasketballHandler = keeper;
    ball->ballStartBase = base;
    ball->ballStartTurret = &turret.transform();
    ball->ballEnd = end;
    ball->ballEndOffset = &offset.transform();
    ball->ballHoopStart = upper;
    ball->ballHoopEnd = lower;
    ball->spawnParticle = spawn;
    ball->scoreParticle = scored;
    ball->bounceClip = &bounce;
    ball->scoreClip = &swish;
    go.SetActive(true);

    auto& thrower = GameObject::Create("Thrower");
    unit = &thrower.AddComponent<Basketball::UnitBasketballHandler>();
    unit->unitHand = &GameObject::Create("Hand", &thrower.transform()).transform();
    unit->unitHand->SetPosition({0.0f, 1.5f, -0.5f});
    unit->basketballs = {ball};
    unit->InitBalls();
  }

  // The slab is 0.02 m thick, so the gates span 1.09 to 1.11 m and 0.89 to 0.91 m. As triggers
  // they report the ball without deflecting it.
  BoxCollider& Gate(const char* name, float y) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition({4.0f, y, 0.0f});
    auto& box = go.AddComponent<BoxCollider>();
    box.size = {0.45f, 0.02f, 0.45f};
    box.isTrigger = true;
    return box;
  }
  // Counts frames, not physics steps: 64 frames make one second, and at 0.02 s a step some frames
  // run no physics step at all.
  void Steps(int frames) { Runner::RunFrames(world, frames); }
  Vector3 BallAt() const { return ball->transform().position(); }
  Vector3 Velocity() const { return ball->GetComponent<Rigidbody>()->velocity; }

  ParticleSystem* spawn = nullptr;
  ParticleSystem* scored = nullptr;
};

// The expected speeds follow v² = g·d² / (2·cos²a·(d·tan a − h)), with d the level distance and h
// the rise from the launch base. For the first case d = 4, h = −1 and a = 51°: 156.96 / 4.705 =
// 33.36, so v = 5.776. The last case has the same d (2.4 and 3.2 make 4) and h in another
// direction, hence the same speed.
TEST_F(Throw, TheLaunchSpeedCarriesTheBallAtItsElevationToTheAimPoint) {
  struct Case {
    Vector3 aim;
    float angle, speed;
  };
  unit->PickupBall();
  for (const Case& c : {Case{{4, 1, 0}, 51.0f, 5.77603f}, Case{{4, 2, 0}, 51.0f, 6.33377f},
                        Case{{0, 2, 10}, 45.0f, 9.90454f}, Case{{-2.4f, 1, 3.2f}, 51.0f, 5.77603f}}) {
    end->SetPosition(c.aim);
    ball->angle = c.angle;
    // Primes the ball directly, since the unit's PickupBall refuses a ball that is already taken.
    ball->Pickup(unit->unitHand.Get());
    ball->Fire(BasketballShotTiming::perfect);
    EXPECT_NEAR(ball->currentSpeed, c.speed, 1e-4f) << c.aim.x << " " << c.aim.z;
    // Along cos a of the way to the aim point and sin a up.
    Vector3 across = c.aim - base->position();
    // The height is dropped before normalizing; otherwise the slope to the aim point would tilt
    // the direction away from the set elevation.
    across.y = 0.0f;
    const float a = c.angle * Math::Deg2Rad;
    const Vector3 direction = glm::normalize(across) * std::cos(a) + Vector3(0, 1, 0) * std::sin(a);
    EXPECT_NEAR(glm::length(Velocity() - direction * c.speed), 0.0f, 1e-4f);
    // No frame has run since Fire, so this is the launch position itself: the throw starts at the
    // base, not at the hand.
    EXPECT_EQ(BallAt(), base->position());
  }
}

TEST_F(Throw, APerfectThrowPassesTheAimPointAndScoresOnce) {
  unit->PickupBall();
  Steps(2);
  EXPECT_EQ(BallAt(), unit->unitHand->position()) << "held, it follows the hand";
  unit->Fire(BasketballShotTiming::perfect);
  EXPECT_FALSE(ball->isPrimed);
  float nearest = 1e9f;
  // The flight takes about 1.1 s (4 m at 3.63 m/s across), so two seconds leave room and still end
  // the loop if no point comes.
  for (int i = 0; i < 64 * 2 && keeper->score == 0; ++i) {
    Steps(1);
    nearest = std::min(nearest, glm::length(BallAt() - end->position()));
  }
  EXPECT_EQ(keeper->score, 1);
  // Positions are sampled once a frame. Near the hoop the ball moves at about 7.3 m/s, or 0.145 m
  // a physics step, so even an ideal arc can miss the exact point by some 0.07 m.
  EXPECT_LT(nearest, 0.1f);
  EXPECT_TRUE(scored->isPlaying());
  ASSERT_FALSE(shots.empty());
  EXPECT_EQ(shots.back().clip, "Swish");
  EXPECT_EQ(shots.back().volume, 0.8f);
  EXPECT_EQ(shots.back().pitch, 1.0f);
  // Back up through both gates and down again: the throw has had its point.
  auto* body = ball->GetComponent<Rigidbody>();
  ball->transform().SetPosition({4.0f, 0.6f, 0.0f});
  body->velocity = {0.0f, 5.8f, 0.0f};
  Steps(30);
  EXPECT_EQ(keeper->score, 1);
}

TEST_F(Throw, ABallFromBelowNeverScoresOnThatThrow) {
  unit->PickupBall();
  unit->Fire(BasketballShotTiming::perfect);
  auto* body = ball->GetComponent<Rigidbody>();
  ball->transform().SetPosition({4.0f, 0.6f, 0.0f});
  body->velocity = {0.0f, 5.0f, 0.0f};  // up through the lower gate, then the upper, then down
  // 60 frames are 0.94 s. The ball peaks near 1.87 m after 0.51 s and is back at about 0.98 m by
  // the end, low enough for its 0.12 m radius to reach the lower gate, so the downward pass is
  // covered too.
  Steps(60);
  EXPECT_TRUE(ball->hoopStartTriggered);
  EXPECT_TRUE(ball->hoopEndTriggered);
  EXPECT_TRUE(ball->shotInvalid);
  EXPECT_EQ(keeper->score, 0);
}

// A ball dropping at 5.8 m/s moves 0.116 m a step: with a gate 0.01 thick and a ball 0.1 wide it
// could fall between two steps' overlaps; it is seen at every phase of the step.
TEST_F(Throw, AFastBallCannotPassAGateUnseen) {
  upper->size.y = 0.01f;
  lower->size.y = 0.01f;
  ball->GetComponent<SphereCollider>()->radius = 0.05f;
  // The phases spread the starting height over one 0.116 m step, so the steps fall at different
  // places relative to the gates.
  for (float phase : {0.0f, 0.03f, 0.06f, 0.09f}) {
    // Puts the ball back in the unit's hands to give; without it the second PickupBall would find
    // the only ball taken.
    unit->InitBalls();
    unit->PickupBall();
    unit->Fire(BasketballShotTiming::perfect);
    auto* body = ball->GetComponent<Rigidbody>();
    // Without gravity the speed stays at 5.8 m/s, which keeps the step length, and so the phases,
    // exact.
    body->useGravity = false;
    ball->transform().SetPosition({4.0f, 1.5f + phase, 0.0f});
    body->velocity = {0.0f, -5.8f, 0.0f};
    // The score has to start from zero for each phase, as one point is expected every time.
    keeper->Init();
    Steps(10);
    EXPECT_EQ(keeper->score, 1) << phase;
  }
}

TEST_F(Throw, BouncesPlayLouderTheHarderTheyHit) {
  auto& floor = GameObject::Create("Floor");
  floor.transform().SetPosition({10.0f, -0.5f, 0.0f});
  floor.AddComponent<BoxCollider>().size = {4.0f, 1.0f, 4.0f};
  // The single scripted draw becomes the pitch of the bounce, checked below as 1.1.
  ScriptedRandom random{1.1};
  unit->PickupBall();
  unit->Fire(BasketballShotTiming::perfect);
  auto* body = ball->GetComponent<Rigidbody>();
  body->useGravity = false;
  // The floor's top is at y = 0, so the ball falls 0.38 m before touching: about four steps at 0.1
  // m each, well within the ten frames. At x = 10 it is clear of the hoop's gates.
  ball->transform().SetPosition({10.0f, 0.5f, 0.0f});
  body->velocity = {0.0f, -5.0f, 0.0f};
  Steps(10);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].clip, "Bounce");
  EXPECT_NEAR(shots[0].volume, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(shots[0].pitch, 1.1f);
}

TEST_F(Throw, EveryThrownBallIsBackOnItsRackThreeSecondsAfterTheThrow) {
  EXPECT_TRUE(ball->isReady);
  EXPECT_TRUE(ball->GetComponent<Rigidbody>()->isKinematic);
  // Stopped first, so that finding it playing later proves the return to the rack started it.
  spawn->Stop();
  ASSERT_TRUE(unit->PickupBall());
  EXPECT_FALSE(unit->PickupBall()) << "the only ball is taken";
  ScriptedRandom random{0.0, 0.0, 1.0, 0.0, 0.0, 1.0};  // a bad throw: two points of the ball
  unit->Fire(BasketballShotTiming::bad);
  // 192 frames of 1/64 s add up to exactly 3 s without rounding; the ball is still out then and
  // returns on the next frame.
  Steps(64 * 3);
  EXPECT_FALSE(ball->isReady);
  EXPECT_FALSE(spawn->isPlaying());
  Steps(1);
  EXPECT_TRUE(ball->isReady);
  EXPECT_EQ(BallAt(), kRack);
  EXPECT_TRUE(spawn->isPlaying());
  EXPECT_TRUE(ball->GetComponent<Rigidbody>()->isKinematic);
  // The gate flags must be cleared on return, or this throw's result would carry into the next
  // one.
  EXPECT_FALSE(ball->hoopStartTriggered || ball->hoopEndTriggered || ball->shotInvalid);
  EXPECT_TRUE(unit->PickupBall());
}

// Each point takes three draws: none for perfect, one point for great and good, two for bad. Draws
// of 0, 0, 1 put the great offset on the x axis at its full 0.1 m, and 1, 0, 1 put the good one
// straight up at 0.2 m.
TEST_F(Throw, TimingErrorsMoveTheAimPointWithinTheirReach) {
  struct Case {
    BasketballShotTiming timing;
    std::vector<double> draws;
    Vector3 offset;
  };
  const double pi = 3.14159265358979;
  for (const Case& c : {Case{BasketballShotTiming::perfect, {}, {0, 0, 0}},
                        Case{BasketballShotTiming::great, {0.0, 0.0, 1.0}, {0.1f, 0, 0}},
                        Case{BasketballShotTiming::good, {1.0, 0.0, 1.0}, {0, 0.2f, 0}},
                        Case{BasketballShotTiming::bad, {0.0, 0.0, 1.0, 0.0, pi, 1.0}, {0.8f, 0, 0}}}) {
    ScriptedRandom random(std::initializer_list<double>{});
    for (double d : c.draws) random.Push(d);
    ball->CalculateBallOffset(c.timing);
    EXPECT_NEAR(glm::length(ball->ballEndOffset->position() - end->position() - c.offset), 0.0f, 1e-5f)
        << static_cast<int>(c.timing);
    // Nothing left over shows that each timing used all of its draws.
    EXPECT_EQ(random.Remaining(), 0u);
  }
}

// An aim point too high for the elevation has no arc: the ball is not thrown and stays in hand.
TEST_F(Throw, AHoopOutOfReachKeepsTheBallInTheHand) {
  // From the base this is 6 m up over 1 m across, a line of about 80.5°. A flatter launch cannot
  // reach it at any speed, and the speed formula would take the root of a negative number.
  end->SetPosition({1.0f, 8.0f, 0.0f});
  unit->PickupBall();
  unit->Fire(BasketballShotTiming::perfect);
  EXPECT_TRUE(ball->isPrimed);
  EXPECT_EQ(Velocity(), Vector3(0.0f));
  Steps(5);
  EXPECT_EQ(BallAt(), unit->unitHand->position());
  // A NaN speed would fail here.
  EXPECT_TRUE(std::isfinite(ball->currentSpeed));
  end->SetPosition({4.0f, 1.0f, 0.0f});
  // No second pickup: the refused throw left the ball primed, so moving the aim point is enough.
  unit->Fire(BasketballShotTiming::perfect);
  EXPECT_FALSE(ball->isPrimed) << "once in reach it goes";
}

}  // namespace
}  // namespace Orv::Testing
