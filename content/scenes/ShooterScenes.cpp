/*
 * Builds the shooter's scenes in code from its data assets. RegisterShooterScenes gives the world
 * one builder for the main scene, with the field, the ship and the interface, and one for each of
 * the three levels, with the scroller and its enemies. Both kinds of builder load the settings and
 * register the templates before they place anything. Guns, pooler and spawners hold templates by
 * name, so those names tie the parts together. Template lambdas run after the builder has
 * returned, which is why they share ownership of the settings.
 */
#include "content/scenes/ShooterScenes.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/scenes/Interface.h"
#include "content/scenes/ShooterData.h"
#include "engine/camera/Camera.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/display/ParticleSystem.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/display/SpriteRenderer.h"
#include "engine/physics/Physics2D.h"
#include "engine/script/StateGraph.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/behaviours/AutoDestroy.h"
#include "framework/core/GameVariables.h"
#include "framework/core/Tags.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"
#include "framework/widgets/EnergyBar.h"
#include "minigames/shooter/QorAutoScroller.h"
#include "minigames/shooter/QorBullet.h"
#include "minigames/shooter/QorController.h"
#include "minigames/shooter/QorEndGame.h"
#include "minigames/shooter/QorEnemyAI.h"
#include "minigames/shooter/QorEnemySpawner.h"
#include "minigames/shooter/QorGameArea.h"
#include "minigames/shooter/QorGunBase.h"
#include "minigames/shooter/QorMainMenu.h"
#include "minigames/shooter/QorObjectPooler.h"
#include "minigames/shooter/QorOption.h"
#include "minigames/shooter/QorPlayerAuto.h"
#include "minigames/shooter/QorPlayerController.h"
#include "minigames/shooter/QorPowerup.h"
#include "minigames/shooter/QorUnit.h"
#include "world/level/SceneChangerTrigger.h"

