/*
 * Builds a basketball throw from primitives and runs its controls as a small two-state machine.
 * BuildBasketballCourt creates the objects and wires them together by reference: score keeper
 * first, then the balls that point to it, then the controls that point to thrower, keeper and
 * meter. From then on ThrowControls::Update drives play, turning submit presses into a pickup and
 * a graded throw, while the ball components get the hoop's gates, the aim and the particle effects
 * they work with.
 */
#include "content/scenes/BasketballScene.h"

#include <algorithm>
#include <string>

#include "content/scenes/Interface.h"
#include "content/scenes/MenuParts.h"
#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/display/ParticleSystem.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Tags.h"
#include "framework/input/OrvInput.h"
#include "framework/widgets/EnergyBar.h"
#include "minigames/basketball/BasketballController.h"

namespace Orv::Content {

using namespace Engine;
using namespace MenuParts;
using Basketball::BasketballShotTiming;

namespace {

constexpr Vector3 kLaunch{0.0f, 2.0f, 0.0f};
// Ring, net, gates, aim and score burst all follow this point. Backboard and wall have positions
// of their own, so moving the hoop means moving them as well.
constexpr Vector3 kHoop{4.2f, 3.05f, 0.0f};
// A sweep from 0 to 1 takes 1 / 1.25 = 0.8 seconds, and up and down again 1.6.
constexpr float kMeterSpeed = 1.25f;  // of the meter's length a second

// A particle effect that plays as a short burst: it stops itself a moment after it starts.
class Burst : public Component {
 public:
  float seconds = 0.6f;
  void Update() override {
    auto* effect = GetComponent<ParticleSystem>();
    // The clock returns to zero while the effect is idle, so the next play gets its full `seconds`
    // again. Without a ParticleSystem on the same object the component does nothing.
    if (!effect || !effect->isPlaying()) {
      m_elapsed = 0.0f;
      return;
    }
    m_elapsed += Time::deltaTime();
    if (m_elapsed >= seconds) effect->Stop();
  }

