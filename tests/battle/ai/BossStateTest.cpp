#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/ShapeRenderer.h"
#include "tests/battle/ai/BossFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::BossFixture;
using Orv::Vellora::BossAI;
using Orv::Vellora::UnitBattleAIShiftySlime;

namespace {

using Strings = std::vector<std::string>;

class BossStateTest : public BossFixture {};

// A special used at one choice is barred for the next five and free again at the sixth; the
// counters fall at every choice and are not reset between battles.
TEST_F(BossStateTest, DargonsSpecialIsFreeAgainAtTheSixthChoiceAfterIt) {
  auto& dargon = Dargon(1, /*canSpecial1=*/true);
  EXPECT_EQ(Choose(dargon, 1, {}), "Tail -> Ayla Brom Cyra");  // its opening move
  EXPECT_EQ(dargon.special1cdctr, 5);
  dargon.ResetAI();  // a new battle keeps the cooldown
  // Turns that are no multiple of 3 or 4: the special's line is passed over, the spell roll fails.
  for (int32_t turn : {2, 5, 7, 10, 11}) EXPECT_EQ(Choose(dargon, turn, {99, 0}), "Attack -> Ayla") << turn;
  EXPECT_EQ(dargon.special1cdctr, 0);
  EXPECT_EQ(Choose(dargon, 13, {20}), "Tail -> Ayla Brom Cyra");  // counter -1: free, and its roll wins
}

TEST_F(BossStateTest, DargonWithItsSecondSpecialOpensEveryBattleWithIt) {
  auto& dargon = Dargon(1, true, true);
  EXPECT_EQ(Choose(dargon, 1, {}), "Inferno -> Ayla Brom Cyra");
  dargon.ResetAI();
  EXPECT_EQ(Choose(dargon, 1, {}), "Inferno -> Ayla Brom Cyra");  // still cooling down, but it opens
  EXPECT_EQ(dargon.special1cdctr, -2);  // never used: it only falls
}

TEST_F(BossStateTest, RitaUsesDargonsCooldowns) {
  auto& rita = Rita(1, false, true);
  EXPECT_EQ(Choose(rita, 1, {}), "King -> Boss");
  EXPECT_EQ(Choose(rita, 2, {20}), "Rain -> Ayla Brom Cyra");  // free from the start, on its roll
  EXPECT_EQ(Choose(rita, 4, {61, 1}), "Attack -> Brom");         // barred: no roll for it
}

// The counter counts every choice, plain attacks included, and the weighing leaves the
// shockwave out (weight 0) until the cooldown has passed.
TEST_F(BossStateTest, TheRocksShockwaveWaitsForItsCooldown) {
  auto& rock = Rock(1);
  // Throw 30, shockwave 0 or 30, harden 30, counter 30; the draw of 45 lands on harden while
  // the shockwave weighs nothing, on the shockwave once it weighs 30.
  const std::vector<double> weighing{40, 0, 45};
  EXPECT_EQ(Choose(rock, 1, {41, 0}), "Attack -> Ayla");
  EXPECT_EQ(Choose(rock, 2, weighing), "Harden -> Boss");
  EXPECT_EQ(Choose(rock, 3, weighing), "Harden -> Boss");
  EXPECT_EQ(Choose(rock, 4, weighing), "Shockwave -> Ayla Brom Cyra");
  EXPECT_EQ(rock.quakeCooldownCtr, 0);
  for (int32_t turn : {5, 6, 7}) EXPECT_EQ(Choose(rock, turn, weighing), "Harden -> Boss") << turn;
  rock.ResetAI();  // the cooldown carries over into the next battle
  EXPECT_EQ(Choose(rock, 1, weighing), "Shockwave -> Ayla Brom Cyra");
}

// Entries of weight 0 are never chosen, also when the draw lands on the sum of the weights.
TEST_F(BossStateTest, AWeighingNeverPicksAnEntryOfWeightZero) {
  auto& rock = Rock(1);
  Carry(*rock.unit, *rock.counter.ability()->statusEffectChances.front().statusEffect);
  // Throw 30, shockwave 0, harden 30, counter 0 (it already counters): 60 is the sum.
  EXPECT_EQ(Choose(rock, 1, {40, 0, 60}), "Harden -> Boss");
  // The stance back in the weighing, last and at weight 0: the draw on the sum is not its.
  rock.unit->statusSlots.clear();
  rock.counterChance = 0.0f;
  EXPECT_EQ(Choose(rock, 2, {40, 0, 60}), "Harden -> Boss");
  rock.throwRockChance = 0.0f;
  rock.hardenChance = 0.0f;
  // Nothing weighs anything: the plain attack, on targets of its own.
  EXPECT_EQ(Choose(rock, 3, {40, 0, 1}), "Attack -> Brom");
}

// A counter stance the rock already holds is no entry of the weighing at all: its targets are
// not drawn for.
TEST_F(BossStateTest, TheRocksHeldCounterStanceDrawsNothing) {
  auto& rock = Rock(2);
  rock.counter = Inflicting("Counter", TargetType::ally, Status("Countering"));
  const std::vector<double> weighing{40, 0, 45};  // the spell roll, the throw's target, the weight
  Carry(*rock.unit, *rock.counter.ability()->statusEffectChances.front().statusEffect);
  EXPECT_EQ(Choose(rock, 1, weighing), "Harden -> Boss");
  rock.unit->statusSlots.clear();
  // Not held: the stance's ally is drawn before the weighing (30 30 30 30 with the shockwave at 0).
  EXPECT_EQ(Choose(rock, 2, {40, 0, 1, 65}), "Counter -> Minion1");
}

TEST_F(BossStateTest, TheKingSlimeAlternatesItsDefensiveMovesAcrossBattles) {
  auto& slime = KingSlime(1);
  EXPECT_EQ(Choose(slime, 1, {51}), "Soften -> Boss");  // the first one ever: a coin
  EXPECT_EQ(Choose(slime, 4, {}), "Harden -> Boss");
  EXPECT_EQ(Choose(slime, 8, {}), "Soften -> Boss");
  slime.ResetAI();
  EXPECT_EQ(Choose(slime, 1, {}), "Harden -> Boss");
  EXPECT_EQ(Choose(slime, 12, {}), "Soften -> Boss");
  auto& other = KingSlime(1);
  EXPECT_EQ(Choose(other, 1, {50}), "Harden -> Boss");
}

class ShiftySlimeTest : public BossFixture {
 public:
  UnitBattleAIShiftySlime& slime = ShiftySlime(1);
  ShapeRenderer& body = slime.gameObject().AddComponent<ShapeRenderer>();