namespace Orv::Content {

namespace {
using namespace Engine;
using Common::Tags;

// The names under which RegisterTemplates stores the templates. The guns and the pooler are given
// the same constants, so a name that is used but not registered would have nothing to make.
constexpr const char* kPlayerShot = "Qor.PlayerShot";
constexpr const char* kHomingShot = "Qor.HomingShot";
constexpr const char* kEnemyShot = "Qor.EnemyShot";
constexpr const char* kShotHit = "Qor.ShotHit";
constexpr const char* kSmallExplosion = "Qor.SmallExplosion";
constexpr const char* kMediumExplosion = "Qor.MediumExplosion";
constexpr const char* kLargeExplosion = "Qor.LargeExplosion";
constexpr const char* kBomb = "Qor.Bomb";
constexpr const char* kPickup = "Qor.Pickup";

// The pause screen's quit: the level goes, the title menu comes back, and the arcade cabinet's
// hook (when the shooter runs from the arcade room) takes the party back there.
class QorQuitControl : public Component {
 public:
  // Works only while the game is paused; at other times the press is ignored. QuitGame and
  // ChangeLevel come before the arcade's hook. That hook is only added when the shooter was
  // started from a running game, so alone the quit ends at the title menu.
  void Update() override {
    if (!Common::OrvInput::GetButtonDown(Common::OrvInputAction::UIALT)) return;
    auto* controller = Qor::QorController::Instance();
    if (!controller || !controller->isPaused) return;
    controller->QuitGame();
    controller->ChangeLevel(0);
    if (auto* arcade = FindObjectOfType<Rpg::SceneArcade>()) arcade->Quit();
  }
};

using SettingsRef = std::shared_ptr<const QorGameSettings>;

// The data's settings, or the built-in ones (reported) when the file is missing, for one build
// and the templates it registers.
SettingsRef LoadSettings() {
  // A copy, so that the templates can hold on to it without depending on how long the asset itself
  // lives.
  if (const auto* settings = AssetDatabase::Main().Get<QorGameSettings>("QorGame"))
    return std::make_shared<QorGameSettings>(*settings);
  Log::Error("content/data/shooter/QorGame.json is missing: the shooter runs on its built-in settings");
  return std::make_shared<QorGameSettings>();
}

// Anything but large or medium becomes small. QorEnemyKind::CheckBound reports other spellings, so
// the fallback only matters for data that failed its check.
Qor::QorExplosionType ExplosionOf(const std::string& name) {
  if (name == "large") return Qor::QorExplosionType::large;
  if (name == "medium") return Qor::QorExplosionType::medium;
  return Qor::QorExplosionType::small;
}

SpriteRenderer& Look(GameObject& go, const QorLook& look) {
  auto& sprite = go.AddComponent<SpriteRenderer>();
  sprite.sprite = look.sprite;
  sprite.size = look.size;
  sprite.color = look.color;
  sprite.sortingOrder = look.order;
  return sprite;
}

// The position is set after parenting and is in world units, not relative to the parent. BuildShip
// and Layer therefore pass full positions for their children.
GameObject& Sprite(const char* name, const QorLook& look, Vector3 at, Transform* parent = nullptr) {
  auto& go = GameObject::Create(name, parent);
  go.transform().SetPosition(at);
  Look(go, look);
  return go;
}

float RadiusOf(const QorLook& look) { return std::max(0.02f, std::min(look.size.x, look.size.y) * 0.5f); }

// Gives the object a body and a circle that reports overlaps without pushing anything. Shots and
// enemies use it, so they pass through the field's walls; the ship and the pick-up get solid
// circles instead.
void TriggerBody(GameObject& go, float radius) {
  go.AddComponent<Rigidbody2D>().freezeRotation = true;
  auto& shape = go.AddComponent<CircleCollider2D>();
  shape.radius = radius;
  shape.isTrigger = true;
}

// Returns the bullet so that the caller can set what differs between shots. The collider's size
// comes from the look, so a larger picture also hits more.
template <class Bullet>
Bullet& ShotTemplate(GameObject& go, const QorLook& look) {
  Look(go, look);
  TriggerBody(go, RadiusOf(look));
  return go.AddComponent<Bullet>();
}

// One look that goes away after the given seconds. With pooled set, the timer is asked to only
// deactivate the object, which leaves it for the pooler to use again.
void EffectTemplate(GameObject& go, const QorLook& look, float seconds, bool pooled) {
  Look(go, look);
  auto& timer = go.AddComponent<Common::AutoDestroy>();
  timer.isTimer = true;
  timer.timer = seconds;
  timer.deactivateOnly = pooled;
}

// Fills a bare object from the data of one kind. The radius serves three purposes: the collider,
// the distance of the muzzle and the spawners' offset.
void BuildEnemy(GameObject& go, const QorEnemyKind& kind) {
  go.SetName(kind.name);
  go.SetTag(Tags::enemy);
  Look(go, kind.look);
  TriggerBody(go, kind.radius);
  auto& muzzle = GameObject::Create("Muzzle", &go.transform());
  // Enemies come from the right and face left, so their muzzle is on the left edge; the ship's is
  // on the right.
  muzzle.transform().SetLocalPosition({-kind.radius, 0.0f, 0.0f});
  auto& unit = go.AddComponent<Qor::QorUnit>();
  unit.maxhp = unit.hp = kind.hp;
  unit.speed = kind.speed;
  unit.score = kind.score;
  unit.explosionType = ExplosionOf(kind.explosion);
  unit.canInvul = kind.canInvul;
  unit.invulTime = kind.invulTime;
  unit.gunTransform = &muzzle.transform();
  // The kind's graph decides the class: with one, a state graph flies the enemy; without one, the
  // class that only moves forward does. Both are reached through the base pointer, so the three
  // flags below are set in one place.
  Qor::QorEnemyAI* ai = nullptr;
  if (kind.graph) {
    go.AddComponent<StateGraph>().SetGraph(kind.graph.Get());
    ai = &go.AddComponent<Qor::QorEnemyAI>();
  } else {
    ai = &go.AddComponent<Qor::QorEnemyAIMoveForward>();
  }
  ai->isScrollStopper = kind.scrollStopper;
  ai->isFinalBoss = kind.finalBoss;
  ai->isPowerupSpawner = kind.powerupCarrier;
  // Turns references into template names and drops those that didn't resolve. Because only names
  // are stored, a kind can list another whose template is registered later.
  auto spawnList = [](const std::vector<AssetRef<QorEnemyKind>>& kinds) {
    std::vector<std::string> names;
    for (const auto& k : kinds)
      if (k) names.push_back(k->TemplateName());
    return names;
  };
  if (!kind.spawns.empty()) {
    auto& spawner = go.AddComponent<Qor::QorEnemySpawner>();
    spawner.posOffset = kind.radius;
    spawner.spawns = spawnList(kind.spawns);
  }
  if (!kind.deathSpawns.empty()) {
    auto& spawner = go.AddComponent<Qor::QorEnemyDeathSpawner>();
    spawner.posOffset = kind.radius;
    spawner.spawns = spawnList(kind.deathSpawns);
  }
}

// The templates of the shots, effects, the pick-up and every enemy kind of the data.
void RegisterTemplates(World& world, const SettingsRef& settings) {
  const SettingsRef s = settings;
  world.RegisterPrefab(kPlayerShot, [s](GameObject& go) { ShotTemplate<Qor::QorStraightBullet>(go, s->playerShot); });
  world.RegisterPrefab(kHomingShot, [s](GameObject& go) {
    ShotTemplate<Qor::QorHomingBullet>(go, s->homingShot).speed = s->homingSpeed;
    // TriggerBody froze the rotation; a homing shot has to be able to turn.
    go.GetComponent<Rigidbody2D>()->freezeRotation = false;
  });
  world.RegisterPrefab(kEnemyShot, [s](GameObject& go) { ShotTemplate<Qor::QorStraightBullet>(go, s->enemyShot); });
  world.RegisterPrefab(kShotHit, [s](GameObject& go) { EffectTemplate(go, s->shotHit, s->effectSeconds, true); });
  world.RegisterPrefab(kSmallExplosion, [s](GameObject& go) { EffectTemplate(go, s->smallExplosion, s->effectSeconds, true); });
  world.RegisterPrefab(kMediumExplosion,
                       [s](GameObject& go) { EffectTemplate(go, s->mediumExplosion, s->effectSeconds, true); });
  // The large explosion runs twice as long, 0.8 seconds with the default 0.4, and is the one
  // effect here that is not pooled, so its object is destroyed at the end.
  world.RegisterPrefab(kLargeExplosion,
                       [s](GameObject& go) { EffectTemplate(go, s->largeExplosion, s->effectSeconds * 2.0f, false); });
  // Doesn't start by itself when the object is made; whatever sets off the bomb has to play it.
  world.RegisterPrefab(kBomb, [](GameObject& go) { go.AddComponent<ParticleSystem>().playOnAwake = false; });
  world.RegisterPrefab(kPickup, [settings](GameObject& go) {
    const QorGameSettings& s = *settings;
    go.SetTag(Tags::treasure);
    Look(go, s.pickup);
    go.AddComponent<Rigidbody2D>().freezeRotation = true;
    float radius = RadiusOf(s.pickup);
    // Two circles: the solid one lets the walls stop the pick-up, and the trigger around it, 1.2
    // times as large, reports what touches it. For a look of 0.5 by 0.5 the radii are 0.25 and
    // 0.3.
    go.AddComponent<CircleCollider2D>().radius = radius;
    auto& trigger = go.AddComponent<CircleCollider2D>();
    trigger.radius = radius * 1.2f;
    trigger.isTrigger = true;
    auto& pickup = go.AddComponent<Qor::QorPowerup>();
    pickup.speed = s.pickupSpeed;
    pickup.twin = s.twinIcon, pickup.split = s.splitIcon, pickup.homing = s.homingIcon;
    pickup.option = s.optionIcon, pickup.life = s.lifeIcon, pickup.bomb = s.bombIcon;
  });
  // The lambda keeps a plain pointer to the kind, not a copy, so the asset database has to keep
  // its kinds for as long as these templates are used.
  for (const QorEnemyKind* kind : AssetDatabase::Main().All<QorEnemyKind>())
    world.RegisterPrefab(kind->TemplateName(), [kind](GameObject& go) { BuildEnemy(go, *kind); });
}

// Sets up one gun. Cooldown and damage are the same for all guns; only the bullet and its speed
// differ, so a new gun type needs just those two.
template <class Gun>
Gun& AddGun(GameObject& go, const QorGameSettings& s, const char* bullet, float speed) {
  auto& gun = go.AddComponent<Gun>();
  gun.bulletTemplate = bullet;
  gun.speed = speed;
  gun.cooldown = s.gunCooldown;
  gun.damage = s.gunDamage;
  return gun;
}

// The ship and both options carry all three guns from the start. Nothing here chooses which one
// fires.
void AddGuns(GameObject& go, const QorGameSettings& s) {
  AddGun<Qor::QorTwinGuns>(go, s, kPlayerShot, s.twinSpeed);
  AddGun<Qor::QorSplitGuns>(go, s, kPlayerShot, s.splitSpeed);
  AddGun<Qor::QorHomingGuns>(go, s, kHomingShot, s.homingSpeed);
}

// Builds the ship with its muzzle, guns, controllers and two options, and returns the controller
// that BuildShooterScene hands to the game. It starts at x -4, out of sight: with the default
// field of 6.4 the left edge is at -3.2 and the wall there ends at -3.7.
Qor::QorPlayerController& BuildShip(const QorGameSettings& s) {
  auto& ship = Sprite("Ship", s.ship, {-4.0f, 0.0f, 0.0f});
  ship.SetTag(Tags::player);
  ship.AddComponent<Rigidbody2D>().freezeRotation = true;
  // Solid, so the walls can hold the ship, and sized by its own setting instead of by the picture.
  // That lets the ship be hit on a smaller circle than it is drawn.
  ship.AddComponent<CircleCollider2D>().radius = s.shipRadius;
  auto& muzzle = GameObject::Create("Muzzle", &ship.transform());
  muzzle.transform().SetLocalPosition({s.ship.size.x * 0.5f, 0.0f, 0.0f});
  auto& unit = ship.AddComponent<Qor::QorUnit>();
  unit.speed = s.shipSpeed;
  unit.maxhp = unit.hp = s.shipMaxHp;
  unit.canInvul = true;
  unit.invulTime = s.shipInvulTime;
  unit.enemyHitDamage = s.enemyHitDamage;
  unit.explosionType = Qor::QorExplosionType::large;
  unit.gunTransform = &muzzle.transform();
  AddGuns(ship, s);
  auto& controller = ship.AddComponent<Qor::QorPlayerController>();
  ship.AddComponent<Qor::QorPlayerAuto>();
  for (int id = 0; id < 2; ++id) {
    // Option 0 starts 0.35 behind the ship at x -4.35, option 1 at -4.7. Their z of 0.1 puts them
    // just behind the ship as the camera sees it.
    float behind = -0.35f * static_cast<float>(id + 1);
    auto& option = Sprite(id == 0 ? "Option0" : "Option1", s.option, {-4.0f + behind, 0.0f, 0.1f}, &ship.transform());
    option.SetTag(Tags::ally);
    option.AddComponent<Qor::QorUnit>();
    AddGuns(option, s);
    option.AddComponent<Qor::QorOption>().optionId = id;
    (id == 0 ? controller.option0 : controller.option1) = &option;
  }
  return controller;
}

// The camera is the scene's main one when the shooter runs alone; from the arcade room it is the
// cabinet's own, which the cabinet's hook switches to from the game's.
GameObject& BuildField(const QorGameSettings& s, bool inGame) {
  Vector2 field = s.fieldSize;
  auto& camera = GameObject::Create(inGame ? "Cabinet Camera" : "Main Camera");
  if (!inGame) camera.SetTag(Tags::mainCamera);
  // The camera looks along z from -10: the play field is at 0, the level's layers default to 5 and
  // the backdrop is at 20, behind them all.
  camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto& cam = camera.AddComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = s.cameraSize;
  World::Current().System<RenderSettings>().backgroundColor = s.background;

  QorLook backdrop = s.backdrop;
  // A width of 0 in the data means the size of the field.
  if (backdrop.size.x <= 0.0f) backdrop.size = field;
  Sprite("Backdrop", backdrop, {0.0f, 0.0f, 20.0f});

  // A trigger over the whole field, so objects pass freely through its border and the area can
  // notice them.
  auto& area = GameObject::Create("GameArea");
  auto& box = area.AddComponent<BoxCollider2D>();
  box.size = field;
  box.isTrigger = true;
  area.AddComponent<Qor::QorGameArea>();
  // The walls stand just outside the field and are no children of the area, whose children the
  // level clean-up destroys.
  const float thick = 0.5f;
  struct Side {
    const char* name;
    Vector2 at, size;
  };
  // The inner faces lie exactly on the field's border. With a field of 6.4 by 3.6, the left wall
  // is centred at x -3.45 and is 4.6 high, and the top one at y 2.05 and 7.4 wide. The extra
  // thickness at both ends makes them overlap at the corners, so nothing slips out there.
  for (Side side : {Side{"Left", {-(field.x + thick) * 0.5f, 0.0f}, {thick, field.y + 2.0f * thick}},
                    Side{"Right", {(field.x + thick) * 0.5f, 0.0f}, {thick, field.y + 2.0f * thick}},
                    Side{"Top", {0.0f, (field.y + thick) * 0.5f}, {field.x + 2.0f * thick, thick}},
                    Side{"Bottom", {0.0f, -(field.y + thick) * 0.5f}, {field.x + 2.0f * thick, thick}}}) {
    auto& wall = GameObject::Create(side.name);
    wall.transform().SetPosition({side.at.x, side.at.y, 0.0f});
    wall.AddComponent<BoxCollider2D>().size = side.size;
  }

  auto& poolerObject = GameObject::Create("Pooler");
  // The pooler is handed template names, not objects, so these have to match what
  // RegisterTemplates stored.
  auto& pooler = poolerObject.AddComponent<Qor::QorObjectPooler>();
  pooler.smallBullet = kEnemyShot;
  pooler.smallBulletHit = kShotHit;
  pooler.smallExplosion = kSmallExplosion;
  pooler.mediumExplosion = kMediumExplosion;
  pooler.bigExplosion = kLargeExplosion;
  pooler.bombExplosion = kBomb;
  pooler.powerup = kPickup;
  pooler.smallBulletDamage = s.enemyShotDamage;
  return camera;
}

// ---- The interface ----
GameObject& Element(const char* name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  auto& go = GameObject::Create(name, &parent.transform());
  auto& rt = go.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(position);
  return go;
}

Label& Text(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, std::string text,
            float fontSize, Label::Alignment align = Label::Alignment::Left, Vector4 color = Vector4(1.0f)) {
  auto& label = Element(name, parent, anchor, position, size).AddComponent<Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = align;
  label.color = color;
  return label;
}

// A shade of 1920 by 1080 around the canvas's centre, half transparent in both uses, so the field
// stays visible behind the title and pause texts.
GameObject& Screen(const char* name, GameObject& canvas, Vector4 shade) {
  auto& go = Element(name, canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {1920.0f, 1080.0f});
  go.AddComponent<Image>().color = shade;
  return go;
}

// Builds the score, gauge, icons and screens, and gives the controller a pointer to each part it
// has to change. The title and pause screens come after the score and icons, so they go over them.
void BuildInterface(Qor::QorController& controller, const QorGameSettings& s) {
  auto& canvas = CreateCanvas("ShooterCanvas");
  const Vector2 topLeft{0.0f, 1.0f}, topRight{1.0f, 1.0f}, centre{0.5f, 0.5f};

  controller.scoreText = &Text(canvas, "Score", topLeft, {40.0f, -30.0f}, {600.0f, 70.0f}, "SCORE 0", 52.0f);
  auto& frame = Element("Gauge", canvas, topLeft, {40.0f, -110.0f}, {360.0f, 26.0f});
  frame.AddComponent<Image>().color = {0.15f, 0.15f, 0.2f, 1.0f};
  // The pivot is at the left end, so when the bar's width changes the left end stays in place and
  // the right one moves.
  auto& fill = Element("Fill", frame, {0.0f, 0.5f}, {0.0f, 0.0f}, {360.0f, 26.0f});
  fill.AddComponent<Image>().color = {0.25f, 0.85f, 0.4f, 1.0f};
  auto& gauge = frame.AddComponent<Common::EnergyBar>();
  gauge.bar = fill.GetComponent<RectTransform>();
  controller.bar = &gauge;
  auto& bombIcon = Element("BombIcon", canvas, topLeft, {440.0f, -100.0f}, {48.0f, 48.0f});
  auto& bombImage = bombIcon.AddComponent<Image>();
  bombImage.sprite = s.bombIcon;
  controller.bombText = &Text(canvas, "Bombs", topLeft, {496.0f, -100.0f}, {160.0f, 60.0f}, "x0", 44.0f);
  for (int i = 0; i < 4; ++i) {
    // Slots are added from left to right, each 84 apart: slot 0 is at x -292 and slot 3 at -40.
    auto& slot = Element(("Slot" + std::to_string(i)).c_str(), canvas, topRight,
                         {-40.0f - static_cast<float>(3 - i) * 84.0f, -30.0f}, {72.0f, 72.0f});
    auto& image = slot.AddComponent<Image>();
    // Only the image is switched off, not its object, so an empty slot doesn't show as a plain
    // square before it has an icon.
    image.SetEnabled(false);
    controller.slots.emplace_back(&image);
  }
  controller.twin = s.twinIcon, controller.split = s.splitIcon, controller.homing = s.homingIcon;
  controller.option = s.optionIcon, controller.life = s.lifeIcon, controller.bomb = s.bombIcon;

  auto& title = Screen("TitleMenu", canvas, {0.0f, 0.0f, 0.0f, 0.55f});
  Text(title, "Name", centre, {0.0f, 160.0f}, {1400.0f, 220.0f}, "<b>QOR</b>", 200.0f, Label::Alignment::Center,
       {1.0f, 0.8f, 0.25f, 1.0f});
  Text(title, "Prompt", centre, {0.0f, -80.0f}, {1400.0f, 90.0f}, "PRESS SUBMIT TO START", 60.0f, Label::Alignment::Center);
  Text(title, "Help", centre, {0.0f, -260.0f}, {1600.0f, 160.0f},
       "Move: stick or W A S D    Fire: hold Interact    Bomb: Ability Menu    Pause: Main Menu", 36.0f,
       Label::Alignment::Center, {0.8f, 0.8f, 0.9f, 1.0f});
  title.AddComponent<Qor::QorMainMenu>();
  controller.mainMenuUI = &title;

  auto& pause = Screen("PauseMenu", canvas, {0.0f, 0.0f, 0.1f, 0.6f});
  Text(pause, "Paused", centre, {0.0f, 80.0f}, {1200.0f, 160.0f}, "<b>PAUSED</b>", 140.0f, Label::Alignment::Center);
  Text(pause, "Help", centre, {0.0f, -120.0f}, {1600.0f, 90.0f}, "Main Menu: resume      Alt: quit", 52.0f,
       Label::Alignment::Center, {0.85f, 0.85f, 1.0f, 1.0f});
  // Sits on the pause screen, so it gets no updates while that screen is inactive.
  pause.AddComponent<QorQuitControl>();
  controller.pauseMenu = &pause;

  auto& gameOver = Element("GameOver", canvas, centre, {0.0f, 60.0f}, {1400.0f, 200.0f});
  auto& over = gameOver.AddComponent<Label>();
  over.text = "<b>GAME OVER</b>";
  over.fontSize = 150.0f;
  over.alignment = Label::Alignment::Center;
  over.color = {0.95f, 0.25f, 0.2f, 1.0f};
  // The one part switched off here; the title, the pause screen and the loading text are left
  // active.
  gameOver.SetActive(false);
  controller.gameOverLogo = &gameOver;

  auto& loading = Element("Loading", canvas, {1.0f, 0.0f}, {-40.0f, 40.0f}, {500.0f, 70.0f});
  auto& loadingText = loading.AddComponent<Label>();
  loadingText.text = "LOADING";
  loadingText.fontSize = 48.0f;
  loadingText.alignment = Label::Alignment::Right;
  controller.loadingLogo = &loading;
}

void BuildShooterScene(Scene&) {
  SettingsRef settings = LoadSettings();
  // Valid for the whole function, since settings keeps the object alive; what runs later uses the
  // shared pointer given to RegisterTemplates.
  const QorGameSettings& s = *settings;
  RegisterTemplates(World::Current(), settings);
  // From the arcade room the running game's toolbox is there already; alone the shooter brings its own.
  const bool inGame = Common::GameToolbox::Instance() != nullptr;
  // inGame is read before this block on purpose: once the shooter has made its own toolbox, the
  // test could no longer tell the two cases apart.
  if (!inGame) {
    auto& toolbox = GameObject::Create("Toolbox");
    toolbox.AddComponent<Common::GameVariables>();
    toolbox.AddComponent<Common::GameToolbox>();
  }
  GameObject& camera = BuildField(s, inGame);
  // In the arcade room the cabinet gets the shooter's camera. This object is also what
  // QorQuitControl looks for when the player quits.
  if (inGame) GameObject::Create("Cabinet").AddComponent<Rpg::SceneArcade>().sceneCam = &camera;
  Qor::QorPlayerController& ship = BuildShip(s);
  auto& controller = GameObject::Create("QorController").AddComponent<Qor::QorController>();
  controller.player = &ship;
  BuildInterface(controller, s);
}

// Builds one background layer and fills in the scroller's fields for it through the references.
// With no copies it returns early and leaves all four as they were.
void Layer(const QorLayer& layer, const char* name, Transform& root, Engine::Handle<Transform>& slot, bool& loop,
           float& max, float& lag) {
  if (layer.copies <= 0) return;
  auto& go = GameObject::Create(name, &root);
  go.transform().SetPosition({0.0f, layer.y, layer.z});
  // The copies are centred on the layer, so they cover the view wherever it wraps to.
  float width = layer.look.size.x;
  // Puts the middle of the row at x 0: three copies of width 4 stand at -4, 0 and 4, two copies at
  // -2 and 2.
  float first = -0.5f * static_cast<float>(layer.copies - 1) * width;
  for (int i = 0; i < layer.copies; ++i)
    Sprite("Tile", layer.look, {first + static_cast<float>(i) * width, layer.y, layer.z}, &go.transform());
  slot = &go.transform();
  loop = layer.loop;
  // The distance after which the layer repeats. It has to fit the picture's spacing for the jump
  // not to show, so the width is used when the data gives none.
  max = layer.wrap > 0.0f ? layer.wrap : width;
  lag = layer.lag;
}

// Builds a level's scroller with its layers, enemies and end hook, all below one root so that they
// move together. A missing layout throws, since there would be nothing to build, whereas missing
// settings only fall back on the built-in ones.
void BuildLevel(const std::string& sceneName) {
  const auto* layout = AssetDatabase::Main().Get<QorLevelLayout>(sceneName);
  if (!layout) throw std::runtime_error("content/data/shooter/ has no QorLevel named '" + sceneName + "'");
  SettingsRef settings = LoadSettings();
  RegisterTemplates(World::Current(), settings);
  auto& root = GameObject::Create("Scroller");
  auto& scroller = root.AddComponent<Qor::QorAutoScroller>();
  scroller.speed = layout->speed;
  scroller.delay = layout->delay;
  scroller.failSafeTime = layout->failSafeTime;
  // The near layer goes to the scroller's bg2 and the far one to bg3; lag is stored in the field
  // called Delay.
  Layer(layout->near, "Near", root.transform(), scroller.bg2, scroller.bg2Loop, scroller.bg2Max, scroller.bg2Delay);
  Layer(layout->far, "Far", root.transform(), scroller.bg3, scroller.bg3Loop, scroller.bg3Max, scroller.bg3Delay);
  for (const QorPlacement& p : layout->enemies) {
    // An unresolved kind is skipped without a message, and a kind with no template is logged.
    // Either way the rest of the level is still built.
    if (!p.kind) continue;
    if (!GameObject::Instantiate(p.kind->TemplateName(), Vector3{p.x, p.y, 0.0f}, &root.transform()))
      Log::Error(sceneName + ": no enemy template '" + p.kind->TemplateName() + "'");
  }
  if (layout->endX > 0.0f) {
    auto& end = GameObject::Create("LevelEnd", &root.transform());
    end.transform().SetPosition({layout->endX, 0.0f, 0.0f});
    end.AddComponent<Rigidbody2D>();
    auto& box = end.AddComponent<BoxCollider2D>();
    // As tall as the field, so the ship can't get past the hook above or below it.
    box.size = {0.2f, settings->fieldSize.y};
    box.isTrigger = true;
    end.AddComponent<Qor::QorEndGame>();
  }
}
}  // namespace

// Call this before any of these scenes is loaded. QorLevel1 to QorLevel3 name both the scene and
// its layout asset, so another level needs data of that name and a higher limit here.
void RegisterShooterScenes(World& world) {
  world.RegisterScene(kShooterScene, BuildShooterScene);
  for (int n = 1; n <= 3; ++n) {
    std::string name = "QorLevel" + std::to_string(n);
    // The name is captured by value, because the loop's string is gone by the time the scene is
    // built.
    world.RegisterScene(name, [name](Scene&) { BuildLevel(name); });
  }
}

}  // namespace Orv::Content
