/*
 * Checks how an AI-driven battler turns an ability into a list of targets, and what becomes of
 * that list when units die, vanish or stand up before it is used. A fixture builds two small
 * sides, an ability slot goes to the AI under test, and the resulting names or action are compared
 * as text such as "A -> Gob Orc". ScriptedRandom supplies the random picks as indexes into a
 * candidate list, so the expected names depend on the order of the units. A second fixture covers
 * a battler on the enemy side that tries its abilities in shuffled order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/ai/UnitBattleAIPlayer.h"
#include "battle/ai/UnitBattleAIRandomSpell.h"
#include "engine/core/Runner.h"
#include "tests/battle/ai/BattleAIFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Common::Tags;
using Orv::Testing::BattleAIFixture;
using Orv::Testing::ScriptedRandom;

namespace {

using NameList = std::vector<std::string>;

// Heroes Ayla (the unit that decides), Brom (dead) and Cyra; enemies Gob, Imp (dead) and Orc.
class BaseAITest : public BattleAIFixture {
 public:
  // Members are created in this order and the target lists come out in it, so moving one changes
  // whom a scripted draw picks. Zero HP is what makes Brom and Imp dead. Among the living, Cyra
  // (40) is below Ayla (90), and Orc (30) is below Gob (70).
  UnitBattleAIPlayer& ai = Battler<UnitBattleAIPlayer>("Ayla", Tags::player, 90.0f);
  UnitBattleController& brom = Hero("Brom", 0.0f);
  UnitBattleController& cyra = Hero("Cyra", 40.0f);
  UnitBattleController& gob = Enemy("Gob", 70.0f);
  UnitBattleController& imp = Enemy("Imp", 0.0f);
  UnitBattleController& orc = Enemy("Orc", 30.0f);

  NameList Auto(TargetType type) { return Names(ai.GetAutoTargets(*Ability("A", type).ability())); }
  NameList Lowest(TargetType type) { return Names(ai.GetLowestHpTarget(*Ability("A", type).ability())); }
};

TEST_F(BaseAITest, AutomaticTargetsByTargetType) {
  struct Case {
    TargetType type;
    std::vector<double> draws;
    NameList targets;
  };
  // A draw indexes the candidates that remain after filtering by life: for an enemy type that is
  // Gob, Orc, so 1 gives Orc, not the dead Imp. The dead-ally pick uses a draw even though Brom is
  // the sole candidate, while the party-wide types use none. A type value of 42 gives an empty
  // list.
  const Case cases[] = {
      {TargetType::user, {}, {"Ayla"}},
      {TargetType::ally, {1}, {"Cyra"}},  // drawn among the living: Ayla, Cyra
      {TargetType::randomAlly, {0}, {"Ayla"}},
      {TargetType::enemy, {1}, {"Orc"}},  // among Gob, Orc
      {TargetType::randomEnemy, {0}, {"Gob"}},
      {TargetType::allAllies, {}, {"Ayla", "Cyra"}},
      {TargetType::allEnemies, {}, {"Gob", "Orc"}},
      {TargetType::allyDead, {0}, {"Brom"}},
      {TargetType::allAlliesDead, {}, {"Brom"}},
      {TargetType::all, {}, {"Ayla", "Cyra", "Gob", "Orc"}},
      {static_cast<TargetType>(42), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ScriptedRandom draws({});
    for (double d : c.draws) draws.Push(d);
    EXPECT_EQ(Auto(c.type), c.targets);
    // A leftover value means the pick took fewer draws than the case allows for.
    EXPECT_EQ(draws.Remaining(), 0u);
  }
}

TEST_F(BaseAITest, LowestHpTargetsTakeTheFirstOfEqualsAndNeverTheDead) {
  StatsOf(gob).data.hp = 30.0f;  // as low as Orc, and first in the arena's list
  ScriptedRandom noDraws({});
  EXPECT_EQ(Lowest(TargetType::enemy), NameList{"Gob"});
  // HP decides even for a random type here. The party-wide types below ignore HP and return the
  // whole living side.
  EXPECT_EQ(Lowest(TargetType::randomEnemy), NameList{"Gob"});
  EXPECT_EQ(Lowest(TargetType::ally), NameList{"Cyra"});
  EXPECT_EQ(Lowest(TargetType::allAllies), (NameList{"Ayla", "Cyra"}));
  EXPECT_EQ(Lowest(TargetType::allEnemies), (NameList{"Gob", "Orc"}));
  EXPECT_TRUE(Lowest(TargetType::allyDead).empty());  // the candidates are dead, the pick takes the living
  EXPECT_FALSE(ai.GetLowestHpTarget(Ability("Revive", TargetType::allyDead)).has_value());
}

TEST_F(BaseAITest, ADefaultAttackWithNobodyToHitHasNoTargetList) {
  StatsOf(gob).Kill();
  StatsOf(orc).Kill();
  ScriptedRandom noDraws({});
  // The dash means the action has no target list at all. An action printed as "A ->" has a list
  // that is present but empty.
  EXPECT_EQ(Action(ai.GetItemTarget()), "Attack -> -");
  EXPECT_EQ(Action(ai.GetValidItemTarget()), "Attack -> -");
}

TEST_F(BaseAITest, RepeatTargetsKeepTheLivingOrDrawAgain) {
  const BattlerList previous{&gob, &orc};
  // The first call must not draw: it keeps both living targets, although the type aims at one. The
  // 1 then picks Orc for the random enemy and the 0 picks Ayla, who was not among the previous
  // targets. Had the first call used the 1, the second would have returned Gob.
  ScriptedRandom draws({1, 0});
  EXPECT_EQ(Names(ai.GetRepeatTargets(*Ability("A", TargetType::enemy).ability(), previous)), (NameList{"Gob", "Orc"}));
  EXPECT_EQ(Names(ai.GetRepeatTargets(*Ability("A", TargetType::randomEnemy).ability(), previous)), NameList{"Orc"});
  EXPECT_EQ(Names(ai.GetRepeatTargets(*Ability("A", TargetType::randomAlly).ability(), previous)), NameList{"Ayla"});
  EXPECT_TRUE(ai.GetRepeatTargets(*Ability("A", TargetType::allAlliesDead).ability(), {&brom}).empty());
  StatsOf(gob).Kill();
  const auto* single = Ability("A", TargetType::enemy).ability();
  EXPECT_TRUE(ai.GetRepeatTargets(*single, {&gob}).empty());  // the kept target died
}

TEST_F(BaseAITest, TheCleanUpReplacesTargetsThatDiedMeanwhile) {
  struct Case {
    const char* what;
    TargetType type;
    std::optional<BattlerList> targets;
    std::vector<double> draws;
    std::string result;
  };
  // A single-target ability left without a valid target falls back to a new pick, whereas a
  // party-wide one ends with an empty list. The scripted 0 is used up even when one listed target
  // is still alive. In the first revive case, draw 0 would give Ayla if the living were not
  // filtered out beforehand.
  const std::vector<Case> cases = {
      {"a single target that died: a random living opponent", TargetType::enemy, BattlerList{&imp}, {1}, "A -> Orc"},
      {"a single target alive stays", TargetType::enemy, BattlerList{&imp, &gob}, {0}, "A -> Gob"},
      {"no list: automatic targets", TargetType::enemy, std::nullopt, {0}, "A -> Gob"},
      {"a party-wide ability keeps the living", TargetType::allEnemies, BattlerList{&gob, &imp, &orc}, {}, "A -> Gob Orc"},
      {"a party-wide ability whose targets all died keeps none", TargetType::allEnemies, BattlerList{&imp}, {}, "A ->"},
      {"a revive keeps the dead only", TargetType::allyDead, BattlerList{ai.unit, &brom}, {0}, "A -> Brom"},
      {"a revive whose target stood up meanwhile", TargetType::allyDead, BattlerList{&cyra}, {0}, "A -> Brom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRandom draws({});
    for (double d : c.draws) draws.Push(d);
    auto action = std::make_shared<ItemTarget>(Ability("A", c.type), c.targets);
    ai.CleanupItemTarget(*action);
    EXPECT_EQ(Action(action), c.result);
    EXPECT_EQ(draws.Remaining(), 0u);
  }
  // A single target with nobody left to aim at: no list, which the execute state backs out of.
  StatsOf(brom).data.hp = 10.0f;
  // At 10 HP Brom counts as living, so no hero is dead and the fallback pick has no candidate
  // either.
  auto revive = std::make_shared<ItemTarget>(Ability("Revive", TargetType::allyDead), BattlerList{});
  ai.CleanupItemTarget(*revive);
  EXPECT_EQ(Action(revive), "Revive -> -");
}

TEST_F(BaseAITest, TheCleanUpDropsADestroyedTarget) {
  // The action is built before Orc is destroyed, so its list still refers to a unit that no longer
  // exists when the clean-up runs.
  auto action = std::make_shared<ItemTarget>(Ability("A", TargetType::allEnemies), BattlerList{&gob, &orc});
  Destroy(&orc.gameObject());
  Runner::RunFrames(world, 1);  // freed at the end of the frame
  ScriptedRandom noDraws({});
  ai.CleanupItemTarget(*action);
  EXPECT_EQ(Action(action), "A -> Gob");
}

TEST_F(BaseAITest, AConfusedUnitDrawsFromBothSidesItselfIncluded) {
  // Opponents first, then its own side: Gob Imp Orc Ayla Brom Cyra.
  struct Case {
    double draw;
    std::string action;
  };
  // The dead are not filtered out here, so the index runs from 0 to 5: 3 is the first of the
  // unit's own side, Ayla herself, and 1 is the dead Imp.
  for (const Case& c : std::vector<Case>{{3, "Attack -> Ayla"}, {5, "Attack -> Cyra"}, {1, "Attack -> Imp"}}) {
    ScriptedRandom draws({c.draw});
    EXPECT_EQ(Action(ai.GetConfuseItemTarget()), c.action);
  }
  // A dead draw: the clean-up gives the single-target attack a random living opponent.
  ScriptedRandom draws({4, 1});
  auto action = ai.GetConfuseItemTarget();
  EXPECT_EQ(Action(action), "Attack -> Brom");
  ai.CleanupItemTarget(*action);
  EXPECT_EQ(Action(action), "Attack -> Orc");
}

TEST_F(BaseAITest, BuffsAndNerfsGoToThoseWhoLackTheirStatuses) {
  const StatusEffect& haste = Status("Haste");
  const StatusEffect& blind = Status("Blind");
  const AbilitySlot hasteOne = Inflicting("Haste", TargetType::ally, haste);
  const AbilitySlot hasteAll = Inflicting("HasteAll", TargetType::allAllies, haste);
  const AbilitySlot blindAll = Inflicting("BlindAll", TargetType::allEnemies, blind);
  Carry(*ai.unit, haste);
  // One draw is for the first single-target buff and one for its fallback near the end. The
  // party-wide calls in between take none, since they go to all living units that lack the status.
  ScriptedRandom draws({0, 0});
  EXPECT_EQ(Action(ai.Buff(hasteOne)), "Haste -> Cyra");  // Brom lacks it too, but is dead
  EXPECT_EQ(Action(ai.Buff(hasteAll)), "HasteAll -> Cyra");
  Carry(gob, blind);
  EXPECT_EQ(Action(ai.Nerf(blindAll)), "BlindAll -> Orc");
  Carry(cyra, haste);
  // Everyone living carries it: the single-target buff still finds a random living ally, the
  // party-wide one nothing.
  EXPECT_EQ(Action(ai.Buff(hasteOne)), "Haste -> Ayla");
  // The result is a null action, not an action with an empty list, so callers have to check the
  // pointer.
  EXPECT_EQ(ai.Buff(hasteAll), nullptr);
  EXPECT_EQ(ai.Buff(Ability("NoStatus", TargetType::allAllies)), nullptr);  // nothing to lack
  EXPECT_EQ(draws.Remaining(), 0u);
}

TEST_F(BaseAITest, AChoiceTheUnitCannotUseBecomesTheDefaultAttack) {
  // An AI whose choice is fixed to one spell, so that GetValidItemTarget can be seen accepting or
  // replacing it.
  struct Spell : UnitBattleAI {
    AbilitySlot spell;
    ItemTargetPtr GetItemTarget() override { return CastOnAutoTargets(spell); }
  };
  auto& caster = Battler<Spell>("Mage", Tags::player);
  caster.spell = Ability("Fire", TargetType::allEnemies,
                         [](Orv::Testing::PlainAbility& a) { a.abilityAttributeSlots = {{AbilityAttributeSlotId::useCostMp, 60.0f, 0.0f}}; });
  // Fire hits the whole side and needs no draw. The 1 is for the default attack that replaces it,
  // picking Orc from Gob, Orc.
  ScriptedRandom draws({1});
  EXPECT_EQ(Action(caster.GetValidItemTarget()), "Attack -> Orc");  // 60 MP of 50
  caster.spell = Ability("Fire", TargetType::allEnemies);
  EXPECT_EQ(Action(caster.GetValidItemTarget()), "Fire -> Gob Orc");
  StatsOf(*caster.unit).statusEffectsStatChange.silence = 1.0f;
  // The earlier script's single value went to the refusal over MP, so the attack that replaces the
  // silenced spell needs a draw of its own.
  ScriptedRandom silenced({0});
  EXPECT_EQ(Action(caster.GetValidItemTarget()), "Attack -> Gob");
}

TEST_F(BaseAITest, TheTurnCounterStartsAgainWithEveryBattle) {
  ai.IncrementTurnCounter();
  ai.IncrementTurnCounter();
  EXPECT_EQ(ai.turnCounter, 2);
  ai.ResetAI();
  EXPECT_EQ(ai.turnCounter, 0);
  // The default attack, which this unit uses in the tests above, does not appear in its ability
  // list.
  EXPECT_TRUE(ai.GetAbilities().empty());
}

// The deciding unit stands on the enemy side here, so its opponents are the heroes and Ayla is the
// one unit an attack can hit. Gob and the Shaman are both alive, which leaves a revive without a
// target.
class RandomSpellTest : public BattleAIFixture {
 public:
  UnitBattleController& hero = Hero("Ayla");
  UnitBattleController& gob = Enemy("Gob");
  UnitBattleAIRandomSpell& ai = Battler<UnitBattleAIRandomSpell>("Shaman", Tags::enemy);

  void Learn(const AbilitySlot& slot) { ai.unitAbilities->AddAbility(slot); }
};

TEST_F(RandomSpellTest, ARandomAbilityThatHasTargetsOrTheDefaultAttack) {
  Learn(Ability("Revive", TargetType::allyDead));  // nobody of its side is dead
  Learn(Ability("Fire", TargetType::allEnemies));
  {
    // Attack, Revive, Fire shuffled by two draws of 0: Revive, Fire, Attack. Revive has no
    // target, so Fire decides.
    ScriptedRandom draws({0, 0});
    EXPECT_EQ(Action(ai.GetItemTarget()), "Fire -> Ayla");
  }
  // With this flag the default attack is no longer shuffled in among the abilities, but it remains
  // the fallback when none of them has a target.
  ai.spellOnly = true;
  // Empties the learned slots. If Fire stayed, it would find Ayla and the fallback would not be
  // reached.
  ai.unitAbilities->InitData();
  Learn(Ability("Revive", TargetType::allyDead));
  ScriptedRandom draws({0});  // no shuffle draw for one slot; the attack's target
  EXPECT_EQ(Action(ai.GetItemTarget()), "Attack -> Ayla");
  ai.unitAbilities->InitData();
  // With no ability to try, the fallback is immediate and the draw picks the attack's target.
  ScriptedRandom none({0});
  EXPECT_EQ(Action(ai.GetItemTarget()), "Attack -> Ayla");
}

}  // namespace
