#include "content/scenes/Battlers.h"

#include <array>
#include <memory>

#include "battle/ai/bosses/UnitBattleAIShiftySlime.h"
#include "battle/unit/UnitBattleController.h"
#include "content/scenes/BattleAis.h"
#include "engine/core/Assets.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/display/SpriteRenderer.h"
#include "engine/physics/CharacterController.h"
#include "framework/core/Tags.h"
#include "rpg/items/LootTable.h"
#include "rpg/units/AreaPoints.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitMoveStats.h"
#include "rpg/units/UnitPlayerParty.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Content {

using namespace Engine;

namespace {

PrimitiveType ShapeOf(const std::string& shape) {
  if (shape == "sphere") return PrimitiveType::Sphere;
  if (shape == "box") return PrimitiveType::Box;
  if (shape == "cylinder") return PrimitiveType::Cylinder;
  return PrimitiveType::Capsule;
}

// The body every battler shares: the unit's shape standing on its feet, the four anchors over it
// and the capsule it walks with.
void Dress(GameObject& go, const std::string& tag, const UnitLook& look) {
  go.SetTag(tag);
  // Capsules and cylinders are two units tall, spheres and boxes one: every figure stands two
  // units times its scale high, on the ground.
  const float s = look.scale;
  const bool tall = look.shape == "capsule" || look.shape == "cylinder";
  auto& figure = GameObject::Create("Figure", &go.transform());
  figure.transform().SetLocalPosition({0.0f, s, 0.0f});
  figure.transform().SetLocalScale(Vector3(tall ? s : 2.0f * s));
  auto& shape = figure.AddComponent<ShapeRenderer>();
  shape.shape = ShapeOf(look.shape);
  shape.color = look.color;
  auto& points = go.AddComponent<Rpg::AreaPoints>();
  const std::array<std::pair<Handle<Transform>*, float>, 4> anchors = {
      {{&points.top, 2.3f}, {&points.head, 1.8f}, {&points.body, 1.0f}, {&points.bottom, 0.0f}}};
  for (const auto& [anchor, height] : anchors) {
    auto& child = GameObject::Create("Anchor", &go.transform());
    child.transform().SetLocalPosition({0.0f, height * look.scale, 0.0f});
    *anchor = &child.transform();
  }
  auto& capsule = go.AddComponent<CharacterController>();
  capsule.radius = 0.4f * look.scale;
  capsule.center = {0.0f, look.scale, 0.0f};
  go.AddComponent<Rpg::UnitState>();
  go.AddComponent<Rpg::UnitMoveStats>();
}

// The element slime shows its element on its body: its own colour without one, then earth,
// fire or water.
void DressShiftySlime(GameObject& go, Vellora::UnitBattleAIShiftySlime& slime, const UnitLook& look) {
  if (Transform* figure = go.transform().Find("Figure")) slime.meshRenderer = figure->GetComponent<ShapeRenderer>();
  slime.defMat.color = look.color;
  slime.earthMat.color = {0.55f, 0.4f, 0.2f, 1.0f};
  slime.fireMat.color = {0.9f, 0.3f, 0.1f, 1.0f};
  slime.waterMat.color = {0.2f, 0.45f, 0.9f, 1.0f};
}

// Built inactive, so that its parts wake once all are set.
GameObject& Body(const std::string& name, const std::string& tag, Vector3 at, const UnitLook& look) {
  auto& go = GameObject::Create(name);
  go.SetActive(false);
  go.transform().SetPosition(at);
  Dress(go, tag, look);
  return go;
}

void Abilities(GameObject& go, const Rpg::AbilitySlot& attack, const Rpg::AbilitySlot& defend,
               const std::vector<Rpg::AbilitySlot>& slots) {
  auto& abilities = go.AddComponent<Rpg::UnitAbilities>();
  abilities.initialData.defaultAttack = attack;
  abilities.initialData.defend = defend;
  abilities.initialData.abilitySlots = slots;
}

void Named(std::vector<std::string>& into, const std::string& unit, std::vector<std::string> found) {
  for (auto& problem : found) into.push_back(unit + ": " + problem);
}

}  // namespace