 private:
  float m_elapsed = 0.0f;
};

ParticleSystem& BurstAt(const std::string& name, Vector3 at) {
  auto& go = GameObject::Create(name);
  go.transform().SetPosition(at);
  auto& effect = go.AddComponent<ParticleSystem>();
  // The effect stays quiet until another component plays it; Burst then ends it.
  effect.playOnAwake = false;
  go.AddComponent<Burst>();
  return effect;
}

GameObject& Shape(const std::string& name, PrimitiveType type, Vector3 at, Vector3 size, Vector4 color,
                  Transform* parent = nullptr) {
  auto& go = GameObject::Create(name, parent);
  go.transform().SetPosition(at);
  // The size is applied as the object's scale, so a collider added later is measured in scaled
  // units.
  go.transform().SetLocalScale(size);
  auto& shape = go.AddComponent<ShapeRenderer>();
  shape.shape = type;
  shape.color = color;
  return go;
}

BoxCollider& Solid(const std::string& name, Vector3 at, Vector3 size, Vector4 color) {
  auto& go = Shape(name, PrimitiveType::Box, at, size, color);
  go.SetLayer(LayerMask::kLevel);
  auto& box = go.AddComponent<BoxCollider>();
  box.bounciness = 0.6f;
  return box;
}

// A gate of the hoop: a thin trigger slab across the ring.
BoxCollider& Gate(const char* name, float y) {
  auto& go = GameObject::Create(name);
  go.transform().SetPosition({kHoop.x, y, kHoop.z});
  auto& box = go.AddComponent<BoxCollider>();
  // This object is not scaled, so the size is in world units: 0.42 across, inside a ring 0.5 wide,
  // and 0.03 thick.
  box.size = {0.42f, 0.03f, 0.42f};
  box.isTrigger = true;
  return box;
}

}  // namespace

// The first match wins, so the thresholds must fall from great to ok. Each field is the floor of
// the grade one above its own name: at the defaults 0.985 is perfect, 0.97 is great, 0.93 is good
// and 0.9 is bad.
BasketballShotTiming ThrowControls::Grade() const {
  if (value >= great) return BasketballShotTiming::perfect;
  if (value >= good) return BasketballShotTiming::great;
  if (value >= ok) return BasketballShotTiming::good;
  return BasketballShotTiming::bad;
}

void ThrowControls::Start() {
  if (auto* k = keeper.Get()) k->Init();
  if (auto* unit = thrower.Get()) unit->InitBalls();
}

void ThrowControls::Update() {
  Basketball::UnitBasketballHandler* unit = thrower.Get();
  if (!unit) return;
  // `active` gates only the button. A ball already in hand keeps its meter swinging while the
  // controls are inactive.
  const bool submit = active && Common::OrvInput::GetButtonDown(Common::OrvInputAction::UISUBMIT);
  if (!holding) {
    // Picking up and throwing sit in separate branches, so one press cannot do both. If PickupBall
    // gives nothing, the state stays as it was.
    if (submit && unit->PickupBall()) {
      holding = true;
      goingUp = true;
      value = 0.0f;
    }
  } else if (submit) {
    unit->Fire(Grade());
    // The hand counts as full while some ball is still primed, so if Fire leaves one primed the
    // meter swings on from where it stood.
    holding = std::ranges::any_of(unit->basketballs, [](const auto& b) { return b && b->isPrimed; });
  } else {
    value += (goingUp ? kMeterSpeed : -kMeterSpeed) * Time::deltaTime();
    // Overshoot is cut off at the end, not reflected: 0.99 plus a step of 0.02 becomes 1.0 and
    // turns downward. A long frame therefore reaches an end at most.
    if (value >= 1.0f) value = 1.0f, goingUp = false;
    if (value <= 0.0f) value = 0.0f, goingUp = true;
  }
  if (auto* bar = meter.Get()) {
    bar->gameObject().SetActive(holding);
    bar->SetValue(value);
  }
}

void BuildBasketballTestScene(Scene&) {
  auto& camera = GameObject::Create("Main Camera");
  camera.SetTag(Common::Tags::mainCamera);
  camera.AddComponent<Camera>();
  // Looks along z from the side, with thrower (x -0.4) and hoop (x 4.2) on either side of the
  // view.
  camera.transform().SetPosition({2.0f, 2.6f, -7.5f});
  camera.transform().LookAt({2.2f, 2.2f, 0.0f});
  GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  CreateEventSystem();
  BuildBasketballCourt(CreateCanvas());
}

ThrowControls& BuildBasketballCourt(GameObject& canvas) {
  // Centred at -0.5 and 1 high, so the playing surface lies at y = 0.
  Solid("Floor", {2.0f, -0.5f, 0.0f}, {16.0f, 1.0f, 8.0f}, {0.45f, 0.3f, 0.2f, 1.0f});
  Solid("Wall", {6.0f, 3.0f, 0.0f}, {0.4f, 7.0f, 8.0f}, {0.2f, 0.22f, 0.35f, 1.0f});
  Solid("Backboard", {4.75f, 3.6f, 0.0f}, {0.08f, 1.1f, 1.6f}, {0.95f, 0.95f, 0.95f, 1.0f});
  // Ring and net get no collider and are only drawn; the two gates are what a ball touches here.
  Shape("Ring", PrimitiveType::Cylinder, kHoop, {0.5f, 0.02f, 0.5f}, {0.95f, 0.35f, 0.1f, 1.0f});
  Shape("Net", PrimitiveType::Cylinder, kHoop - Vector3(0.0f, 0.2f, 0.0f), {0.4f, 0.18f, 0.4f}, {0.9f, 0.9f, 0.9f, 0.5f});
  BoxCollider& upper = Gate("HoopTop", kHoop.y + 0.1f);
  BoxCollider& lower = Gate("HoopBottom", kHoop.y - 0.1f);

  auto& thrower = Shape("Thrower", PrimitiveType::Capsule, {-0.4f, 1.0f, 0.0f}, {0.6f, 1.0f, 0.6f}, {0.3f, 0.55f, 0.85f, 1.0f});
  auto& unit = thrower.AddComponent<Basketball::UnitBasketballHandler>();
  // A root object, not a child of the thrower, so the thrower's scale does not reach it.
  auto& hand = GameObject::Create("Hand");
  hand.transform().SetPosition({0.0f, 1.6f, -0.3f});
  unit.unitHand = &hand.transform();

  auto& base = GameObject::Create("LaunchBase");
  base.transform().SetPosition(kLaunch);
  auto& turret = GameObject::Create("Turret", &base.transform());
  auto& aim = GameObject::Create("Aim");
  aim.transform().SetPosition(kHoop);
  auto& offset = GameObject::Create("AimOffset");

  auto& scoreBox = At("Score", canvas, {0.0f, 1.0f}, {40.0f, -40.0f}, {360.0f, 120.0f});
  Paint(scoreBox, Colors::kPanel);
  auto& keeper = scoreBox.AddComponent<Basketball::ArcadeBasketballHandler>();
  Text(At("Title", scoreBox, {0.0f, 0.5f}, {20.0f, 0.0f}, {180.0f, 80.0f}), "SCORE", 40.0f);
  keeper.textUI = &TextAt("Value", scoreBox, {1.0f, 0.5f}, {-24.0f, 0.0f}, {140.0f, 90.0f}, 72.0f, Label::Alignment::Right);
  keeper.textUI->color = Colors::kStamina;

  auto& rack = Shape("Rack", PrimitiveType::Box, {-1.6f, 0.5f, 0.0f}, {0.5f, 1.0f, 1.2f}, {0.35f, 0.35f, 0.4f, 1.0f});
  rack.AddComponent<BoxCollider>().size = {1.0f, 1.0f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    auto& go = Shape("Ball" + std::to_string(i + 1), PrimitiveType::Sphere,
                     {-1.6f, 1.12f, -0.4f + 0.4f * static_cast<float>(i)}, {0.24f, 0.24f, 0.24f}, {0.95f, 0.5f, 0.1f, 1.0f});
    // Inactive until its components and references are all set, so the ball is never live half
    // wired.
    go.SetActive(false);
    go.AddComponent<SphereCollider>().radius = 0.5f;  // of the unit sphere the scale makes 0.24 wide
    go.GetComponent<SphereCollider>()->bounciness = 0.6f;
    go.AddComponent<Rigidbody>().isKinematic = true;  // on its rack until it is taken
    go.AddComponent<AudioSource>().mixerGroup = "Effects";
    auto& ball = go.AddComponent<Basketball::BasketballController>();
    ball.arcadeBasketballHandler = keeper;
    ball.ballStartBase = &base.transform();
    ball.ballStartTurret = &turret.transform();
    ball.ballEnd = &aim.transform();
    ball.ballEndOffset = &offset.transform();
    ball.ballHoopStart = upper;
    ball.ballHoopEnd = lower;
    ball.spawnParticle = BurstAt("Spawn" + std::to_string(i + 1), go.transform().position());
    go.SetActive(true);
    unit.basketballs.emplace_back(&ball);
  }
  ParticleSystem& particles = BurstAt("ScoreBurst", kHoop);
  // All balls share this one effect, unlike the spawn bursts, which each ball has for itself.
  for (auto& ball : unit.basketballs) ball->scoreParticle = particles;

  auto& controls = thrower.AddComponent<ThrowControls>();
  controls.thrower = unit;
  controls.keeper = keeper;
  controls.meter = Gauge("ShotMeter", canvas, {0.5f, 0.0f}, {0.0f, 120.0f}, {600.0f, 36.0f}, Colors::kStamina);
  // Hidden from the start; Update shows it while a ball is held.
  controls.meter->gameObject().SetActive(false);
  return controls;
}

}  // namespace Orv::Content
