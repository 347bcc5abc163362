#pragma once
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/script/StateGraph.h"

// What the shooter's scenes are made from: the game's settings (the ship, its guns, the shots,
// pick-ups and effects), the enemy kinds and the three levels' layouts. The shooter's rules read
// none of them; they read the components the builders fill.
namespace Orv::Content {

// How a shooter object looks: a picture of the content folder (none: a plain square), its size in
// world units and its tint.
struct QorLook {
  std::string sprite;
  Engine::Vector2 size{0.5f};
  Engine::Vector4 color{1.0f};
  int order = 0;  // sorting order: backgrounds below, the play field at 0
  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("size", size);
    v("color", color);
    v("order", order);
  }
};

// The shooter's own numbers and looks (data asset "QorGameSettings", one: "QorGame").
class QorGameSettings : public Engine::Asset {
 public:
  float cameraSize = 1.8f;  // half the height of the view, in world units
  Engine::Vector2 fieldSize{6.4f, 3.6f};
  Engine::Vector4 background{0.02f, 0.02f, 0.06f, 1.0f};
  QorLook backdrop;
  QorLook ship;
  float shipSpeed = 2.5f;
  float shipMaxHp = 5.0f;
  float shipInvulTime = 2.0f;
  float shipRadius = 0.12f;
  float enemyHitDamage = 1.0f;
  float gunCooldown = 0.15f;
  float gunDamage = 1.0f;
  float twinSpeed = 6.0f;
  float splitSpeed = 5.0f;
  QorLook option;
  QorLook playerShot;
  QorLook homingShot;
  float homingSpeed = 4.0f;
  QorLook enemyShot;
  float enemyShotDamage = 1.0f;
  QorLook pickup;
  float pickupSpeed = 2.0f;
  std::string twinIcon, splitIcon, homingIcon, optionIcon, lifeIcon, bombIcon;
  QorLook smallExplosion, mediumExplosion, largeExplosion, shotHit;
  float effectSeconds = 0.4f;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("cameraSize", cameraSize);
    v("fieldSize", fieldSize);
    v("background", background);
    v("backdrop", backdrop);
    v("ship", ship);
    v("shipSpeed", shipSpeed);
    v("shipMaxHp", shipMaxHp);
    v("shipInvulTime", shipInvulTime);
    v("shipRadius", shipRadius);
    v("enemyHitDamage", enemyHitDamage);
    v("gunCooldown", gunCooldown);
    v("gunDamage", gunDamage);
    v("twinSpeed", twinSpeed);
    v("splitSpeed", splitSpeed);
    v("option", option);
    v("playerShot", playerShot);
    v("homingShot", homingShot);
    v("homingSpeed", homingSpeed);
    v("enemyShot", enemyShot);
    v("enemyShotDamage", enemyShotDamage);
    v("pickup", pickup);
    v("pickupSpeed", pickupSpeed);
    v("twinIcon", twinIcon);
    v("splitIcon", splitIcon);
    v("homingIcon", homingIcon);
    v("optionIcon", optionIcon);
    v("lifeIcon", lifeIcon);
    v("bombIcon", bombIcon);
    v("smallExplosion", smallExplosion);
    v("mediumExplosion", mediumExplosion);
    v("largeExplosion", largeExplosion);
    v("shotHit", shotHit);
    v("effectSeconds", effectSeconds);
  }
  ORV_ASSET_FIELDS()
  void CheckBound(std::vector<std::string>& problems) const override;
};

// One kind of enemy (data asset "QorEnemyKind"): its look and unit, the state graph that flies it
// (none: it only flies left), and what its death means.
class QorEnemyKind : public Engine::Asset {
 public:
  QorLook look;
  float radius = 0.2f;
  float hp = 1.0f;
  float speed = 1.0f;
  int score = 10;
  std::string explosion = "small";  // small, medium or large
  bool canInvul = false;
  float invulTime = 2.0f;
  Engine::AssetRef<Engine::StateGraphAsset> graph;
  bool scrollStopper = false;
  bool finalBoss = false;
  bool powerupCarrier = false;
  std::vector<Engine::AssetRef<QorEnemyKind>> deathSpawns;
  std::vector<Engine::AssetRef<QorEnemyKind>> spawns;  // what its graph's "Spawn" brings

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("look", look);
    v("radius", radius);
    v("hp", hp);
    v("speed", speed);
    v("score", score);
    v("explosion", explosion);
    v("canInvul", canInvul);
    v("invulTime", invulTime);
    v("graph", graph);
    v("scrollStopper", scrollStopper);
    v("finalBoss", finalBoss);
    v("powerupCarrier", powerupCarrier);
    v("deathSpawns", deathSpawns);
    v("spawns", spawns);
  }
  ORV_ASSET_FIELDS()
  void CheckBound(std::vector<std::string>& problems) const override;
  // The object template of the kind: "QorEnemy." and its name.
  std::string TemplateName() const { return "QorEnemy." + name; }
};

// A background layer of a level: copies of its picture side by side, scrolling at a share of the
// level's speed, and wrapping every `wrap` units when it loops.
struct QorLayer {
  QorLook look;
  float y = 0.0f;
  float z = 5.0f;
  int copies = 0;  // none: no layer
  bool loop = true;
  float wrap = 0.0f;  // 0: the picture's width
  float lag = 0.25f;  // the share of the level's speed it moves back
  template <class V>
  void Fields(V& v) {
    v("look", look);
    v("y", y);
    v("z", z);
    v("copies", copies);
    v("loop", loop);
    v("wrap", wrap);
    v("lag", lag);
  }
};

struct QorPlacement {
  Engine::AssetRef<QorEnemyKind> kind;
  float x = 0.0f;
  float y = 0.0f;
  template <class V>
  void Fields(V& v) {
    v("kind", kind);
    v("x", x);
    v("y", y);
  }
};

// One level (data asset "QorLevel", named after its scene "QorLevel1".."QorLevel3"): how it
// scrolls, its layers, where each enemy waits to be carried in, and where the level's end hook is.
class QorLevelLayout : public Engine::Asset {
 public:
  float speed = 1.0f;
  float delay = 2.0f;
  float failSafeTime = 900.0f;
  QorLayer far;   // the slow layer (bg3)
  QorLayer near;  // the quicker layer (bg2)
  std::vector<QorPlacement> enemies;
  float endX = 0.0f;  // the level's end hook; 0: none

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("speed", speed);
    v("delay", delay);
    v("failSafeTime", failSafeTime);
    v("far", far);
    v("near", near);
    v("enemies", enemies);
    v("endX", endX);
  }
  ORV_ASSET_FIELDS()
  void CheckBound(std::vector<std::string>& problems) const override;
};

// Makes the three kinds known to the data registry.
void RegisterShooterData();

}  // namespace Orv::Content
