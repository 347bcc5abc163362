#pragma once
#include <string>

#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/behaviours/SpawnPoint.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"
#include "framework/input/OrvInput.h"
#include "framework/services/CameraController.h"
#include "rpg/data/RefTo.h"
#include "rpg/units/UnitMoveStats.h"
#include "tests/support/rpg/FakeSceneRoot.h"
#include "tests/support/rpg/PartyFixture.h"
#include "world/field/EnemyFieldController.h"
#include "world/field/EnemySight.h"
#include "world/field/PlayerFieldController.h"
#include "world/field/PlayerFieldControllerStates.h"
#include "world/field/RoamTactic.h"

namespace Orv::Testing {

// A field to walk in: the running party of the RPG test content, the movement axes on the
// keyboard (W, A, S, D) as a player has them, a main camera looking north and down at 45
// degrees, a floor, and one fixed step per frame of 1/64 s.
class FieldMoveFixture : public PartyFixture {
 public:
  FieldMoveFixture()
      : input(world.System<Engine::InputSystem>()),
        script(input.AddBackend<Engine::ScriptedInput>(input)),
        keyboard(input.Keyboard()) {
    using Engine::KeyCode;
    using A = Common::OrvInputAction;
    world.fixedDeltaTime = Engine::Runner::kFrame;
    Common::Tools::SeedRandom(23);
    input.DefineAction({A::HORIZONTAL, "Horizontal", 0.0f});
    input.DefineAction({A::VERTICAL, "Vertical", 0.0f});
    auto key = [](KeyCode k) { return static_cast<int>(k); };
    input.AddPlayer(0).AddMap({1, Engine::ControllerType::Keyboard, Common::OrvInputCategory::DEFAULT, 0, true,
                               {{A::HORIZONTAL, key(KeyCode::D)},
                                {A::HORIZONTAL, key(KeyCode::A), Engine::AxisRange::Full, true},
                                {A::VERTICAL, key(KeyCode::W)},
                                {A::VERTICAL, key(KeyCode::S), Engine::AxisRange::Full, true}}});

    auto& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.SetTag(Common::Tags::mainCamera);
    camera = &cameraObject.AddComponent<Engine::Camera>();
    cameraObject.transform().SetPosition({0.0f, 10.0f, -10.0f});
    LookCamera({0.0f, -1.0f, 1.0f});

    auto& floor = Engine::GameObject::Create("Floor");
    floor.SetLayer(Engine::LayerMask::kLevel);
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::BoxCollider>().size = {200.0f, 1.0f, 200.0f};
  }

  // The direction the main camera looks along.
  void LookCamera(Engine::Vector3 forward) { camera->transform().SetForward(forward); }

  // A hero of the party standing on the floor at `at`, with a body, run speed 6 and a field
  // controller; followers with `follows` walk after the leader instead of waiting.
  Rpg::PlayerFieldController& FieldHero(const std::string& name, Engine::Vector3 at = {0.0f, 1.0f, 0.0f},
                                        bool follows = false) {
    Engine::GameObject& hero = AddHero(name);
    hero.transform().SetPosition(at);
    Body(hero);
    hero.AddComponent<Rpg::UnitMoveStats>();
    auto& field = hero.AddComponent<Rpg::PlayerFieldController>();
    field.m_stayInWaitArea = !follows;
    return field;
  }

  // A roaming enemy tagged "Enemy" at `at`: a body, a touch volume of radius 1 of its own, and
  // a sight sphere of `sightRadius` on a child (tagged "Enemy" as well), its eye half a unit
  // below the body's centre. It wakes with everything set, as a scene builds it.
  Rpg::EnemyFieldController& FieldEnemy(const std::string& name, Engine::Vector3 at, const Rpg::RoamTactic* tactic,
                                        float sightRadius = 8.0f) {
    auto& enemy = Engine::GameObject::Create(name);
    enemy.SetActive(false);
    enemy.SetTag(Common::Tags::enemy);
    enemy.transform().SetPosition(at);
    enemy.AddComponent<Rpg::UnitState>();
    enemy.AddComponent<Rpg::UnitMoveStats>();
    Body(enemy);
    auto& touch = enemy.AddComponent<Engine::SphereCollider>();
    touch.isTrigger = true;
    touch.radius = 1.0f;
    auto& sightObject = Engine::GameObject::Create(name + "Sight", &enemy.transform());
    sightObject.SetTag(Common::Tags::enemy);
    sightObject.transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    auto& sphere = sightObject.AddComponent<Engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = sightRadius;
    auto& sight = sightObject.AddComponent<Rpg::EnemySight>();
    auto& field = enemy.AddComponent<Rpg::EnemyFieldController>();
    field.roamTactic = Rpg::RefTo(tactic);
    field.enemySight = sight;
    sight.enemyFieldController = field;
    enemy.SetActive(true);
    return field;
  }

