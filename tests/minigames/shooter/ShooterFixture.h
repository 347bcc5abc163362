/*
 * Builds a complete shooter in code for the tests to drive. The constructor registers types,
 * templates and level scenes, then creates the area, the pooler, the ship and the controller, and
 * keeps pointers to the parts tests look at. No frame runs until SetUp, so every part is wired
 * before the first update. A test then usually calls Play(), which goes through the title menu and
 * the entry flight, places pieces with Enemy() and Shot(), and advances time with Frames(),
 * Seconds() or Until().
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/display/ParticleSystem.h"
#include "engine/display/SpriteRenderer.h"
#include "engine/physics/Physics2D.h"
#include "engine/script/StateGraph.h"
#include "engine/ui/Graphic.h"
#include "framework/core/GameVariables.h"
#include "framework/core/Tags.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"
#include "framework/widgets/EnergyBar.h"
#include "minigames/shooter/QorAutoScroller.h"
#include "minigames/shooter/QorBullet.h"
#include "minigames/shooter/QorController.h"
#include "minigames/shooter/QorEnemyAI.h"
#include "minigames/shooter/QorGameArea.h"
#include "minigames/shooter/QorGunBase.h"
#include "minigames/shooter/QorMainMenu.h"
#include "minigames/shooter/QorObjectPooler.h"
#include "minigames/shooter/QorOption.h"
#include "minigames/shooter/QorPlayerAuto.h"
#include "minigames/shooter/QorPlayerController.h"
#include "minigames/shooter/QorPowerup.h"
#include "minigames/shooter/QorShooterTypes.h"
#include "minigames/shooter/QorUnit.h"
#include "tests/support/framework/GameInputFixture.h"

namespace Orv::Testing {

// A small shooter in code: the controller with its HUD, the title menu, the game area with its
// four walls, the pooler and its templates, the ship with its guns, muzzle and two options, and
// level scenes "QorLevel1".."QorLevel3" that hold one marker object each (plus what a test adds
// to `levelContent`). The world runs at 1/64 s a frame with the game's input actions.
struct ShooterRig : GameInputWorld {
  using A = Common::OrvInputAction;
  static constexpr float kFrame = Engine::Runner::kFrame;

  // The pointers are filled by the constructor and refer to objects in the world, which the rig
  // does not delete through them.
  Qor::QorController* controller = nullptr;
  Qor::QorGameArea* area = nullptr;
  Qor::QorObjectPooler* pooler = nullptr;
  Qor::QorMainMenu* titleMenu = nullptr;
  Qor::QorPlayerController* ship = nullptr;
  Qor::QorUnit* shipUnit = nullptr;
  Qor::QorPlayerAuto* flight = nullptr;
  Qor::QorTwinGuns* twin = nullptr;
  Qor::QorSplitGuns* split = nullptr;
  Qor::QorHomingGuns* homing = nullptr;
  Qor::QorOption* nearOption = nullptr;
  Qor::QorOption* farOption = nullptr;
  Engine::GameObject* pauseMenu = nullptr;
  Engine::GameObject* gameOverLogo = nullptr;
  Engine::GameObject* loadingLogo = nullptr;
  Engine::Label* scoreText = nullptr;
  Engine::Label* bombText = nullptr;
  Common::EnergyBar* bar = nullptr;
  // In the same order as the controller's own slots, so an index means the same slot in both.
  std::vector<Engine::Image*> slots;
  // What the level scenes build besides their marker, by level.
  std::function<void(int level)> levelContent;

  // The order matters: templates are registered before anything names them, and BuildController
  // hands the ship to the controller, so BuildShip must have run.
  ShooterRig() {
    using namespace Engine;
    Qor::RegisterShooterTypes();
    input.DefineAction({A::ABILITY_MENU, "Ability Menu", 0.0f});
    RegisterTemplates();
    // The number is captured by value and the rig by pointer. levelContent is looked up when the
    // scene is loaded, so a test may set it any time before it starts the game.
    for (int n = 1; n <= 3; ++n)
      world.RegisterScene("QorLevel" + std::to_string(n), [this, n](Scene&) {
        GameObject::Create("Level " + std::to_string(n));
        if (levelContent) levelContent(n);
      });

    auto& toolbox = GameObject::Create("Toolbox");
    toolbox.AddComponent<Common::GameVariables>();
    toolbox.AddComponent<Common::GameToolbox>();

    BuildArea();
    auto& poolerObject = GameObject::Create("Pooler");
    pooler = &poolerObject.AddComponent<Qor::QorObjectPooler>();
    // The pooler refers to its templates by name. All hits and explosions share one, so tests
    // count them together as "Effect"; the bomb has its own.
    pooler->smallBullet = "TestEnemyShot";
    pooler->smallBulletHit = "TestEffect";
    pooler->smallExplosion = pooler->mediumExplosion = pooler->bigExplosion = "TestEffect";
    pooler->bombExplosion = "TestBomb";
    pooler->powerup = "TestPickup";
    BuildShip();
    BuildController();
  }

  // ---- Driving ----
  void Frames(int n) { Engine::Runner::RunFrames(world, n); }
  // Rounds to the nearest frame: 0.2 s is 12.8 frames and runs 13, while 0.5 s is exactly 32.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Returns whether the condition came true within maxFrames. The default of 2000 frames is about
  // 31 seconds of game time, so a condition that is never met fails the test instead of hanging
  // it.
  bool Until(const std::function<bool()>& done, int maxFrames = 2000) {
    return Engine::Runner::RunUntil(world, done, maxFrames);
  }
  // Submit on the title menu, then frames until level `level` stands loaded and the ship is in.
  void StartGame(int level = 1) {
    // The level must be chosen before the button press, since the menu reads it when the game
    // starts.
    titleMenu->startLevel = level;
    script.Press(A::UISUBMIT);
    // A failed ASSERT leaves only this helper, not the test that called it, so the lines after the
    // call still run.
    ASSERT_TRUE(Until([&] { return controller->mCurrentSceneName == "QorLevel" + std::to_string(level); }, 16));
  }
  // A started game with the entry flight over: the ship at (-1, 0) under the player's control.
  void Play(int level = 1) {
    StartGame(level);
    // Two seconds cover the entry flight, and one more frame lets control pass to the player. The
    // ship's controller is switched off until then, which is what the check relies on.
    Seconds(2.0f);
    Frames(1);
    ASSERT_TRUE(ship->enabled());
  }
  // The button stays down over all following frames until the call is made with false.
  void HoldFire(bool on) { on ? script.Hold(A::INTERACT) : script.Release(A::INTERACT); }
  bool SceneLoaded(const std::string& name) const { return world.GetSceneByName(name) != nullptr; }

  // ---- Pieces ----
  // An enemy of 1 hit point, tagged "Enemy", at `at`, with a trigger body of radius 0.2.
  Qor::QorEnemyAI& Enemy(Engine::Vector2 at, float hp = 1.0f, const char* name = "Enemy") {
    using namespace Engine;
    auto& go = GameObject::Create(name);
    go.SetTag(Common::Tags::enemy);
    go.transform().SetPosition({at.x, at.y, 0.0f});
    auto& unit = go.AddComponent<Qor::QorUnit>();
    // Both are set, so the enemy starts at full health and cannot be healed above the value asked
    // for.
    unit.maxhp = unit.hp = hp;
    auto& body = go.AddComponent<Rigidbody2D>();
    body.freezeRotation = true;
    auto& shape = go.AddComponent<CircleCollider2D>();
    shape.radius = 0.2f;
    // A trigger reports touches without pushing, so enemies overlap the ship, shots and each other
    // and keep their course.
    shape.isTrigger = true;
    return go.AddComponent<Qor::QorEnemyAI>();
  }
  // A bullet of `owner` flying at `velocity` from `at`, damage 1.
  Qor::QorStraightBullet& Shot(Engine::GameObject& owner, Engine::Vector2 at, float angle, float speed = 4.0f) {
    // The angle is in degrees, 0 to the right and 180 to the left, and the speed in units a
    // second: the default of 4 moves the shot 0.0625 units a frame. The fields are set before the
    // next frame runs, so the bullet flies with them from the start.
    auto* go = world.Instantiate("TestShot", Engine::Vector3{at.x, at.y, 0.0f});
    auto& bullet = *go->GetComponent<Qor::QorStraightBullet>();
    // The owner's tag decides whom the shot can hurt, so a test picks the side by passing the ship
    // or an enemy.
    bullet.owner = &owner;
    bullet.angle = angle;
    bullet.speed = speed;
    return bullet;
  }
  std::vector<Qor::QorStraightBullet*> LiveShots() const {
    std::vector<Qor::QorStraightBullet*> out;
    for (auto* b : world.FindObjectsOfType<Qor::QorStraightBullet>()) out.push_back(b);
    return out;
  }
  // Pooled objects that are switched off and objects about to be destroyed are still in the
  // world's list, so both are left out of the count.
  int LiveCount(const char* name) const {
    int n = 0;
    for (const auto& go : world.Objects())
      if (go->name() == name && go->activeInHierarchy() && !go->IsDestroying()) ++n;
    return n;
  }

 private:
  // Static, so that the template functions, which capture nothing, can call it.
  static Engine::Rigidbody2D& TriggerBody(Engine::GameObject& go, float radius) {
    auto& body = go.AddComponent<Engine::Rigidbody2D>();
    auto& shape = go.AddComponent<Engine::CircleCollider2D>();
    shape.radius = radius;
    shape.isTrigger = true;
    return body;
  }

  // Each function runs once for every object made from its template and adds the parts afresh, so
  // two copies share no component.
  void RegisterTemplates() {
    using namespace Engine;
    world.RegisterPrefab("TestShot", [](GameObject& go) {
      go.SetName("Shot");
      TriggerBody(go, 0.05f);
      go.AddComponent<Qor::QorStraightBullet>();
    });
    // Built like "TestShot" but under its own name, so that shots from the enemies' pool can be
    // told from those of the ship's guns.
    world.RegisterPrefab("TestEnemyShot", [](GameObject& go) {
      go.SetName("EnemyShot");
      TriggerBody(go, 0.05f);
      go.AddComponent<Qor::QorStraightBullet>();
    });
    world.RegisterPrefab("TestHoming", [](GameObject& go) {
      go.SetName("Homing");
      TriggerBody(go, 0.05f);
      go.AddComponent<Qor::QorHomingBullet>().speed = 3.0f;
    });
    world.RegisterPrefab("TestEffect", [](GameObject& go) { go.SetName("Effect"); });
    world.RegisterPrefab("TestBomb", [](GameObject& go) {
      go.SetName("Bomb");
      go.AddComponent<ParticleSystem>().playOnAwake = false;
    });
    world.RegisterPrefab("TestPickup", [](GameObject& go) {
      go.SetName("Pickup");
      go.SetTag(Common::Tags::treasure);
      auto& body = go.AddComponent<Rigidbody2D>();
      body.freezeRotation = true;
      // Two circles with different jobs: the solid one of 0.15 bounces off the walls, so the
      // pick-up's centre turns 0.15 before them, and the slightly larger trigger notices the ship
      // and shots.
      go.AddComponent<CircleCollider2D>().radius = 0.15f;
      auto& trigger = go.AddComponent<CircleCollider2D>();
      trigger.radius = 0.2f;
      trigger.isTrigger = true;
      go.AddComponent<SpriteRenderer>();
      auto& pickup = go.AddComponent<Qor::QorPowerup>();
      pickup.twin = "twin.png", pickup.split = "split.png", pickup.homing = "homing.png";
      pickup.option = "option.png", pickup.life = "life.png", pickup.bomb = "bomb.png";
    });
  }

  void BuildArea() {
    using namespace Engine;
    auto& go = GameObject::Create("GameArea");
    auto& box = go.AddComponent<BoxCollider2D>();
    // Centred on the origin, the area spans x from -3.2 to 3.2 and y from -1.8 to 1.8. Tests rely
    // on these edges when they place things inside or outside.
    box.size = {6.4f, 3.6f};
    box.isTrigger = true;
    area = &go.AddComponent<Qor::QorGameArea>();
    struct Side {
      const char* name;
      Vector2 at, size;
    };
    // Each wall is 0.5 thick and its centre lies 0.25 beyond the edge, so the inner faces meet the
    // area exactly: 3.45 - 0.25 = 3.2 and 2.05 - 0.25 = 1.8. The walls are longer than the sides,
    // so they overlap at the corners and leave no gap.
    for (Side s : {Side{"Left", {-3.45f, 0}, {0.5f, 5}}, Side{"Right", {3.45f, 0}, {0.5f, 5}},
                   Side{"Top", {0, 2.05f}, {8, 0.5f}}, Side{"Bottom", {0, -2.05f}, {8, 0.5f}}}) {
      auto& wall = GameObject::Create(s.name);
      wall.transform().SetPosition({s.at.x, s.at.y, 0});
      wall.AddComponent<BoxCollider2D>().size = s.size;
    }
  }

  // Works for any gun type with bulletTemplate and speed fields, and gives the ship and its
  // options the same bullet speed.
  template <class Gun>
  static Gun& AddGun(Engine::GameObject& go, const char* bullet) {
    auto& gun = go.AddComponent<Gun>();
    gun.bulletTemplate = bullet;
    gun.speed = 4.0f;
    return gun;
  }

  // An option is a child of the ship, so it moves along with it, and it has a unit and all three
  // guns of its own. The ally tag puts its bullets on the player's side.
  Qor::QorOption& BuildOption(Engine::GameObject& shipObject, int id) {
    using namespace Engine;
    auto& go = GameObject::Create(id == 0 ? "Option0" : "Option1", &shipObject.transform());
    go.SetTag(Common::Tags::ally);
    go.AddComponent<Qor::QorUnit>();
    AddGun<Qor::QorTwinGuns>(go, "TestShot");
    AddGun<Qor::QorSplitGuns>(go, "TestShot");
    AddGun<Qor::QorHomingGuns>(go, "TestHoming");
    auto& option = go.AddComponent<Qor::QorOption>();
    option.optionId = id;
    return option;
  }

  void BuildShip() {
    using namespace Engine;
    auto& go = GameObject::Create("Ship");
    go.SetTag(Common::Tags::player);
    auto& body = go.AddComponent<Rigidbody2D>();
    body.freezeRotation = true;
    // Solid, unlike the enemies' circle, so the walls can stop the ship.
    go.AddComponent<CircleCollider2D>().radius = 0.15f;
    auto& muzzle = GameObject::Create("Muzzle", &go.transform());
    // The muzzle is a child placed 0.2 in front of the ship's centre, so it follows the ship.
    muzzle.transform().SetLocalPosition({0.2f, 0.0f, 0.0f});
    shipUnit = &go.AddComponent<Qor::QorUnit>();
    shipUnit->speed = 2.0f;
    // The start of a game puts hp to 3 but keeps maxhp, so a played ship has room for two lives.
    shipUnit->maxhp = shipUnit->hp = 5.0f;
    shipUnit->gunTransform = &muzzle.transform();
    twin = &AddGun<Qor::QorTwinGuns>(go, "TestShot");
    split = &AddGun<Qor::QorSplitGuns>(go, "TestShot");
    homing = &AddGun<Qor::QorHomingGuns>(go, "TestHoming");
    ship = &go.AddComponent<Qor::QorPlayerController>();
    flight = &go.AddComponent<Qor::QorPlayerAuto>();
    nearOption = &BuildOption(go, 0);
    farOption = &BuildOption(go, 1);
    // The ship needs both options as objects, so they are built before it is given them.
    ship->option0 = &nearOption->gameObject();
    ship->option1 = &farOption->gameObject();
  }

  // The controller gets the menu, the logos, the texts and the gauge through its fields, and the
  // same objects are kept in the rig so that tests can read what it shows.
  void BuildController() {
    using namespace Engine;
    auto& go = GameObject::Create("Controller");
    controller = &go.AddComponent<Qor::QorController>();
    controller->player = ship;
    auto& menu = GameObject::Create("TitleMenu");
    titleMenu = &menu.AddComponent<Qor::QorMainMenu>();
    controller->mainMenuUI = &menu;
    pauseMenu = &GameObject::Create("Pause");
    gameOverLogo = &GameObject::Create("GameOver");
    gameOverLogo->SetActive(false);
    loadingLogo = &GameObject::Create("Loading");
    controller->pauseMenu = pauseMenu;
    controller->gameOverLogo = gameOverLogo;
    controller->loadingLogo = loadingLogo;
    scoreText = &Add<Label>("Score");
    bombText = &Add<Label>("Bombs");
    controller->scoreText = scoreText;
    controller->bombText = bombText;
    auto& frame = Element("Gauge");
    frame.GetComponent<RectTransform>()->sizeDelta = {200, 20};
    auto& fill = Element("Fill", &frame);
    // The fill is as wide as its frame, so the gauge starts out full.
    fill.GetComponent<RectTransform>()->sizeDelta = {200, 20};
    bar = &frame.AddComponent<Common::EnergyBar>();
    bar->bar = fill.GetComponent<RectTransform>();
    controller->bar = bar;
    // Four images, one for each slot of the ship's ring of pick-ups.
    for (int i = 0; i < 4; ++i) {
      slots.push_back(&Add<Image>("Slot" + std::to_string(i)));
      controller->slots.emplace_back(slots.back());
    }
    controller->twin = "twin.png", controller->split = "split.png", controller->homing = "homing.png";
    controller->option = "option.png", controller->life = "life.png", controller->bomb = "bomb.png";
  }
};

// A shooter rig in a test: it starts on the title menu after one frame.
class ShooterTest : public testing::Test, public ShooterRig {
 protected:
  // The constructor has already built everything; this frame gives the components their first
  // update before the test body runs.
  void SetUp() override { Frames(1); }
};

}  // namespace Orv::Testing