GameObject& BuildHero(const HeroPrefab& hero, Rpg::PlayerParty& party, Vector3 at, std::vector<std::string>& problems) {
  GameObject& go = Body(hero.name, Common::Tags::player, at, hero.look);
  auto& info = go.AddComponent<Rpg::HeroUnitInfo>();
  info.heroID = hero.heroID;
  info.actorName = hero.actorName;
  info.battlePortrait = hero.battlePortrait;
  info.menuPortrait = hero.menuPortrait;
  go.AddComponent<Rpg::UnitPlayerParty>().playerParty = &party;
  auto& stats = go.AddComponent<Rpg::UnitStats>();
  stats.heroTemplate = hero.stats.Get();
  Abilities(go, hero.defaultAttack, hero.defend, hero.abilities);
  auto& equipment = go.AddComponent<Rpg::UnitEquipment>();
  equipment.mainWeaponType = hero.mainWeaponType;
  if (const Rpg::Item* weapon = hero.mainWeapon.Get()) equipment.initialEquip.mainWeapon = std::make_shared<Rpg::InventorySlot>(weapon);
  Rpg::InventorySlotPtr* accessories[] = {&equipment.initialEquip.accessory1, &equipment.initialEquip.accessory2,
                                          &equipment.initialEquip.accessory3, &equipment.initialEquip.accessory4};
  for (std::size_t i = 0; i < hero.accessories.size() && i < 4; ++i)
    if (const Rpg::Item* piece = hero.accessories[i].Get()) *accessories[i] = std::make_shared<Rpg::InventorySlot>(piece);
  std::vector<std::string> found;
  AddBattleAi(go, hero.ai, found);
  Named(problems, hero.name, std::move(found));
  go.AddComponent<Rpg::UnitBattleController>();
  party.heroList.emplace_back(&go);
  // A party that wakes after this starts from its initial list; one awake already is joined. A
  // hero that does not start is in the roster only, where joining the party finds it.
  if (hero.startsActive) {
    party.initialParty.emplace_back(&go);
    party.activeParty.emplace_back(&go);
  }
  go.SetActive(true);
  return go;
}

GameObject& BuildEnemy(const EnemyPrefab& enemy, Vector3 at, std::vector<std::string>& problems) {
  auto& go = GameObject::Create(enemy.name);
  go.SetActive(false);
  go.transform().SetPosition(at);
  MakeEnemy(go, enemy, problems);
  go.SetActive(true);
  return go;
}

namespace {

constexpr int kMostForms = 8;  // a chain of forms longer than this is a loop in the data

void MakeForm(GameObject& go, const EnemyPrefab& enemy, std::vector<std::string>& problems, int form);

// The next form, a hidden object beside the one before it (which the battle switches off once it
// has fallen) until the battle brings it in.
void AddNextForm(GameObject& go, Rpg::UnitBattleController& unit, const EnemyPrefab& enemy,
                 std::vector<std::string>& problems, int form) {
  if (enemy.nextForm.empty()) return;
  const auto* next = AssetDatabase::Main().Get<EnemyPrefab>(enemy.nextForm);
  if (!next) {
    problems.push_back(enemy.name + ": no next form '" + enemy.nextForm + "'");
    return;
  }
  if (form >= kMostForms) {
    problems.push_back(enemy.name + ": more than " + std::to_string(kMostForms) + " forms; the next ones are left out");
    return;
  }
  auto& later = GameObject::Create(next->name, go.transform().parent());
  later.SetActive(false);
  MakeForm(later, *next, problems, form + 1);
  unit.nextPhase = &later;
}

void MakeForm(GameObject& go, const EnemyPrefab& enemy, std::vector<std::string>& problems, int form) {
  Dress(go, Common::Tags::enemy, enemy.look);
  // The picture the menus show for it, floating over its head.
  auto& holder = GameObject::Create("Sprite", &go.transform());
  holder.transform().SetLocalPosition({0.0f, 2.3f * enemy.look.scale + 0.7f, 0.0f});
  auto& picture = GameObject::Create("Sprite", &holder.transform()).AddComponent<SpriteRenderer>();
  picture.sprite = enemy.look.sprite;
  picture.size = {1.0f, 1.0f};
  picture.facing = SpriteRenderer::Facing::CameraUpright;
  auto& info = go.AddComponent<Rpg::EnemyUnitInfo>();
  info.enemyId = enemy.enemyId;
  info.unitName = enemy.unitName;
  info.isBoss = enemy.isBoss;
  info.isBossRespawnable = enemy.isBossRespawnable;
  info.isSecondForm = enemy.isSecondForm;
  info.excludeFromBestiary = enemy.excludeFromBestiary;
  auto& stats = go.AddComponent<Rpg::UnitStats>();
  stats.enemyTemplate = enemy.stats.Get();
  stats.overrideEnemyLevel = enemy.level > 0.0f;
  if (stats.overrideEnemyLevel) stats.overrideEnemyLevelValue = enemy.level;
  auto& loot = go.AddComponent<Rpg::LootTable>();
  loot.lootInfo = enemy.lootInfo;
  loot.guaranteedDropTable = enemy.guaranteedDrops;
  loot.dropSlotsTable = enemy.drops;
  loot.stealSlotsTable = enemy.steals;
  Abilities(go, enemy.defaultAttack, enemy.defend, enemy.abilities);
  std::vector<std::string> found;
  AddBattleAi(go, enemy.ai, found);
  if (auto* slime = go.GetComponent<Vellora::UnitBattleAIShiftySlime>()) DressShiftySlime(go, *slime, enemy.look);
  Named(problems, enemy.name, std::move(found));
  AddNextForm(go, go.AddComponent<Rpg::UnitBattleController>(), enemy, problems, form);
}

}  // namespace

void MakeEnemy(GameObject& go, const EnemyPrefab& enemy, std::vector<std::string>& problems) {
  MakeForm(go, enemy, problems, 1);
}

}  // namespace Orv::Content
