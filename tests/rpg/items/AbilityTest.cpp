/*
 * Pins down how an ability reads its numbers per level, classifies its targets, animates its owner
 * and strikes, and how older records and the item button load. The value tests wrap a table of
 * rows in an item and read it through an AbilitySlot, which pairs an item with a level. The
 * animation and combat tests build battlers in the fixture's world, all driven by one shared
 * animator controller. Execute and Calculate are tested as separate steps: Execute hands the
 * effect and its targets to the owner, while Calculate rolls the hits and lowers hit points.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "rpg/items/AbilityButton.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/AbilityTemplate.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/units/StatSlot.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/FakeBattleUnit.h"
#include "tests/support/rpg/RpgFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::FakeBattleUnit;
using Orv::Testing::MakeAbilityItem;
using Orv::Testing::PlainAbility;
using Orv::Testing::RpgFixture;
using Id = AbilityAttributeSlotId;

namespace {

// With no rows the ability has an empty table, which is how the tests below reach the default
// values.
std::shared_ptr<PlainAbility> Ability(std::vector<AbilityAttributeSlot> rows = {}) {
  auto a = std::make_shared<PlainAbility>();
  a->abilityAttributeSlots = std::move(rows);
  return a;
}

class AbilityTest : public RpgFixture {
 protected:
  // A battler with anchors (bottom at y 0.25), stats and an animator whose triggers lead to
  // states of the same name.
  FakeBattleUnit& MakeBattler(const std::string& name) {
    auto& go = GameObject::Create(name);
    auto& points = go.AddComponent<AreaPoints>();
    auto& bottom = GameObject::Create("Bottom", &go.transform());
    bottom.transform().SetLocalPosition({0.0f, 0.25f, 0.0f});
    points.bottom = &bottom.transform();
    go.AddComponent<UnitStats>();
    // The animator receives the address of the fixture's controller, so the battlers of a test
    // share its states, and the controller has to stay alive while they are advanced.
    go.AddComponent<Animator>().SetController(&controller);
    return go.AddComponent<FakeBattleUnit>();
  }

  AbilityTest() {
    controller.name = "Battler";
    controller.states = {{"Idle", 1.0f, true, 1.0f, {}, {}}};
    // Each name serves as trigger, state and transition condition at once, so setting a trigger
    // moves Idle to the state of that name. A kind that sets none of these three triggers stays in
    // Idle.
    for (const char* t : {"Attack", "Magic", "Use"}) {
      controller.parameters.push_back({t, AnimatorParameterType::Trigger});
      controller.states.push_back({t, 1.0f, false, 1.0f, {}, {}});
      controller.transitions.push_back({"Idle", t, {{t, ConditionMode::If, 0.0f}}, false, 1.0f});
    }
  }

  AnimatorController controller;
};

TEST_F(AbilityTest, TableValuesCountLevelOneWhileStatModifiersDoNot) {
  auto item = MakeAbilityItem("Fire", Ability({{Id::baseValue, 10.0f, 5.0f},
                                               {Id::baseValue, 99.0f, 0.0f},  // a second row of an id is ignored
                                               {Id::numRepeat, 2.9f, 0.0f},
                                               {Id::useCostMp, 2.0f, 0.5f}}));
  struct Case {
    int32_t level;
    float baseValue;
    float statModifier;  // a stat slot {val 10, valPerLevel 5} at the same level
  };
  // The table adds valPerLevel once per level, so level 3 gives 10 + 5 x 3 = 25. The stat slot
  // starts counting after level 1, so it gives 10 + 5 x 2 = 20. At level 0 the stat slot stays at
  // 10 instead of dropping to 5.
  const Case cases[] = {{1, 15.0f, 10.0f}, {3, 25.0f, 20.0f}, {0, 10.0f, 10.0f}};
  const StatSlot modifier(StatSlotId::atk, 10.0f, 5.0f);
  for (const Case& c : cases) {
    AbilitySlot slot(item.get(), c.level);
    EXPECT_EQ(slot.GetBaseValue(), c.baseValue) << "level " << c.level;
    EXPECT_EQ(modifier.GetVal(c.level), c.statModifier) << "level " << c.level;
  }
  AbilitySlot slot(item.get(), 1);
  // The row holds 2.9 and gains nothing per level; the count is cut to 2, not rounded to 3.
  EXPECT_EQ(slot.GetNumRepeat(), 2);
  EXPECT_EQ(slot.GetUseCostSta(), 1.0f) << "no stamina row costs a full gauge";
  EXPECT_EQ(slot.GetCastTime(), 0.0f);
  EXPECT_EQ(slot.GetInfo(), "<size=80%>MP<size=100%> 2.5");
  // The cost follows the table rule, 2 + 0.5 x 6 = 5 at level 6, and a whole number is printed
  // without decimals, while level 1 shows 2.5.
  EXPECT_EQ(AbilitySlot(item.get(), 6).GetInfo(), "<size=80%>MP<size=100%> 5");

  // The row's own form, with its squared term, is not what the ability reads.
  AbilityAttributeSlot row(Id::baseValue, 10.0f, 5.0f);
  row.percIncrease = 2.0f;
  // At level 3 the row gives 10 + 5 x 3 + 2 x 3 x 3 = 43. The same val and valPerLevel read
  // through an AbilitySlot give 25, so the two forms must not be swapped.
  EXPECT_EQ(row.GetVal(3), 43.0f);
}

TEST_F(AbilityTest, EmptyTablesAndSlotsReadTheDefaults) {
  auto item = MakeAbilityItem("Wait", Ability());
  AbilitySlot slot(item.get());
  // Stamina is the one cost whose default is not zero: a missing row means 1, and a slot without
  // any item answers the same. Code that treats a missing row as free would break this.
  EXPECT_EQ(slot.GetUseCostSta(), 1.0f);
  EXPECT_EQ(slot.GetUseCostMp(), 0.0f);
  EXPECT_EQ(slot.GetNumRepeat(), 0);
  AbilitySlot empty;
  EXPECT_EQ(empty.ability(), nullptr);
  EXPECT_EQ(empty.GetUseCostSta(), 1.0f);
  EXPECT_EQ(empty.GetBaseValue(), 0.0f);
  EXPECT_EQ(AbilitySlot(&ItemAsset("Potion")).ability(), nullptr) << "an item without an ability";

  auto negative = MakeAbilityItem("Odd", Ability({{Id::numRepeat, -1.5f, 0.0f}}));
  EXPECT_EQ(AbilitySlot(negative.get()).GetNumRepeat(), -1) << "truncated toward zero";
}

TEST_F(AbilityTest, SlotsAreEqualByItemAndLevelAndFollowTheirItem) {
  auto fire = MakeAbilityItem("Fire", Ability());
  auto ice = MakeAbilityItem("Ice", Ability());
  // Equality needs both parts to match: the same item at another level differs, and so does
  // another item at the same level.
  EXPECT_FALSE(AbilitySlot(fire.get(), 1) == AbilitySlot(fire.get(), 2));
  EXPECT_TRUE(AbilitySlot(fire.get(), 2) == AbilitySlot(fire.get(), 2));
  EXPECT_FALSE(AbilitySlot(fire.get(), 1) == AbilitySlot(ice.get(), 1));

  AbilitySlot slot(fire.get());
  EXPECT_EQ(slot.ability(), fire->GetAbility());
  // The copy is taken after slot.ability() has been read, so it covers copying a slot whose
  // ability was already looked up.
  AbilitySlot copy(slot);
  EXPECT_EQ(copy.ability(), fire->GetAbility());
  slot.item = RefTo(ice.get());  // the cached ability must not outlive the item it came from
  EXPECT_EQ(slot.ability(), ice->GetAbility());
  // The copy has already answered with the fire ability, so assignment must replace that answer
  // along with the item.
  copy = slot;
  EXPECT_EQ(copy.ability(), ice->GetAbility());
}

TEST_F(AbilityTest, TargetShapes) {
  struct Case {
    TargetType type;
    bool single, dead, needed;
  };
  // Being single and needing a target are separate properties. The user and the two random kinds
  // act on one unit yet need no target, so only ally, enemy and allyDead have both flags set.
  const Case cases[] = {
      {TargetType::user, true, false, false},         {TargetType::ally, true, false, true},
      {TargetType::enemy, true, false, true},         {TargetType::allAllies, false, false, false},
      {TargetType::allEnemies, false, false, false},  {TargetType::allyDead, true, true, true},
      {TargetType::allAlliesDead, false, true, false}, {TargetType::all, false, false, false},
      {TargetType::randomEnemy, true, false, false},  {TargetType::randomAlly, true, false, false},
  };
  PlainAbility a;
  for (const Case& c : cases) {
    a.targetType = c.type;
    EXPECT_EQ(a.IsSingleTarget(), c.single) << static_cast<int>(c.type);
    EXPECT_EQ(a.IsDeadTarget(), c.dead) << static_cast<int>(c.type);
    EXPECT_EQ(a.IsTargetNeeded(), c.needed) << static_cast<int>(c.type);
  }
  EXPECT_FALSE(a.Usable(nullptr, {})) << "the base kind is never usable";
}

TEST_F(AbilityTest, OwnerAnimationByKindAndOwnerEffectAtTheBottomAnchor) {
  const Quaternion templateTurn = Math::Euler(0.0f, 90.0f, 0.0f);
  // The prefab carries a turn of its own, which the owner lacks, so the rotation check below shows
  // that the effect keeps the prefab's turn when it is placed.
  world.RegisterPrefab("Sparks", [&](GameObject& go) { go.transform().SetRotation(templateTurn); });
  struct Case {
    AnimationType type;
    const char* state;
  };
  const Case cases[] = {{AnimationType::attack, "Attack"},   {AnimationType::magic, "Magic"},
                        {AnimationType::use, "Use"},         {AnimationType::heal, "Idle"},
                        {AnimationType::special1, "Magic"}, {AnimationType::special2, "Magic"},
                        {AnimationType::special3, "Magic"}};
  for (const Case& c : cases) {
    FakeBattleUnit& owner = MakeBattler("Owner");
    owner.transform().SetPosition({4.0f, 0.0f, 0.0f});
    PlainAbility a;
    a.animationType = c.type;
    a.ownerFx = "Sparks";
    a.AnimateOwnerEnter(owner);
    // The trigger only takes effect when the animator advances; one frame is enough to leave Idle.
    // The heal kind is expected to remain there, and the three special kinds play Magic.
    owner.GetAnimator()->Advance(Runner::kFrame);
    EXPECT_EQ(owner.GetAnimator()->GetCurrentAnimatorStateInfo().name, c.state) << static_cast<int>(c.type);
  }
  GameObject* spark = GameObject::Find("Sparks");
  ASSERT_NE(spark, nullptr) << "the heal kind still shows its owner effect";
  // The owner stands at x 4 and its bottom anchor is 0.25 above it, which gives (4, 0.25, 0). The
  // owners in the loop all share that position, so it does not matter which spark the search
  // returns.
  EXPECT_EQ(spark->transform().position(), Vector3(4.0f, 0.25f, 0.0f));
  EXPECT_EQ(spark->transform().rotation(), templateTurn);
}

TEST_F(AbilityTest, ExecuteShowsEffectsAndCalculateHitsEachTargetInOrder) {
  FakeBattleUnit& owner = MakeBattler("Owner");
  FakeBattleUnit& first = MakeBattler("First");
  FakeBattleUnit& second = MakeBattler("Second");
  // The assignment runs from right to left: hp becomes 50 first, then maxHp takes the same value.
  for (FakeBattleUnit* u : {&first, &second}) u->GetUnitStats()->data.maxHp = u->GetUnitStats()->data.hp = 50.0f;
  auto item = MakeAbilityItem("Bolt", Ability({{Id::baseValue, 10.0f, 0.0f}}));
  const AbilityItemAttribute& bolt = *item->GetAbility();
  // The item hands out its ability as const, so the cast is needed to set the type on the very
  // object that Execute and Calculate are called on.
  const_cast<AbilityItemAttribute&>(bolt).abilityType = AbilityType::magic;

  bolt.Execute(owner, {&first, &second});
  ASSERT_EQ(owner.fx.size(), 1u);
  EXPECT_EQ(owner.fx[0].ability, &bolt);
  EXPECT_EQ(owner.fx[0].targets, (BattleUnitList{&first, &second}));

  Orv::Testing::ScriptedRandom random({99, 10, 99, 10});  // per target: critical roll, variance
  // The null entry is skipped without drawing a number: two real targets use two rolls each, which
  // empties the script of four. With the critical roll at 99 each hit takes the base 10, so 50
  // falls to 40. The single hit per target also shows that Execute had struck nobody.
  bolt.Calculate(AbilitySlot(item.get()), owner, {&first, nullptr, &second}, false);
  ASSERT_EQ(first.hits.size(), 1u);
  ASSERT_EQ(second.hits.size(), 1u);
  EXPECT_EQ(first.GetUnitStats()->data.hp, 40.0f);
  EXPECT_EQ(second.GetUnitStats()->data.hp, 40.0f);
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(AbilityTest, OlderAbilityRecordsAndTheButtonFace) {
  AssetDatabase db;
  // Enums are stored as numbers in these records, so 4 must keep meaning allEnemies and 0 melee;
  // reordering either enum would change what existing data loads as.
  db.LoadText(R"({"type": "AbilityTemplate", "ability": {"baseValue": 12, "targetType": 4, "rangeType": 0}})",
              "OldFire.json");
  ASSERT_TRUE(db.Errors().empty()) << db.Errors().front();
  // The asset is looked up by its file name without the extension.
  const AbilityTemplate* old = db.Get<AbilityTemplate>("OldFire");
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->ability.baseValue, 12.0f);
  EXPECT_EQ(old->ability.targetType, TargetType::allEnemies);
  EXPECT_EQ(old->ability.rangeType, RangeType::melee);
  // The record names neither variance nor numRepeat, so both come from the template's defaults.
  // The repeat default is 1 here, whereas an ability table without that row reads 0.
  EXPECT_EQ(old->ability.variance, 1.0f);
  EXPECT_EQ(old->ability.numRepeat, 1);

  auto& face = GameObject::Create("Button");
  auto& button = face.AddComponent<AbilityButton>();
  button.icon = &GameObject::Create("Icon", &face.transform()).AddComponent<Image>();
  button.SetupAbility(&ItemAsset("BronzeSword"));
  EXPECT_EQ(button.abilityItem.Get(), &ItemAsset("BronzeSword"));
  EXPECT_EQ(button.icon->sprite, ItemAsset("BronzeSword").icon);
}

}  // namespace
