/*
 * Registers a template under the name of each enemy in the data. Using one runs MakeFieldEnemy,
 * which has MakeEnemy build the battler and then adds its field parts: a touch trigger, a sight
 * trigger on a child, and the controller that roams.
 */
#include "content/scenes/FieldEnemies.h"

#include <string>
#include <vector>

#include "content/ContentTypes.h"
#include "content/scenes/Battlers.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "framework/core/Tags.h"
#include "world/field/EnemyFieldController.h"
#include "world/field/EnemySight.h"

namespace Orv::Content {

using namespace Engine;

namespace {

constexpr float kSightRadius = 8.0f;
constexpr float kTouchRadius = 1.0f;

void MakeFieldEnemy(GameObject& go, const EnemyPrefab& enemy) {
  go.SetActive(false);
  std::vector<std::string> problems;
  MakeEnemy(go, enemy, problems);
  for (const auto& problem : problems) Log::Error("enemy template " + problem);
  auto& touch = go.AddComponent<SphereCollider>();
  touch.isTrigger = true;
  // Grows with the figure: at scale 1.5 the sphere has radius 1.5 and its centre 1.5 up, spanning
  // the figure from the ground to 3. The sight radius stays 8 at any scale.
  touch.radius = kTouchRadius * enemy.look.scale;
  touch.center = {0.0f, enemy.look.scale, 0.0f};
  auto& sightObject = GameObject::Create("Sight", &go.transform());
  sightObject.SetTag(Common::Tags::enemy);
  sightObject.transform().SetLocalPosition({0.0f, 0.5f * enemy.look.scale, 0.0f});
  auto& sphere = sightObject.AddComponent<SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = kSightRadius;
  auto& sight = sightObject.AddComponent<Rpg::EnemySight>();
  auto& field = go.AddComponent<Rpg::EnemyFieldController>();
  field.roamTactic = enemy.roam;
  // Controller and sight refer to each other, and both links are set while the object is still
  // off, so neither wakes without its partner.
  field.enemySight = &sight;
  sight.enemyFieldController = &field;
  go.SetActive(true);
}

}  // namespace

void RegisterEnemyTemplates(World& world) {
  for (const EnemyPrefab* enemy : AssetDatabase::Main().All<EnemyPrefab>()) {
    if (world.HasPrefab(enemy->name)) continue;
    const std::string name = enemy->name;
    world.RegisterPrefab(name, [name](GameObject& go) {
      // Looked up at each use: the data outlives no reload of the database.
      if (const auto* prefab = AssetDatabase::Main().Get<EnemyPrefab>(name)) MakeFieldEnemy(go, *prefab);
      else Log::Error("enemy template '" + name + "' is no longer in the data");
    });
  }
}

}  // namespace Orv::Content
