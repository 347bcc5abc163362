/*
 * Checks how a unit's tactics pick an ability, a target and a move, and which of several tactics a
 * unit takes. The fixture places five units with fixed positions and health, and each test sets a
 * tactic's fields by hand and asks it directly, without running a battle. Random picks are fed by
 * scripted draws, mostly an index into the candidates left after filtering, so the order in which
 * units, abilities and tactics are added is part of what is expected. The last test stands apart
 * from the fixture and reads tactics from JSON.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/ai/AbilityTactic.h"
#include "battle/ai/MoveTactic.h"
#include "battle/ai/UnitTactics.h"
#include "engine/core/Transform.h"
#include "tests/battle/ai/BattleAIFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::BattleAIFixture;
using Orv::Testing::PlainAbility;
using Orv::Testing::ScriptedRandom;

namespace {

// Ayla at the origin with Brom beside her; Gob 5 away, Orc 3 away (hurt) and Imp, dead, nearest.
class TacticsTest : public BattleAIFixture {
 public:
  // Members are initialised in declaration order, which also sets the order of the unit lists.
  // Ties and scripted indexes rely on it, so reordering these lines changes results: index 1 of
  // the living enemies is Orc only because Gob is made first.
  UnitBattleController& ayla = At(Hero("Ayla"), {0, 0, 0});
  UnitBattleController& brom = At(Hero("Brom", 60.0f), {1, 0, 0});
  UnitBattleController& gob = At(Enemy("Gob", 80.0f), {0, 0, 5});
  UnitBattleController& orc = At(Enemy("Orc", 40.0f), {0, 0, 3});
  UnitBattleController& imp = At(Enemy("Imp", 0.0f), {0, 0, 1});

  static UnitBattleController& At(UnitBattleController& unit, Vector3 position) {
    unit.transform().SetPosition(position);
    return unit;
  }
  static std::string NameOf(const UnitBattleController* unit) { return unit ? unit->gameObject().name() : "none"; }
  // Ayla is always the one acting, so the ability's target type decides which side is searched:
  // her opponents for enemy, herself and Brom for ally. A null target comes back as "none".
  std::string Target(AbilityTacticTargetCondition condition, TargetType type = TargetType::enemy) {
    AbilityTactic tactic;
    tactic.targetCondition = condition;
    return NameOf(tactic.GetTarget(ayla, *Ability("A", type).ability()));
  }
  AbilitySlot Typed(const std::string& name, AbilityType type, std::vector<std::string> tags = {}) {
    return Ability(name, TargetType::enemy, [&](PlainAbility& a) {
      a.abilityType = type;
      a.tags = tags;
    });
  }
};

TEST_F(TacticsTest, AnAbilityTacticDrawsAnAbilityOfItsKind) {
  UnitAbilities& abilities = *ayla.unitAbilities;
  abilities.AddAbility(Typed("Slash", AbilityType::attack, {"blade"}));
  abilities.AddAbility(Typed("Fire", AbilityType::magic, {"flame"}));
  abilities.AddAbility(Typed("Ember", AbilityType::magic, {"flame", "blade"}));
  struct Case {
    AbilityTacticAction action;
    std::vector<double> draws;
    std::string ability;
  };
  // A draw is an index into the abilities that match, with the default attack ahead of the slots.
  // For any that is Attack, Slash, Fire, Ember, so 3 is Ember; for attack it is Attack, Slash, so
  // 1 is Slash.
  const Case cases[] = {
      {AbilityTacticAction::defaultAttack, {}, "Attack"},
      {AbilityTacticAction::any, {3}, "Ember"},  // the attack and the three slots
      {AbilityTacticAction::attack, {1}, "Slash"},
      {AbilityTacticAction::magic, {0}, "Fire"},
      {AbilityTacticAction::tags, {1}, "Ember"},  // Slash and Ember share "blade"
      {AbilityTacticAction::heal, {}, "Attack"},  // no healing ability: the default attack
      {AbilityTacticAction::buff, {}, "Attack"},
  };
  for (const Case& c : cases) {
    AbilityTactic tactic;
    tactic.action = c.action;
    // Set for every row, though only the tags action goes by it: the magic row still gives Fire,
    // which has no "blade".
    tactic.abilityTags = {"blade"};
    ScriptedRandom draws({});
    for (double d : c.draws) draws.Push(d);
    EXPECT_EQ(tactic.ChooseAbility(abilities).item->name, c.ability) << static_cast<int>(c.action);
    // A draw left over means the ability was settled without the roll its row expects.
    EXPECT_EQ(draws.Remaining(), 0u);
  }
}

TEST_F(TacticsTest, AnAbilityTacticPicksALivingTargetOfTheAbilitysSide) {
  EXPECT_EQ(Target(AbilityTacticTargetCondition::closest), "Orc");  // Imp is nearer, but dead
  EXPECT_EQ(Target(AbilityTacticTargetCondition::furthest), "Gob");
  EXPECT_EQ(Target(AbilityTacticTargetCondition::lowestHealth), "Orc");
  EXPECT_EQ(Target(AbilityTacticTargetCondition::highestHealth), "Gob");
  EXPECT_EQ(Target(AbilityTacticTargetCondition::lowestHealthPct, TargetType::ally), "Brom");
  EXPECT_EQ(Target(AbilityTacticTargetCondition::highestHealthPct, TargetType::ally), "Ayla");
  StatsOf(brom).data.hp = 100.0f;
  EXPECT_EQ(Target(AbilityTacticTargetCondition::lowestHealth, TargetType::ally), "Ayla");  // a tie: the first
  {
    // Candidates are Gob and Orc in list order, so index 1 is Orc.
    ScriptedRandom draws({1});
    EXPECT_EQ(Target(AbilityTacticTargetCondition::any), "Orc");
  }
  // Abilities aimed at the user or at a whole side get no single target, even with living enemies
  // about.
  EXPECT_EQ(Target(AbilityTacticTargetCondition::closest, TargetType::user), "none");
  EXPECT_EQ(Target(AbilityTacticTargetCondition::closest, TargetType::allEnemies), "none");
  StatsOf(gob).Kill();
  StatsOf(orc).Kill();
  EXPECT_EQ(Target(AbilityTacticTargetCondition::lowestHealth), "none");
  AbilityTactic tactic;
  // Holds although every enemy is dead by now: a valid tactic can still yield a null target.
  EXPECT_TRUE(tactic.IsValid(ayla));
  tactic.condition = AbilityTacticCondition::allyHP75;
  EXPECT_FALSE(tactic.IsValid(ayla));  // the ally-health conditions never hold
}

TEST_F(TacticsTest, AMoveTacticHoldsByTheUnitsHealth) {
  struct Case {
    MoveTacticCondition condition;
    float hp;
    bool valid;
  };
  // The health conditions other than fullHealth are upper bounds with the limit included.
  // highHealth holds at 75 and fails at 76, and it still holds at 10.
  const Case cases[] = {
      {MoveTacticCondition::any, 10, true},         {MoveTacticCondition::fullHealth, 100, true},
      {MoveTacticCondition::fullHealth, 99, false}, {MoveTacticCondition::highHealth, 76, false},
      {MoveTacticCondition::highHealth, 75, true},  {MoveTacticCondition::highHealth, 10, true},
      {MoveTacticCondition::halfHealth, 50, true},  {MoveTacticCondition::halfHealth, 51, false},
      {MoveTacticCondition::lowHealth, 25, true},   {MoveTacticCondition::lowHealth, 26, false},
  };
  for (const Case& c : cases) {
    MoveTactic tactic;
    tactic.condition = c.condition;
    StatsOf(ayla).data.hp = c.hp;
    EXPECT_EQ(tactic.IsValid(ayla), c.valid) << static_cast<int>(c.condition) << " at " << c.hp;
  }
}

TEST_F(TacticsTest, AMoveTacticGoesToTheClosestOpponentOrSomewhereNear) {
  MoveTactic tactic;
  tactic.behaviour = MoveTacticBehavior::moveToClosestEnemy;
  tactic.rangePadding = 2.0f;
  // The destination is Imp's own position; the padding of 2 is not taken off it. It counts in
  // IsMoveFinished instead, where Imp at distance 1 is within 2.
  EXPECT_EQ(tactic.UpdateMove(ayla), (Vector3{0, 0, 1}));  // dead opponents count for a move
  EXPECT_TRUE(tactic.IsMoveFinished(ayla, {}));
  At(imp, {0, 0, 3});  // as far as Orc, and later in the list: it wins the tie
  // Ties go to the last unit here, whereas an ability tactic keeps the first.
  EXPECT_EQ(NameOf(MoveTactic::GetClosestEnemy(ayla)), "Imp");
  // The destination passed is again Ayla's own position, yet the move is unfinished: for this
  // behaviour the distance to the opponent decides, and 3 is more than 2.
  EXPECT_FALSE(tactic.IsMoveFinished(ayla, {}));

  tactic.behaviour = MoveTacticBehavior::random;
  tactic.rangePadding = 5.0f;
  ScriptedRandom draws({0.25, 0.5, 1.0});  // a quarter turn about the axis, level, at the full radius
  // The point is taken around the unit itself. The draws give an offset of (0, 5, 0), and from
  // Brom at (1, 0, 0) that makes (1, 5, 0).
  const Vector3 destination = tactic.UpdateMove(brom);
  EXPECT_NEAR(destination.x, 1.0f, 1e-5f);
  EXPECT_NEAR(destination.y, 5.0f, 1e-5f);
  EXPECT_NEAR(destination.z, 0.0f, 1e-5f);
  EXPECT_FALSE(tactic.IsMoveFinished(brom, destination));
  // A random move is measured against its destination, and being 0.05 short counts as arrived.
  EXPECT_TRUE(tactic.IsMoveFinished(brom, {1.05f, 0.0f, 0.0f}));

  tactic.behaviour = MoveTacticBehavior::keepAway;
  // keepAway leaves the unit where it stands and is finished at once, whatever the destination.
  EXPECT_EQ(tactic.UpdateMove(ayla), (Vector3{0, 0, 0}));
  EXPECT_TRUE(tactic.IsMoveFinished(ayla, {9, 9, 9}));
  arena->heroes.clear();  // Gob has no opponents left
  EXPECT_EQ(MoveTactic::GetClosestEnemy(gob), nullptr);
  // With nobody to approach, the unit's own position is the fallback, so the caller still gets a
  // usable destination.
  EXPECT_EQ(MoveTactic::UpdateMoveToClosestEnemy(gob), gob.transform().position());
}

TEST_F(TacticsTest, AUnitDrawsOneOfItsTacticsThatHold) {
  auto& tactics = ayla.gameObject().AddComponent<UnitTactics>();
  MoveTactic wounded, always, healthy;
  wounded.condition = MoveTacticCondition::lowHealth;
  healthy.condition = MoveTacticCondition::fullHealth;
  tactics.moveTactics = {RefTo(&wounded), RefTo(&always), RefTo(&healthy)};
  {
    ScriptedRandom draws({1});
    // At full health wounded drops out before the draw, so index 1 is healthy; over the unfiltered
    // list it would be always.
    EXPECT_EQ(tactics.GetMoveTactic(ayla), &healthy);  // of always and healthy
  }
  AbilityTactic never;
  never.condition = AbilityTacticCondition::allyHP50;
  tactics.abilityTactics = {RefTo(&never)};
  // When no tactic holds the result is null, with no fallback tactic.
  EXPECT_EQ(tactics.GetAbilityTactic(ayla), nullptr);
}

TEST(TacticsData, ReadingReportsValuesOutsideTheEnumerations) {
  Log::Capture quiet;
  AssetDatabase db;
  // The types have to be registered before the text is loaded, since its entries name them by
  // string.
  AssetDatabase::RegisterType<AbilityTactic>("AbilityTactic");
  AssetDatabase::RegisterType<MoveTactic>("MoveTactic");
  db.LoadText(R"({"assets": [
    {"type": "AbilityTactic", "name": "Odd", "action": 9, "targetCondition": -1},
    {"type": "MoveTactic", "name": "Lost", "behaviour": 8},
    {"type": "AbilityTactic", "name": "Fine", "action": 6, "abilityTags": ["flame"], "title": {"key": "t", "defaultValue": "Heal"}}
  ]})",
              "tactics.json");
  std::string errors;
  for (const auto& e : db.Errors()) errors += e + "\n";
  EXPECT_NE(errors.find("'action': 9 is outside 0 to 7"), std::string::npos) << errors;
  EXPECT_NE(errors.find("'targetCondition': -1 is outside 0 to 6"), std::string::npos) << errors;
  EXPECT_NE(errors.find("'behaviour': 8 is outside 0 to 7"), std::string::npos) << errors;
  // Odd gives two errors and Lost one, so a bad value does not stop the remaining fields or assets
  // from being read.
  EXPECT_EQ(db.Errors().size(), 3u) << errors;
  const auto* fine = db.Get<AbilityTactic>("Fine");
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->action, AbilityTacticAction::heal);
  // Fields the JSON leaves out, such as this one and rangePadding, keep their defaults.
  EXPECT_EQ(fine->behaviour, AbilityTacticBehaviour::moveToRange);
  EXPECT_EQ(fine->rangePadding, 1.0f);
  EXPECT_EQ(fine->title.defaultValue, "Heal");
}

}  // namespace