  ShiftySlimeTest() {
    slime.meshRenderer = &body;
    slime.defMat.color = {1.0f, 1.0f, 1.0f, 1.0f};
    slime.earthMat.color = {0.5f, 0.3f, 0.1f, 1.0f};
    slime.fireMat.texture = "fire.png";
    slime.waterMat.color = {0.0f, 0.0f, 1.0f, 1.0f};
    slime.ResetAI();
  }
  // A choice that fires (its cast event runs the hook); `exact`: the draws are all used.
  std::string Act(int32_t turn, const std::vector<double>& draws, bool exact = true) {
    slime.turnCounter = turn;
    Orv::Testing::ScriptedRandom random({});
    for (double d : draws) random.Push(d);
    auto action = slime.GetValidItemTarget();
    slime.ExecuteItemTarget(*action);
    if (exact) {
      EXPECT_EQ(random.Remaining(), 0u) << "turn " << turn;
    }
    return Action(action);
  }
};

TEST_F(ShiftySlimeTest, ItChangesElementOnTurnsOneThreeSixAndNine) {
  std::vector<int32_t> changes;
  for (int32_t turn = 1; turn <= 9; ++turn) {
    const bool change = Act(turn, {0, 0, 0}, false).rfind("To", 0) == 0;
    if (change) changes.push_back(turn);
  }
  EXPECT_EQ(changes, (std::vector<int32_t>{1, 3, 6, 9}));
}

TEST_F(ShiftySlimeTest, AfterAnEarthChangeItMayCastEarthAndChangesOnlyToTheOthers) {
  EXPECT_EQ(slime.state, UnitBattleAIShiftySlime::ShiftySlimeState::none);
  EXPECT_EQ(Act(1, {0}), "ToEarth -> Boss");  // any of the three
  EXPECT_EQ(slime.state, UnitBattleAIShiftySlime::ShiftySlimeState::earth);
  EXPECT_EQ(body.color, slime.earthMat.color);
  // Attack, stare, quake shuffled to quake first.
  EXPECT_EQ(Act(2, {0, 1}), "Quake -> Ayla Brom Cyra");
  slime.addAttack = false;
  EXPECT_EQ(Act(2, {0}), "Quake -> Ayla Brom Cyra");  // stare and quake only: one swap
  slime.addAttack = true;
  EXPECT_EQ(Act(3, {0}), "ToFire -> Boss");  // fire and water only
  EXPECT_EQ(body.texture, "fire.png");
  EXPECT_EQ(Act(6, {1}), "ToWater -> Boss");  // earth and water
  slime.ResetAI();  // every battle starts without an element
  EXPECT_EQ(slime.state, UnitBattleAIShiftySlime::ShiftySlimeState::none);
  EXPECT_EQ(body.color, slime.defMat.color);
  EXPECT_EQ(body.texture, "");
}

TEST_F(ShiftySlimeTest, AChangeThatDoesNotFireIsNotTakenOn) {
  StatsOf(*slime.unit).statusEffectsStatChange.silence = 1.0f;
  EXPECT_EQ(Act(1, {1, 2}), "Attack -> Cyra");  // silenced: the default attack instead
  EXPECT_EQ(slime.state, UnitBattleAIShiftySlime::ShiftySlimeState::none);
  slime.elementChange = 0;  // an opening move only
  StatsOf(*slime.unit).statusEffectsStatChange.silence = 0.0f;
  EXPECT_EQ(Act(3, {0, 2}), "Stare -> Cyra");  // attack and stare shuffled to stare first
}

// A list a rule draws from must not be empty: it is reported when the boss wakes and the plain
// attack stands in; an unset ability is the plain attack too.
TEST_F(BossStateTest, EmptyListsAreReportedAndTheDefaultAttackStandsIn) {
  Log::Capture log;
  BossAI& bahumot = Boss<Orv::Vellora::UnitBattleAIBahumot>(1, [&](auto& b) { b.statusAttacks = {Item("Poison")}; });
  EXPECT_TRUE(log.Contains(LogLevel::Error, "UnitBattleAIBahumot on 'Boss': 'buffs' is empty"));
  EXPECT_FALSE(log.Contains("'statusAttacks'"));
  EXPECT_EQ(bahumot.EmptyLists(), Strings{"buffs"});
  EXPECT_EQ(Choose(bahumot, 1, {2}), "Attack -> Cyra");  // no buff to draw
  EXPECT_EQ(Choose(bahumot, 3, {1}), "Attack -> Brom");  // fireAll unset
  // The weighing keeps its order: the attack's target, the status pick and the unset fire
  // entry standing in as the attack (its own target), then the weight.
  EXPECT_EQ(Choose(bahumot, 2, {0, 0, 1, 69}), "Attack -> Brom");
}

TEST_F(BossStateTest, BestiaryAbilities) {
  auto names = [](BossAI& boss) {
    Strings out;
    for (const Orv::Rpg::Item* item : boss.GetAbilities()) out.push_back(item->name);
    return out;
  };
  struct Case {
    const char* boss;
    std::function<BossAI&()> make;
    Strings abilities;
  };
  const std::vector<Case> cases = {
      {"Bahumot", [&]() -> BossAI& { return Bahumot(1); }, {"Poison", "Blind", "War", "Guard", "Fire", "FireAll"}},
      {"BatKing", [&]() -> BossAI& { return BatKing(1); }, {"Blind", "Silence"}},
      {"Bird", [&]() -> BossAI& { return Bird(1, false); }, {"Gust", "Storm", "Hail"}},
      {"flying Bird", [&]() -> BossAI& { return Bird(1, true); }, {"Gust", "Storm", "Hail", "Fly"}},
      {"Bop", [&]() -> BossAI& { return Bop(1); }, {"Puff", "Pop", "Bang", "Call"}},
      {"Bunch", [&]() -> BossAI& { return Bunch(1); }, {"SummonArmor", "SummonMage", "Ice", "IceAll", "Earth", "EarthAll"}},
      {"Crab", [&]() -> BossAI& { return Crab(1); }, {"Bubble", "Slam"}},
      {"Dargon", [&]() -> BossAI& { return Dargon(1, false, true); }, {"Flame", "Fear", "Dread", "Roar", "Whelp", "Inferno"}},
      {"Fish", [&]() -> BossAI& { return Fish(1); }, {"Barrage", "Ink", "Bubbles"}},
      {"Fury", [&]() -> BossAI& { return Fury(1); }, {"Lightning", "LightningAll", "Shock", "Grenade"}},
      {"GoblinBoss", [&]() -> BossAI& { return GoblinBoss(1); }, {"Bomb"}},
      {"KingSlime", [&]() -> BossAI& { return KingSlime(1); }, {"Stare", "Harden", "Soften", "Goo", "Splash"}},
      {"Koohii", [&]() -> BossAI& { return Koohii(1); }, {"Grenade", "GrenadeAll", "Sleep", "Brew"}},
      {"Lich", [&]() -> BossAI& { return Lich(1); }, {"Skeleton", "Archer", "Armor", "Mage"}},
      {"Lich of the first tier", [&]() -> BossAI& { return Lich(1, false); }, {"Skeleton", "Archer"}},
      {"OneSpecial", [&]() -> BossAI& { return OneSpecial(1); }, {"Special"}},
      {"Rita", [&]() -> BossAI& { return Rita(1, true); }, {"Bolt", "Slow", "Cheer", "King", "Whip"}},
      {"Rock", [&]() -> BossAI& { return Rock(1); }, {"Throw", "Shockwave", "Harden", "Counter"}},
      {"SamuraiKing", [&]() -> BossAI& { return SamuraiKing(1); }, {"Cleave", "ArmorDown"}},
      {"ShiftySlime", [&]() -> BossAI& { return ShiftySlime(1); }, {}},
      {"SkeletonArcher", [&]() -> BossAI& { return SkeletonArcher(1); }, {"Pierce"}},
      {"SkeletonKing", [&]() -> BossAI& { return SkeletonKing(1); }, {"Skeleton", "Archer", "Armor", "Mage"}},
      {"Slime", [&]() -> BossAI& { return Slime(1); }, {"Drench", "Stare"}},
      {"Spider", [&]() -> BossAI& { return Spider(1); }, {"Web"}},
      {"SpiderKing", [&]() -> BossAI& { return SpiderKing(1); }, {"Web", "PoisonBite", "Spiderling"}},
      {"Stalker", [&]() -> BossAI& { return Stalker(1); }, {"Burst"}},
      {"Succubus", [&]() -> BossAI& { return Succubus(1); }, {"Charm"}},
      {"Wisp", [&]() -> BossAI& { return Wisp(1); }, {"Spark", "Glow"}},
      {"Wolf", [&]() -> BossAI& { return Wolf(1); }, {"Howl"}},
      {"WolfKing", [&]() -> BossAI& { return WolfKing(1); }, {"Enrage", "Howl"}},
      {"Worm", [&]() -> BossAI& { return Worm(1); }, {"Earth", "EarthAll"}},
      {"ZombieKing", [&]() -> BossAI& { return ZombieKing(1, false); }, {"Bite"}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(c.make()), c.abilities) << c.boss;

  // Conditions of the bestiary that are not the rules': a chance of 0, no summons allowed.
  auto& slime = static_cast<Orv::Vellora::UnitBattleAISlime&>(Slime(1));
  slime.baseStareChance = 0.0f;
  EXPECT_EQ(names(slime), Strings{"Drench"});
  auto& worm = static_cast<Orv::Vellora::UnitBattleAIWorm&>(Worm(1));
  worm.earthAllChance = 0.0f;
  EXPECT_EQ(names(worm), Strings{"Earth"});
  auto& spider = static_cast<Orv::Vellora::UnitBattleAISpiderKing&>(SpiderKing(1));
  spider.allowSummon = false;
  EXPECT_EQ(names(spider), (Strings{"Web", "PoisonBite"}));
  EXPECT_EQ(Choose(spider, 3, {}), "Spiderling -> Boss");  // the rule does not read it
}

}  // namespace
