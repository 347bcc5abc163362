/*
 * Runs the ability kinds against fake battlers and checks what each adds of its own: launches,
 * flee and steal rolls, summons, stat changes and tech refunds. A kind is put on an item to get a
 * slot, then driven through Calculate, which works on the targets, or Execute, which performs the
 * act. The units share one fake arena, and they and the arena record what reached them. Rolls are
 * scripted in the order they are drawn, so a script also states how many draws an act makes. The
 * projectile tests build on the same units but call the flight and hit handlers directly.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/AbilityKinds.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/LootTable.h"
#include "rpg/items/Projectile.h"
#include "rpg/items/RpgHelper.h"
#include "rpg/units/AreaPoints.h"
#include "rpg/units/UnitStats.h"
#include "rpg/units/UnitTechs.h"
#include "tests/support/framework/CombatTextRecorder.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/FakeBattleUnit.h"
#include "tests/support/rpg/PartyFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::CombatTextRecorder;
using Orv::Testing::FakeBattleUnit;
using Orv::Testing::ScriptedRandom;

namespace {

// A battler whose hits are only counted, so that a kind's own effect is seen without the
// formula's draws.
class CountingUnit : public FakeBattleUnit {
 public:
  int applied = 0;
  void ApplyAbility(const AbilitySlot&, IBattleUnit&, bool) override { ++applied; }
};

class FakeArena : public IBattleArena {
 public:
  bool boss = false;
  int fled = 0;
  // Handles turn empty once their object is destroyed, so a test can tell a living battler from
  // one that is gone.
  std::vector<Handle<GameObject>> joined;
  bool IsBoss() const override { return boss; }
  void Flee() override { ++fled; }
  void AddBattler(GameObject& battler) override { joined.emplace_back(&battler); }
};

class AbilityKindsTest : public Orv::Testing::PartyFixture {
 protected:
  // A battler at `x` with a body anchor 1 above its feet.
  CountingUnit& Unit(const std::string& tag, float hp = 100.0f, float x = 0.0f) {
    // The running number keeps names apart when several units share a tag, as in Player0 and
    // Player1.
    auto& go = GameObject::Create(tag + std::to_string(m_units++));
    go.SetTag(tag);
    go.transform().SetPosition({x, 0.0f, 0.0f});
    auto& points = go.AddComponent<AreaPoints>();
    auto& body = GameObject::Create("Body", &go.transform());
    body.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    points.body = &body.transform();
    auto& stats = go.AddComponent<UnitStats>();
    stats.alreadyInitialized = true;
    stats.data.maxHp = 100.0f;
    stats.data.hp = hp;
    auto& unit = go.AddComponent<CountingUnit>();
    unit.arena = &arena;
    return unit;
  }
  static UnitStats& Stats(IBattleUnit& unit) { return *unit.GetUnitStats(); }
  // A kind on an item of its own, at level 1.
  template <class Kind>
  std::pair<const Kind*, AbilitySlot> Make(std::shared_ptr<Kind> kind = std::make_shared<Kind>()) {
    // The slot is given a raw pointer, so m_items has to keep the item alive for the rest of the
    // test.
    m_items.push_back(Orv::Testing::MakeAbilityItem("Kind" + std::to_string(m_items.size()), kind));
    return {kind.get(), AbilitySlot(m_items.back().get(), 1)};
  }
  // The chance is the base percentage; the target's lost health and the thief's luck are added to
  // it at the steal.
  LootTable& Loot(IBattleUnit& unit, const char* stolen, float chance) {
    auto& table = unit.gameObject().AddComponent<LootTable>();
    table.lootInfo.useFloorLevel = false;
    table.stealSlot = LootSlot(&ItemAsset(stolen), chance);
    return table;
  }

  FakeArena arena;

 private:
  std::vector<std::shared_ptr<Item>> m_items;
  int m_units = 0;
};

TEST_F(AbilityKindsTest, KindsAreUsableByKindAndNamedForTheMenus) {
  struct Case {
    std::shared_ptr<AbilityItemAttribute> kind;
    const char* name;
    bool usable;
  };
  const Case cases[] = {
      {std::make_shared<AreaAbilityItemAttribute>(), "Area of Effect", true},
      {std::make_shared<ConsumableAbilityItemAttribute>(), "Consumable", false},
      {std::make_shared<ConsumableStatChangeItemAttribute>(), "Consumable Stat Change", true},
      {std::make_shared<FleeAbilityItemAttribute>(), "Flee", true},
      {std::make_shared<MoveAbilityItemAttribute>(), "Move", false},
      {std::make_shared<ProjectileAbilityItemAttribute>(), "Projectile", true},
      {std::make_shared<QuickCastAbilityItemAttribute>(), "Quick Cast", true},
      {std::make_shared<ResetTechAbilityItemAttribute>(), "Reset Tech", true},
      {std::make_shared<StealAbilityItemAttribute>(), "Steal", true},
      {std::make_shared<SummonAbilityItemAttribute>(), "Summon", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.kind->GetItemAttributeName(), c.name);
    // A null first argument and an empty second one show that the answer rests on the kind alone.
    EXPECT_EQ(c.kind->Usable(nullptr, {}), c.usable) << c.name;
  }
}

TEST_F(AbilityKindsTest, KindsLoadFromItemDataByTheirClassNames) {
  AssetDatabase db;
  db.LoadText(R"({"type": "Item", "name": "Bolt", "itemType": 2, "attributes": [
      {"type": "ProjectileAbilityItemAttribute", "projectile": "BoltShot", "speed": 12, "targetType": 4},
      {"type": "ConsumableStatChangeItemAttribute", "statChange": {"maxHp": 10}},
      {"type": "MoveAbilityItemAttribute", "blink": true}]})",
              "bolt.json");
  ASSERT_TRUE(db.Errors().empty()) << db.Errors().front();
  const Item* bolt = db.Get<Item>("Bolt");
  // GetAbility picks the projectile out of the three attributes; the other two are reached by
  // their type.
  const auto* projectile = dynamic_cast<const ProjectileAbilityItemAttribute*>(bolt->GetAbility());
  ASSERT_TRUE(projectile);
  EXPECT_EQ(projectile->projectile, "BoltShot");
  EXPECT_EQ(projectile->speed, 12.0f);
  // The text does not give this field, so 200 is the default.
  EXPECT_EQ(projectile->rotateSpeed, 200.0f);
  EXPECT_EQ(projectile->targetType, TargetType::allEnemies);
  EXPECT_EQ(bolt->GetAttribute<ConsumableStatChangeItemAttribute>()->statChange.maxHp, 10.0f);
  EXPECT_TRUE(bolt->GetAttribute<MoveAbilityItemAttribute>()->blink);
}

TEST_F(AbilityKindsTest, AStatChangeConsumableRaisesTheBaseForGoodAfterTheFormula) {
  auto kind = std::make_shared<ConsumableStatChangeItemAttribute>();
  kind->statChange.maxHp = 10.0f;
  auto [potion, slot] = Make(kind);
  CountingUnit& owner = Unit("Player");
  CountingUnit& a = Unit("Player");
  CountingUnit& b = Unit("Player");
  // The owner is left out of the targets, so its base must stay at 100 while both targets go from
  // 100 to 110.
  potion->Calculate(slot, owner, {&a, &b}, false);
  EXPECT_EQ(a.applied, 1);
  EXPECT_EQ(b.applied, 1);
  EXPECT_EQ(Stats(a).data.maxHp, 110.0f);
  EXPECT_EQ(Stats(b).data.maxHp, 110.0f);
  EXPECT_EQ(Stats(owner).data.maxHp, 100.0f);
}

TEST_F(AbilityKindsTest, FleeingRollsOutsideBossBattlesOnly) {
  CombatTextRecorder texts(world);
  auto [flee, slot] = Make<FleeAbilityItemAttribute>();
  CountingUnit& hero = Unit("Player");
  // Chance 70 with no luck: 70 flees, 71 does not.
  texts.Script({71, 70});
  // The first attempt draws 71 and fails, which must leave the arena alone.
  flee->Execute(hero, {&hero});
  EXPECT_EQ(arena.fled, 0);
  flee->Execute(hero, {&hero});
  EXPECT_EQ(arena.fled, 1);
  EXPECT_EQ(texts.Words(), (std::vector<std::string>{"Flee Failed", "Flee"}));
  EXPECT_EQ(hero.fx.size(), 2u);  // the effects show either way

  texts.Clear();
  arena.boss = true;
  texts.Script({});  // no roll at all
  flee->Execute(hero, {&hero});
  EXPECT_EQ(arena.fled, 1);
  // There is no failure text either, because the attempt ends before the roll.
  EXPECT_TRUE(texts.Words().empty());
}

TEST_F(AbilityKindsTest, AProjectileIsLaunchedAtTheFirstTargetInsteadOfTheEffects) {
  auto kind = std::make_shared<ProjectileAbilityItemAttribute>();
  kind->projectile = "Arrow";
  auto [arrow, slot] = Make(kind);
  CountingUnit& hero = Unit("Player");
  CountingUnit& first = Unit("Enemy");
  CountingUnit& second = Unit("Enemy");
  arrow->Execute(hero, {&first, &second});
  ASSERT_EQ(hero.projectiles.size(), 1u);
  EXPECT_EQ(hero.projectiles[0].ability, arrow);
  EXPECT_EQ(hero.projectiles[0].projectile, "Arrow");
  EXPECT_EQ(hero.projectiles[0].target, &first);
  // The effects are held back at launch; they are shown when the projectile hits.
  EXPECT_TRUE(hero.fx.empty());
  arrow->Execute(hero, {});  // nothing to aim at
  EXPECT_EQ(hero.projectiles.size(), 1u);
}

// Sets up a shot by hand instead of through Execute, so that single calls of FixedUpdate and
// OnTriggerEnter can be checked. The shot starts at the origin facing +Z, with its target 10 units
// along +X.
class ProjectileTest : public AbilityKindsTest {
 protected:
  ProjectileTest() {
    kind = std::make_shared<ProjectileAbilityItemAttribute>();
    kind->speed = 8.0f;
    kind->rotateSpeed = 10.0f;
    kind->deathTimer = 1.0f;
    ability = Make(kind).first;
    owner = &Unit("Player");
    target = &Unit("Enemy", 100.0f, 10.0f);
    auto& go = GameObject::Create("Shot");
    // Without gravity, stepping the world adds no fall to the velocity that the projectile sets.
    go.AddComponent<Rigidbody>().useGravity = false;
    go.AddComponent<SphereCollider>().isTrigger = true;
    projectile = &go.AddComponent<Projectile>();
    // Has to come before any flight or hit: it hands over the kind, and with it the timer, along
    // with the owner and the target.
    projectile->SetProjectileItem(ability, owner, target);
    shot = &go;
  }
  // A bare collider without a battle unit, so the projectile has nothing but tag and layer to
  // judge it by.
  Collider& Other(const std::string& tag, int layer = LayerMask::kDefault) {
    auto& go = GameObject::Create("Other");
    go.SetTag(tag);
    go.SetLayer(layer);
    return go.AddComponent<BoxCollider>();
  }

  std::shared_ptr<ProjectileAbilityItemAttribute> kind;
  const ProjectileAbilityItemAttribute* ability = nullptr;
  CountingUnit* owner = nullptr;
  CountingUnit* target = nullptr;
  Projectile* projectile = nullptr;
  GameObject* shot = nullptr;
};

TEST_F(ProjectileTest, ItFliesAheadTurningTowardItsLivingTargetByTheStepAtMost) {
  EXPECT_EQ(projectile->m_DeathTimer, 1.0f);
  // Launched along +Z; the target stands along +X, 90 degrees off.
  projectile->FixedUpdate();
  // The velocity follows the heading from before this call's turn, so it still points along +Z
  // although the rotation has already changed.
  EXPECT_EQ(projectile->m_Body->velocity, Vector3(0.0f, 0.0f, 8.0f));
  // rotateSpeed is 10 and one call turns by 10 degrees, so the speed counts per call, not per
  // second. The full 90 degrees would take nine calls.
  EXPECT_NEAR(Math::Angle(shot->transform().rotation(), Math::Identity()), 10.0f, 1e-3f);
  const Quaternion turned = shot->transform().rotation();
  Stats(*target).Kill();
  projectile->FixedUpdate();  // a dead target is no longer followed
  EXPECT_EQ(shot->transform().rotation(), turned);
  // The velocity now follows the turned heading, so only its length is compared.
  EXPECT_NEAR(glm::length(projectile->m_Body->velocity), 8.0f, 1e-4f);
}

TEST_F(ProjectileTest, ItLivesItsTimerThenGoes) {
  Handle<GameObject> alive(shot);
  // 63 steps of 1/64 make about 0.984 seconds, just short of the timer of 1; two more make about
  // 1.016. A 64th is exact in binary, so the sum does not drift.
  for (int i = 0; i < 63; ++i) world.Step(1.0f / 64.0f);
  EXPECT_TRUE(alive);
  for (int i = 0; i < 2; ++i) world.Step(1.0f / 64.0f);
  EXPECT_FALSE(alive);
}

TEST_F(ProjectileTest, AnOpposingUnitShowsTheEffectsOnTheTargetItWasLaunchedAt) {
  Handle<GameObject> alive(shot);
  projectile->OnTriggerEnter(Other("Player"));  // its own side: through
  projectile->OnTriggerEnter(Other("Ally"));
  projectile->OnTriggerEnter(Other("Untagged"));  // untagged: through
  // Destruction takes effect in a step, so without this one a shot wrongly marked for removal
  // would still look alive.
  world.Step(1.0f / 64.0f);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(owner->fx.empty());
  // A different enemy from the target, standing nearer at x = 3, so the unit hit and the unit
  // aimed at can be told apart.
  CountingUnit& other = Unit("Enemy", 100.0f, 3.0f);
  projectile->OnTriggerEnter(other.gameObject().AddComponent<BoxCollider>());
  ASSERT_EQ(owner->fx.size(), 1u);
  EXPECT_EQ(owner->fx[0].ability, ability);
  // The unit in the way sets the effects off, but they go to the target given at launch.
  EXPECT_EQ(owner->fx[0].targets, (std::vector<IBattleUnit*>{target}));
  world.Step(1.0f / 64.0f);
  EXPECT_FALSE(alive);
}

TEST_F(ProjectileTest, TheLevelAndTaggedObjectsOfNoSideStopIt) {
  // The first case stops the shot by its layer, though an untagged object on the default layer
  // lets it through; the second stops it by a tag that belongs to neither side.
  for (auto hit : {std::pair<std::string, int>{"Untagged", LayerMask::kLevel}, {"Treasure", LayerMask::kDefault}}) {
    // Each case needs a new shot, since the hit destroys it.
    auto& go = GameObject::Create("Shot");
    go.AddComponent<Rigidbody>();
    auto& p = go.AddComponent<Projectile>();
    p.SetProjectileItem(ability, owner, target);
    Handle<GameObject> alive(&go);
    p.OnTriggerEnter(Other(hit.first, hit.second));
    world.Step(1.0f / 64.0f);
    EXPECT_FALSE(alive) << hit.first;
  }
  EXPECT_TRUE(owner->fx.empty());
}

// Player and Ally form one side and Enemy the other. A tag outside these three is on no side: NPC
// does not oppose Enemy, and an empty tag is not in a party with Player.
TEST(RpgHelperTags, SidesByTag) {
  EXPECT_TRUE(RpgHelper::EnemyTag("Player", "Enemy"));
  EXPECT_TRUE(RpgHelper::EnemyTag("Enemy", "Ally"));
  EXPECT_FALSE(RpgHelper::EnemyTag("Ally", "Player"));
  EXPECT_TRUE(RpgHelper::PartyTag("Ally", "Player"));
  EXPECT_TRUE(RpgHelper::PartyTag("Enemy", "Enemy"));
  EXPECT_FALSE(RpgHelper::PartyTag("Player", "Enemy"));
  EXPECT_FALSE(RpgHelper::EnemyTag("NPC", "Enemy"));
  EXPECT_FALSE(RpgHelper::PartyTag("", "Player"));
}

TEST_F(AbilityKindsTest, ResettingTechsRefundsOnlyTargetsThatHaveThem) {
  auto [reset, slot] = Make<ResetTechAbilityItemAttribute>();
  CountingUnit& owner = Unit("Enemy");
  CountingUnit& hero = Unit("Player");
  // Has no UnitTechs. It must still get the formula once, while the refund passes it by.
  CountingUnit& enemy = Unit("Enemy");
  auto& techs = hero.gameObject().AddComponent<UnitTechs>();
  techs.data.techTreeLevels[0] = 3;
  techs.data.techTreeLevels[4] = 1;
  techs.data.techs = {AbilitySlot(&ItemAsset("Focus"), 3)};
  techs.CalculateTech();
  reset->Calculate(slot, owner, {&hero, &enemy}, true);
  EXPECT_EQ(hero.applied, 1);
  EXPECT_EQ(enemy.applied, 1);
  // The tree levels 3 and 1 come back as 4 points; the level 3 of Focus is not added on top.
  EXPECT_EQ(Stats(hero).data.tp, 4.0f);
  EXPECT_TRUE(techs.data.techs.empty());
}

TEST_F(AbilityKindsTest, StealChanceGrowsWithTheTargetsLostHealthAndTheThiefsLuck) {
  CombatTextRecorder texts(world);
  auto [steal, slot] = Make<StealAbilityItemAttribute>();
  CountingUnit& thief = Unit("Player");
  Stats(thief).data.luck = 5.0f;
  CountingUnit& healthy = Unit("Enemy");
  Loot(healthy, "Potion", 30.0f);  // 30 + 0 + 5
  // 25 of 100 hp means that 75 percent is lost, which adds 75 to the chance.
  CountingUnit& hurt = Unit("Enemy", 25.0f);
  Loot(hurt, "Potion", 10.0f);  // 10 + 75 + 5

  // Each pair lies on either side of the chance: with 35, a roll of 36 fails and 35 succeeds; with
  // 90, it is 91 and 90.
  texts.Script({36, 35, 91, 90});
  Orv::Engine::Log::Capture log;
  steal->Execute(thief, {&healthy});
  steal->Execute(thief, {&healthy});
  steal->Execute(thief, {&hurt});
  steal->Execute(thief, {&hurt});
  EXPECT_EQ(texts.Words(), (std::vector<std::string>{"Steal Failed!", "Stole Potion!", "Steal Failed!", "Stole Potion!"}));
  EXPECT_EQ(inventory->GetQuantity(&ItemAsset("Potion")), 2);
  EXPECT_TRUE(log.Contains("Stolen Potion"));
  // All four attempts show their effects, the two failed ones included.
  EXPECT_EQ(thief.fx.size(), 4u);

  texts.Clear();
  // The earlier success emptied this target's slot. The empty script stays in force for the unit
  // without a table below.
  texts.Script({});  // nothing left: no roll
  steal->Execute(thief, {&healthy});
  EXPECT_EQ(texts.Words(), (std::vector<std::string>{"No item to steal!"}));
  CountingUnit& plain = Unit("Enemy");  // no loot table at all
  steal->Execute(thief, {&plain});
  EXPECT_EQ(texts.Words().size(), 2u);
}

TEST_F(AbilityKindsTest, AStealTheBagRefusesLeavesThePieceWithTheTarget) {
  CombatTextRecorder texts(world);
  auto [steal, slot] = Make<StealAbilityItemAttribute>();
  CountingUnit& thief = Unit("Player");
  CountingUnit& enemy = Unit("Enemy");
  LootTable& table = Loot(enemy, "SilverRing", 100.0f);
  // With a limit of 0 the bag refuses any equipment, so the steal fails even though its roll
  // succeeds.
  inventory->equipmentSlotLimit = 0;
  // The piece is made before the chance is rolled, so a piece of equipment costs two draws more
  // than a potion.
  texts.Script({0, 0, 0});  // the ring: common, level 1; the roll
  steal->Execute(thief, {&enemy});
  EXPECT_EQ(texts.Words(), (std::vector<std::string>{"Equipment Inventory is full!"}));
  // The slot must stay filled on a refusal, or the piece would be lost to both sides.
  ASSERT_TRUE(table.stealSlot);
  EXPECT_EQ(table.stealSlot->treasure.Get(), &ItemAsset("SilverRing"));

  inventory->equipmentSlotLimit = 200;
  // The retry makes the ring anew and so needs all three draws again.
  texts.Script({0, 0, 0});
  steal->Execute(thief, {&enemy});
  EXPECT_EQ(inventory->GetEquipmentSlotCount(), 1);
  EXPECT_FALSE(table.stealSlot);
}

TEST_F(AbilityKindsTest, AStealEmptiesEveryLaterFormOfABossAndAFormCycleEnds) {
  CountingUnit& first = Unit("Enemy");
  CountingUnit& second = Unit("Enemy");
  CountingUnit& third = Unit("Enemy");
  LootTable* tables[] = {&Loot(first, "Potion", 50), &Loot(second, "Potion", 50), &Loot(third, "Potion", 50)};
  first.nextPhase = &second.gameObject();
  second.nextPhase = &third.gameObject();
  third.nextPhase = &first.gameObject();  // a cycle in the data
  // Called directly, without a roll. The walk goes from first to second to third and has to end
  // there, although third leads back to first.
  tables[0]->StoleItem();
  for (LootTable* t : tables) EXPECT_FALSE(t->stealSlot);

  // A later form without a loot table ends the walk.
  CountingUnit& boss = Unit("Enemy");
  CountingUnit& bare = Unit("Enemy");
  CountingUnit& beyond = Unit("Enemy");
  LootTable& bossTable = Loot(boss, "Potion", 50);
  LootTable& beyondTable = Loot(beyond, "Potion", 50);
  boss.nextPhase = &bare.gameObject();
  bare.nextPhase = &beyond.gameObject();
  bossTable.StoleItem();
  EXPECT_FALSE(bossTable.stealSlot);
  // The walk stops at the unit without a table, so the form behind it keeps its item even though
  // the chain goes on.
  EXPECT_TRUE(beyondTable.stealSlot);
}

TEST_F(AbilityKindsTest, ASummonJoinsTheOwnersBattle) {
  world.RegisterPrefab("Imp", [](GameObject& go) {
    go.SetTag("Enemy");
    go.transform().SetPosition({4.0f, 0.0f, 2.0f});
  });
  auto kind = std::make_shared<SummonAbilityItemAttribute>();
  kind->summon = "Imp";
  auto [summon, slot] = Make(kind);
  CountingUnit& caster = Unit("Enemy");
  summon->Execute(caster, {&caster});
  ASSERT_EQ(arena.joined.size(), 1u);
  ASSERT_TRUE(arena.joined[0]);
  // The summoned battler stays where its prefab put it and is not moved to the caster at the
  // origin.
  EXPECT_EQ(arena.joined[0]->transform().position(), Vector3(4.0f, 0.0f, 2.0f));
  EXPECT_EQ(caster.fx.size(), 1u);
  // Without an arena there is no battle to join, so the act must check for null before it adds a
  // battler.
  caster.arena = nullptr;  // outside a battle nothing is made
  summon->Execute(caster, {&caster});
  EXPECT_EQ(arena.joined.size(), 1u);
}

}  // namespace
