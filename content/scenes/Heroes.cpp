/*
 * Turns hero rows of the main database into game objects made of components, and enters them in a
 * party. BuildHeroes runs BuildHero on each row and sorts the results into the roster and the
 * starting party. BuildHero copies the row into the components it adds and hangs the visible shape
 * and the anchors below the hero as children. A fault in a row is reported through the shared
 * `problems` list and the hero is built all the same, so callers have to look at that list.
 */
#include "content/scenes/Heroes.h"

#include "battle/unit/UnitBattleController.h"
#include "content/scenes/BattleAis.h"
#include "engine/animation/Animator.h"
#include "engine/core/Assets.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/physics/CharacterController.h"
#include "framework/core/Tags.h"
#include "rpg/data/RefTo.h"
#include "rpg/units/AreaPoints.h"
#include "rpg/units/CharacterAnimationEventHandler.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitMoveStats.h"
#include "rpg/units/UnitPlayerParty.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"
#include "rpg/units/UnitTechs.h"
#include "world/field/PlayerFieldController.h"

namespace Orv::Content {

using Engine::GameObject;

namespace {
// The match is exact and case-sensitive; an empty or unknown name gives the capsule, so "Box" with
// a capital ends up as one too.
Engine::PrimitiveType ShapeOf(const std::string& shape) {
  if (shape == "sphere") return Engine::PrimitiveType::Sphere;
  if (shape == "box") return Engine::PrimitiveType::Box;
  if (shape == "cylinder") return Engine::PrimitiveType::Cylinder;
  return Engine::PrimitiveType::Capsule;
}

// Returns a slot in either case. Without an item in the row the slot is there but its item stays
// unset, so the caller gets an empty slot and not a null pointer.
Rpg::InventorySlotPtr Piece(const Engine::AssetRef<Rpg::Item>& item) {
  auto slot = std::make_shared<Rpg::InventorySlot>();
  if (item.Get()) slot->item = Rpg::RefTo(item.Get());
  return slot;
}

// The four anchors effects and health bars hang from, at the heights of a standing figure.
void Anchors(GameObject& hero) {
  auto& points = hero.AddComponent<Rpg::AreaPoints>();
  // The heights are local to the hero, so the anchors move along with it. They don't depend on the
  // row's look: a hero with a larger shape keeps the same four heights.
  auto anchor = [&](const char* name, float y) {
    auto& go = GameObject::Create(name, &hero.transform());
    go.transform().SetLocalPosition({0.0f, y, 0.0f});
    return Engine::Handle<Engine::Transform>(&go.transform());
  };
  points.top = anchor("Top", 2.2f);
  points.head = anchor("Head", 1.7f);
  points.body = anchor("Body", 1.0f);
  points.bottom = anchor("Bottom", 0.0f);
}
}  // namespace

GameObject& BuildHero(const HeroPrefab& prefab, Rpg::PlayerParty& party, Engine::Transform& parent,
                      std::vector<std::string>& problems) {
  auto& hero = GameObject::Create(prefab.name, &parent);
  hero.SetTag(Common::Tags::player);

  auto& info = hero.AddComponent<Rpg::HeroUnitInfo>();
  info.heroID = prefab.heroID;
  info.actorName = prefab.actorName;
  info.battlePortrait = prefab.battlePortrait;
  info.menuPortrait = prefab.menuPortrait;
  hero.AddComponent<Rpg::UnitState>();
  Anchors(hero);
  auto& stats = hero.AddComponent<Rpg::UnitStats>();
  stats.heroTemplate = prefab.stats.Get();
  // The hero is kept with a null template, and the row's name goes into the message so that it can
  // be found in the data.
  if (!stats.heroTemplate) problems.push_back(prefab.name + ": no stats template");
  hero.AddComponent<Rpg::UnitMoveStats>();
  hero.AddComponent<Rpg::UnitPlayerParty>().playerParty = &party;

  auto& abilities = hero.AddComponent<Rpg::UnitAbilities>();
  abilities.initialData.defaultAttack = prefab.defaultAttack;
  abilities.initialData.defend = prefab.defend;
  abilities.initialData.abilitySlots = prefab.abilities;
  auto& equipment = hero.AddComponent<Rpg::UnitEquipment>();
  equipment.mainWeaponType = prefab.mainWeaponType;
  equipment.initialEquip.mainWeapon = Piece(prefab.mainWeapon);
  // Pointers to the four separate members let the loop fill them by index. A row with two
  // accessories sets accessory1 and accessory2 and leaves the others at their defaults; entries
  // after the fourth are ignored.
  Rpg::InventorySlotPtr* accessories[] = {&equipment.initialEquip.accessory1, &equipment.initialEquip.accessory2,
                                          &equipment.initialEquip.accessory3, &equipment.initialEquip.accessory4};
  for (std::size_t i = 0; i < prefab.accessories.size() && i < 4; ++i) *accessories[i] = Piece(prefab.accessories[i]);
  auto& techs = hero.AddComponent<Rpg::UnitTechs>();
  techs.techTreeSlot.techTree = prefab.techTree;

  auto& body = hero.AddComponent<Engine::CharacterController>();
  body.radius = 0.4f;
  body.center = {0.0f, 1.0f, 0.0f};
  hero.AddComponent<Rpg::PlayerFieldController>().m_stayInWaitArea = prefab.stayInWaitArea;
  // Without the graph in the data the hero has no Animator at all, so code that uses one has to
  // allow for its absence. The event handler below is added in both cases.
  if (const auto* graph = Engine::AssetDatabase::Main().Get<Engine::AnimatorController>(kHeroAnimator))
    hero.AddComponent<Engine::Animator>().SetController(graph);
  hero.AddComponent<Rpg::CharacterAnimationEventHandler>();
  AddBattleAi(hero, prefab.ai, problems);
  hero.AddComponent<Rpg::UnitBattleController>();

  // The shape is a child so that its scale doesn't reach the hero's body or anchors. A look scale
  // of 1.5 gives it 1.2 by 1.5 by 1.2, while the controller keeps its radius of 0.4.
  auto& shape = GameObject::Create("Shape", &hero.transform());
  shape.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  shape.transform().SetLocalScale(Engine::Vector3(0.8f, 1.0f, 0.8f) * prefab.look.scale);
  auto& renderer = shape.AddComponent<Engine::ShapeRenderer>();
  renderer.shape = ShapeOf(prefab.look.shape);
  renderer.color = prefab.look.color;
  return hero;
}

// Appends to both lists without clearing them, so a second call for the same party would enter
// every hero twice. With rows A, B and C of which A and C start active, the roster is A, B, C and
// the starting party A, C, pointing at the same objects.
void BuildHeroes(Rpg::PlayerParty& party, std::vector<std::string>& problems) {
  for (const HeroPrefab* prefab : Engine::AssetDatabase::Main().All<HeroPrefab>()) {
    GameObject& hero = BuildHero(*prefab, party, party.transform(), problems);
    party.heroList.emplace_back(&hero);
    if (prefab->startsActive) party.initialParty.emplace_back(&hero);
  }
}

}  // namespace Orv::Content