  // A "RootLevel" object with a "Default" spawn point at `spawnAt` facing north.
  Engine::GameObject& SpawnPoint(const std::string& name = Common::SpawnPoint::STR_Default,
                                 Engine::Vector3 at = {0.0f, 1.0f, 0.0f}) {
    auto& point = Engine::GameObject::Create("Spawn " + name);
    point.transform().SetPosition(at);
    point.AddComponent<Common::SpawnPoint>().spawnName = name;
    return point;
  }

  // A level whose root only records the battles the party asks for, with a "Default" spawn
  // point at (0, 1, 0) facing north and a wait area at (-20, 1, 0).
  FakeSceneRoot& FakeLevel() {
    auto& rootObject = Engine::GameObject::Create("Root");
    rootObject.SetTag(Common::Tags::rootLevel);
    auto& fake = rootObject.AddComponent<FakeSceneRoot>();
    auto& wait = Engine::GameObject::Create("Wait");
    wait.transform().SetPosition({-20.0f, 1.0f, 0.0f});
    fake.waitAreaAt = wait.transform();
    SpawnPoint();
    return fake;
  }

  // The leader, placed by a recording level and walking from the next frame.
  Rpg::PlayerFieldController& Leader() {
    auto& leader = FieldHero("Dorvan");
    root = &FakeLevel();
    root->ActivateLevel();
    Frames(1);
    return leader;
  }

  // A roaming profile that stands where it is and never notices anyone.
  static Rpg::RoamTactic StandStill() {
    Rpg::RoamTactic t;
    t.behaviour = Rpg::RoamTacticBehavior::idle;
    t.aggroTactic = Rpg::AggroTactic::passive;
    return t;
  }

  // The camera rig on "MainVirtualCam" with its outdoor, zoomed-outdoor, indoor and room cameras.
  Common::CameraController& CameraRig() {
    auto& rigObject = Engine::GameObject::Create("Rig");
    rigObject.SetTag(Common::Tags::mainVirtualCam);
    auto& rig = rigObject.AddComponent<Common::CameraController>();
    auto cam = [&](const char* name) -> Engine::VirtualCamera& {
      return Engine::GameObject::Create(name, &rigObject.transform()).AddComponent<Engine::VirtualCamera>();
    };
    rig.outdoorCam = cam("Outdoor");
    rig.indoorCam = cam("Indoor");
    rig.roomCam = cam("Room");
    rig.zoomerOutdoorCam = Engine::GameObject::Create("Zoom", &rigObject.transform()).AddComponent<Engine::BlendListCamera>();
    return rig;
  }

  static void Body(Engine::GameObject& unit) {
    auto& body = unit.AddComponent<Engine::CharacterController>();
    body.radius = 0.5f;
    body.height = 2.0f;
  }

  void Hold(Engine::KeyCode key) { script.HoldElement(keyboard, static_cast<int>(key)); }
  void Release(Engine::KeyCode key) { script.ReleaseElement(keyboard, static_cast<int>(key)); }
  // A stick's raw value on a movement axis, until moved again.
  void Stick(int axis, float value) { script.SetAxis(axis, value); }

  void Frames(int n) { Engine::Runner::RunFrames(world, n); }
  bool RunUntil(const std::function<bool()>& done, int maxFrames) { return Engine::Runner::RunUntil(world, done, maxFrames); }

  Engine::InputSystem& input;
  Engine::ScriptedInput& script;
  Engine::InputController& keyboard;
  Engine::Camera* camera = nullptr;
  FakeSceneRoot* root = nullptr;
};

}  // namespace Orv::Testing
