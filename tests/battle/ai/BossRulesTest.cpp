/*
 * Checks which action a boss chooses for a given turn, number of standing allies and series of
 * random draws. Tables of rows go through Check, which builds a fresh boss for each row, so no row
 * depends on the one before it. Where a row cannot express the case, such as silence or a status
 * already carried, the test changes the battlers by hand and calls Choose itself. Draws are
 * matched to the steps of a rule by position, so reordering those steps breaks the expectations
 * even when the odds stay the same.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/battle/ai/BossFixture.h"

using namespace Orv::Rpg;
using Orv::Testing::BossFixture;
using Orv::Vellora::BossAI;

namespace {

// Every row: a boss (with the data of its fixture), the turn, the living units of its side
// (itself included), the scripted draws in the order the rules make them (chance rolls and
// list picks are whole numbers in 0..99 and 0..n-1, weighings a number in 0..the sum), and the
// chosen ability with its targets. The heroes are Ayla, Brom and Cyra.
struct Row {
  // Printed with a failure to tell which row it came from. Rows are filled by position, so the
  // order of these fields is the order of the values in the tables.
  const char* what;
  // A function instead of a boss, so that the boss is built only when its row is reached. Bosses
  // built beforehand would push one another out of the shared arena.
  std::function<BossAI&(BossFixture&, int allies)> boss;
  int32_t turn;
  int allies;
  // Doubles, because a weighing may need a fraction: 49.5 is just below a border at 50, and 50 is
  // already past it.
  std::vector<double> draws;
  // Compared as exact text, so the order of the targets counts too.
  std::string action;
};

class BossRulesTest : public BossFixture {
 public:
  void Check(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      // The trace lasts for one pass of the loop, so a failure inside Choose, such as unused
      // draws, also names its row.
      SCOPED_TRACE(row.what);
      BossAI& boss = row.boss(*this, row.allies);
      // A mismatch does not end the loop; the remaining rows still run and report.
      EXPECT_EQ(Choose(boss, row.turn, row.draws), row.action);
    }
  }
};

// Wraps a factory in the function type that Row holds. The ally count goes first, so
// BOSS(GoblinBoss, 0) calls GoblinBoss(n, 0), and `##` drops the comma when there are no extra
// arguments. The written return type is needed: without it the lambda would return the boss by
// value, not by reference.
#define BOSS(name, ...) [](BossFixture& f, int n) -> BossAI& { return f.name(n, ##__VA_ARGS__); }

// Turn 12 shows which rule wins when two fall together. For Bahumot it is a third and a fourth
// turn, and the buff of the fourth beats the fire on all. For Dargon the buff-or-nerf turn beats
// the summon of the fourth. Swapping the turn checks in either boss would break its row.
TEST_F(BossRulesTest, TurnPatterns) {
  // A weighing lays the weights end to end and takes the entry whose span holds the draw.
  // Bahumot's 10 30 30 gives the attack 0 up to 10, the status attack 10 up to 40 and the fire 40
  // up to 70, so 5 is the attack, 10 already the status attack and 45 the fire. The candidates are
  // completed first, so the losing ones use up target draws too, and the weighing comes last.
  Check({
      {"Bahumot opens with a buff", BOSS(Bahumot), 1, 1, {1}, "Guard -> Boss"},
      {"Bahumot on turn 12 buffs: every fourth turn comes first", BOSS(Bahumot), 12, 1, {0}, "War -> Boss"},
      {"Bahumot burns all on every third turn", BOSS(Bahumot), 3, 1, {}, "FireAll -> Ayla Brom Cyra"},
      // Attack target, status pick, its target, fire target, then the weighing (10 30 30).
      {"Bahumot weighs: fire", BOSS(Bahumot), 2, 1, {2, 1, 0, 1, 45}, "Fire -> Brom"},
      {"Bahumot weighs: the attack", BOSS(Bahumot), 5, 1, {2, 0, 0, 0, 5}, "Attack -> Cyra"},
      {"Bahumot weighs: a status attack", BOSS(Bahumot), 7, 1, {0, 1, 2, 0, 10}, "Blind -> Cyra"},
      {"Fury opens with lightning on all", BOSS(Fury), 1, 1, {}, "LightningAll -> Ayla Brom Cyra"},
      {"Fury again on turn 8", BOSS(Fury), 8, 1, {}, "LightningAll -> Ayla Brom Cyra"},
      {"Fury weighs: lightning", BOSS(Fury), 6, 1, {0, 0, 1, 2, 99}, "Lightning -> Cyra"},
      {"Koohii buffs every fifth turn", BOSS(Koohii), 10, 1, {0}, "Brew -> Boss"},
      {"Koohii weighs: a grenade on all", BOSS(Koohii), 4, 1, {1, 0, 2, 95}, "GrenadeAll -> Ayla Brom Cyra"},
      {"the goblin boss bombs on turn 1", BOSS(GoblinBoss), 1, 1, {}, "Bomb -> Ayla Brom Cyra"},
      {"... and every fifth turn", BOSS(GoblinBoss), 10, 1, {}, "Bomb -> Ayla Brom Cyra"},
      {"... and attacks otherwise", BOSS(GoblinBoss), 4, 1, {1}, "Attack -> Brom"},
      {"a bomb turn of 0 leaves the opening bomb", BOSS(GoblinBoss, 0), 1, 1, {}, "Bomb -> Ayla Brom Cyra"},
      {"... and never bombs again", BOSS(GoblinBoss, 0), 5, 1, {0}, "Attack -> Ayla"},
      // Both picks first, then the buff's and the nerf's targets, then the weighing (20 20).
      {"Dargon on turn 12 takes the buff-or-nerf turn", BOSS(Dargon), 12, 2, {0, 0, 1, 2, 10}, "Roar -> Minion1"},
      {"Dargon summons every fourth turn", BOSS(Dargon), 4, 1, {0}, "Whelp -> Boss"},
      {"Dargon without specials casts on its roll", BOSS(Dargon), 1, 1, {30, 0}, "Flame -> Ayla Brom Cyra"},
      {"Dargon rolls for its first special before its second", BOSS(Dargon, true, true), 2, 1, {20},
       "Tail -> Ayla Brom Cyra"},
      {"... and for the second when the first roll fails", BOSS(Dargon, true, true), 2, 1, {21, 20},
       "Inferno -> Ayla Brom Cyra"},
      {"Dargon attacks when the roll fails", BOSS(Dargon), 2, 1, {31, 2}, "Attack -> Cyra"},
      {"Rita summons her king on turn 1", BOSS(Rita), 1, 1, {}, "King -> Boss"},
      // Each entry's pick and targets in turn: the buff's, then the nerf's; then the weighing.
      {"Rita's buff-or-nerf turn", BOSS(Rita), 3, 2, {0, 1, 0, 2, 30}, "Slow -> Cyra"},
      {"Rita casts on her roll", BOSS(Rita), 2, 1, {60, 0}, "Bolt -> Ayla Brom Cyra"},
      {"the stalker bursts on an even turn", BOSS(Stalker), 2, 1, {99, 0}, "Burst -> Ayla Brom Cyra"},
      {"... and strikes the weakest on an odd one", BOSS(Stalker), 3, 1, {}, "Attack -> Ayla"},
      {"a burst turn of 0 never bursts", BOSS(Stalker, 0.0f), 2, 1, {}, "Attack -> Ayla"},
  });
}

// A roll passes when it is no higher than the chance, so rows come in pairs around the border: 50
// gives the one special, 51 the attack. A failed roll is not used again. The fish with 21, 21, 25,
// 1 misses its barrage and its bubbles, both at 20, passes the ink at 25, and takes 1 as the
// target, Brom.
TEST_F(BossRulesTest, ChanceRolls) {
  // An attack on the weakest hero takes no target draw, while the default attack takes one. That
  // is why the wolf's failed roll stands alone as 21 and the spider's 36 is followed by a 0 for
  // Ayla.
  Check({
      {"one special on its roll", BOSS(OneSpecial), 2, 1, {50}, "Special -> Ayla Brom Cyra"},
      {"one special's roll fails", BOSS(OneSpecial), 2, 1, {51, 1}, "Attack -> Brom"},
      {"the spider webs", BOSS(Spider), 2, 1, {35}, "Web -> Ayla Brom Cyra"},
      {"the spider attacks", BOSS(Spider), 2, 1, {36, 0}, "Attack -> Ayla"},
      {"the wolf howls", BOSS(Wolf), 2, 1, {20}, "Howl -> Ayla Brom Cyra"},
      {"the wolf goes for the weakest", BOSS(Wolf), 2, 1, {21}, "Attack -> Ayla"},
      {"the archer's special arrow", BOSS(SkeletonArcher), 2, 1, {40, 0, 2}, "Pierce -> Cyra"},
      {"the archer shoots", BOSS(SkeletonArcher), 2, 1, {41, 0}, "Attack -> Ayla"},
      {"the fish's barrage", BOSS(Fish), 2, 1, {20}, "Barrage -> Ayla Brom Cyra"},
      {"the fish's bubbles", BOSS(Fish), 2, 1, {21, 20}, "Bubbles -> Ayla Brom Cyra"},
      {"the fish's ink", BOSS(Fish), 2, 1, {21, 21, 25, 1}, "Ink -> Brom"},
      {"the fish goes for the weakest", BOSS(Fish), 2, 1, {21, 21, 26}, "Attack -> Ayla"},
      {"the worm mostly attacks", BOSS(Worm), 2, 1, {41, 0}, "Attack -> Ayla"},
      {"the worm's earth on all", BOSS(Worm), 2, 1, {40, 30}, "EarthAll -> Ayla Brom Cyra"},
      {"the worm's earth on one", BOSS(Worm), 2, 1, {40, 31, 2}, "Earth -> Cyra"},
      {"the bird flies up first", BOSS(Bird), 1, 1, {}, "Fly -> Boss"},
      {"a bird that cannot fly", BOSS(Bird, false), 1, 1, {76, 0}, "Attack -> Ayla"},
      {"the bird's spell on all", BOSS(Bird), 2, 1, {75, 20, 1}, "Hail -> Ayla Brom Cyra"},
      {"the bird's spell on one", BOSS(Bird), 2, 1, {75, 21, 0, 2}, "Gust -> Cyra"},
      {"the crab attacks", BOSS(Crab), 2, 1, {60, 1}, "Attack -> Brom"},
      {"the crab weighs: its slam", BOSS(Crab), 2, 1, {61, 2, 70}, "Slam -> Cyra"},
      {"the crab weighs: its bubble", BOSS(Crab), 2, 1, {61, 2, 69.5}, "Bubble -> Ayla Brom Cyra"},
      {"Bop attacks on its roll", BOSS(Bop), 2, 1, {20, 0}, "Attack -> Ayla"},
      // The three picks, then the spell's target, then the weighing (20 30 20).
      {"Bop's spell step", BOSS(Bop), 2, 1, {21, 0, 0, 0, 1, 25}, "Pop -> Brom"},
      {"the slime stares", BOSS(Slime), 2, 1, {25, 1}, "Stare -> Brom"},
      {"the slime casts its main spell", BOSS(Slime), 2, 1, {26}, "Drench -> Ayla Brom Cyra"},
      {"the samurai king takes its stance", BOSS(SamuraiKing), 2, 1, {40}, "Stance -> Boss"},
      {"the samurai king exposes someone", BOSS(SamuraiKing), 2, 1, {41, 30, 1}, "ArmorDown -> Brom"},
      {"the samurai king cleaves", BOSS(SamuraiKing), 2, 1, {41, 31, 40}, "Cleave -> Ayla Brom Cyra"},
      {"the samurai king attacks", BOSS(SamuraiKing), 2, 1, {41, 31, 41, 0}, "Attack -> Ayla"},
      {"the wolf king enrages first", BOSS(WolfKing), 1, 1, {}, "Enrage -> Boss"},
      {"the wolf king's barrage", BOSS(WolfKing), 2, 1, {20}, "Barrage -> Ayla Brom Cyra"},
      {"the wolf king enrages who lacks it", BOSS(WolfKing), 2, 2, {21, 20}, "Enrage -> Boss Minion1"},
      {"the wolf king howls", BOSS(WolfKing), 2, 1, {21, 21, 20}, "Howl -> Ayla Brom Cyra"},
      {"the wolf king goes for the weakest", BOSS(WolfKing), 2, 1, {21, 21, 21}, "Attack -> Ayla"},
  });
}

// A roll equal to the chance passes, so the stare ends only once the formula drops below 0: level
// 8 gives 25 - 28 = -3, which even a roll of 0 misses. The second draw is the stare's target when
// the roll passes and the ability's pick when it fails, so a 1 after 26 means Splash.
TEST_F(BossRulesTest, TheKingSlimesStareFadesWithItsLevel) {
  // 25 - 4 x (level - 1): 1 at level 7, below 0 (never) from level 8.
  Check({
      {"level 1 stares on 25", BOSS(KingSlime, 1.0f), 2, 1, {25, 0}, "Stare -> Ayla"},
      {"level 1 uses an ability on 26", BOSS(KingSlime, 1.0f), 2, 1, {26, 1}, "Splash -> Ayla Brom Cyra"},
      {"level 7 stares on 1", BOSS(KingSlime, 7.0f), 2, 1, {1, 2}, "Stare -> Cyra"},
      {"level 7 does not on 2", BOSS(KingSlime, 7.0f), 2, 1, {2, 0}, "Goo -> Ayla Brom Cyra"},
      {"level 8 never stares", BOSS(KingSlime, 8.0f), 2, 1, {0, 0}, "Goo -> Ayla Brom Cyra"},
  });
}

// The slimes ask CanCast themselves before they cast a list ability or their main spell, so a
// refused one-target spell draws no target of its own: only the attack's target is drawn.
TEST_F(BossRulesTest, TheSlimesFallBackToTheAttackBeforeDrawingATargetForARefusedSpell) {
  auto& king = static_cast<Orv::Vellora::UnitBattleAIKingSlime&>(KingSlime(1));
  // The fixture's own Goo and Splash aim at all heroes and draw no target, so they could not show
  // whether a refused spell had used up a draw.
  king.abilities = {Slot("Goo", TargetType::enemy)};
  // Silence makes CanCast refuse the spell but leaves the default attack open. It is set directly
  // in the stat changes, so no status slot is needed.
  StatsOf(*king.unit).statusEffectsStatChange.silence = 1.0f;
  EXPECT_EQ(Choose(king, 2, {26, 0, 2}), "Attack -> Cyra");  // the stare's roll, the pick, the target

  // Building the slime clears the arena, so the king is out of the fight from here on and should
  // not be asked again.
  auto& slime = static_cast<Orv::Vellora::UnitBattleAISlime&>(Slime(1));
  // This Drench is made without the MP cost of the fixture's, so the refusal comes from the
  // silence and not from the price.
  slime.mainSpell = Slot("Drench", TargetType::enemy);
  StatsOf(*slime.unit).statusEffectsStatChange.silence = 1.0f;
  // 26 is one past the stare's 25. The main spell is a single slot and takes no pick, so the next
  // draw is already the attack's target: 1, Brom.
  EXPECT_EQ(Choose(slime, 2, {26, 1}), "Attack -> Brom");
}

// With party-wide curses that every hero already carries, the nerf finds nobody and the bat
// king weighs blind against silence, in that order.
TEST_F(BossRulesTest, TheBatKingWeighsItsCursesWhenNobodyLacksThem) {
  // Made before the boss so that its curses and the heroes' status slots can refer to the same two
  // effects. The fixture owns them, which keeps these references valid.
  const StatusEffect& blinded = Status("Blinded");
  const StatusEffect& silenced = Status("Silenced");
  // Built through Boss because the BatKing factory makes its own statuses and curses for one hero,
  // which would fall back to a random target and not reach the weighing.
  auto& bat = Boss<Orv::Vellora::UnitBattleAIBatKing>(1, [&](auto& b) {
    b.blind = Inflicting("Blind", TargetType::allEnemies, blinded);
    b.silence = Inflicting("Silence", TargetType::allEnemies, silenced);
  });
  // This has to follow Boss, which replaces the heroes; statuses given earlier would sit on units
  // no longer in the arena.
  for (const auto& hero : arena->heroes) {
    Carry(*hero, blinded);
    Carry(*hero, silenced);
  }
  // The roll, the nerf's pick, then the weighing (50 50).
  EXPECT_EQ(Choose(bat, 2, {30, 0, 49.5}), "Blind -> Ayla Brom Cyra");
  // The same boss can be asked again because the heroes still carry both curses. The nerf's pick
  // is now 1, but that curse finds nobody either, and 50 falls in the second half of the weighing.
  EXPECT_EQ(Choose(bat, 2, {30, 1, 50}), "Silence -> Ayla Brom Cyra");
}

// The boss counts itself, and the fallen unit does not count. With 2 allies its side lists Boss,
// Minion1 and Fallen, three entries, and the lich still summons because only two stand.
TEST_F(BossRulesTest, SummonsByTheAllyCount) {
  // Where a summon is ruled out, the draws start with the boss's next step: the spider king with
  // three standing passes its roll on 40 and picks 1, Web. The spider and zombie kings have one
  // summon and draw nothing for it, while the lich's 3 and the bunch's 1 are picks among several.
  Check({
      {"the lich summons with two of its side standing", BOSS(Lich), 1, 2, {3}, "Mage -> Boss"},
      {"... not with three", BOSS(Lich), 2, 3, {40, 0}, "Doom -> Ayla Brom Cyra"},
      {"... nor on an odd turn", BOSS(Lich), 3, 1, {41, 2}, "Attack -> Cyra"},
      {"a lich without the second tier", BOSS(Lich, false), 2, 1, {1}, "Archer -> Boss"},
      {"the bunch summons on turn 1", BOSS(Bunch), 1, 2, {1}, "SummonMage -> Boss"},
      {"... and on even turns", BOSS(Bunch), 6, 2, {0}, "SummonArmor -> Boss"},
      {"the bunch's third turn with three standing", BOSS(Bunch), 3, 3, {49.5}, "IceAll -> Ayla Brom Cyra"},
      // Attack, ice and earth targets, then the weighing (10 50 50).
      {"the bunch weighs", BOSS(Bunch), 4, 3, {0, 1, 2, 60}, "Earth -> Cyra"},
      {"the skeleton king summons", BOSS(SkeletonKing), 2, 2, {0}, "Skeleton -> Boss"},
      {"the skeleton king slices", BOSS(SkeletonKing), 2, 3, {40}, "DoubleSlice -> Ayla Brom Cyra"},
      {"the skeleton king attacks", BOSS(SkeletonKing), 2, 3, {41, 0}, "Attack -> Ayla"},
      {"the spider king summons on turn 3", BOSS(SpiderKing), 3, 2, {}, "Spiderling -> Boss"},
      {"... and turn 6", BOSS(SpiderKing), 6, 1, {}, "Spiderling -> Boss"},
      {"... not with three standing", BOSS(SpiderKing), 3, 3, {40, 1}, "Web -> Ayla Brom Cyra"},
      {"... nor on turn 4", BOSS(SpiderKing), 4, 1, {41, 0}, "Attack -> Ayla"},
      {"a summon turn of 0 never summons", BOSS(SpiderKing, 0.0f), 3, 1, {41, 0}, "Attack -> Ayla"},
      {"the zombie king summons with fewer than three", BOSS(ZombieKing), 4, 2, {}, "Zombie -> Boss"},
      {"... not with three", BOSS(ZombieKing), 4, 3, {30, 2}, "Bite -> Cyra"},
      {"... nor on turn 2", BOSS(ZombieKing), 2, 1, {31, 1}, "Attack -> Brom"},
      {"a zombie king that may not summon", BOSS(ZombieKing, false), 1, 1, {30, 0}, "Bite -> Ayla"},
  });
}

// The table starts with nobody carrying anything; the two checks after it cover a boss that
// already holds its own buff, where the passed roll leads on to the next step instead of ending
// the choice.
TEST_F(BossRulesTest, BuffsAndNerfsOnThoseWhoLackThem) {
  // A single-target nerf whose every target carries it falls back to a random living one.
  Check({
      {"the bat king blinds", BOSS(BatKing), 2, 1, {30, 0, 2}, "Blind -> Cyra"},
      {"the bat king attacks", BOSS(BatKing), 2, 1, {31, 1}, "Attack -> Brom"},
      {"the succubus charms", BOSS(Succubus), 2, 1, {60, 1}, "Charm -> Brom"},
      {"the succubus attacks", BOSS(Succubus), 2, 1, {61, 0}, "Attack -> Ayla"},
      {"the wisp's glow on its side", BOSS(Wisp), 2, 2, {80}, "Glow -> Boss Minion1"},
      {"the wisp's spell", BOSS(Wisp), 2, 1, {81, 70}, "Spark -> Ayla Brom Cyra"},
      {"the wisp attacks", BOSS(Wisp), 2, 1, {81, 71, 2}, "Attack -> Cyra"},
  });
  // Unlike the trace in Check, this one lasts to the end of the test and so covers both bosses
  // below.
  SCOPED_TRACE("everybody already carries it");
  auto& wisp = static_cast<Orv::Vellora::UnitBattleAIWisp&>(Wisp(1));
  // The factory does not hand out its status, so it is read back from the ability, whose list
  // Inflicting filled with one entry. The wisp is the only one standing on its side, so nobody is
  // left to receive the glow; the fallen unit lacks it but is not considered.
  Carry(*wisp.unit, *wisp.buff.ability()->statusEffectChances.front().statusEffect);
  EXPECT_EQ(Choose(wisp, 2, {80, 70}), "Spark -> Ayla Brom Cyra");  // the buff finds nobody: the spell step

  // From here the arena holds the samurai king's fight, and the wisp is no longer part of it.
  auto& samurai = static_cast<Orv::Vellora::UnitBattleAISamuraiKing&>(SamuraiKing(1));
  Carry(*samurai.unit, *samurai.counter->GetAbility()->statusEffectChances.front().statusEffect);
  // 40 passes the stance's roll, but the stance is held, so the rule moves on: 31 misses the
  // armor-down chance of 30, and 40 just passes the cleave's.
  EXPECT_EQ(Choose(samurai, 2, {40, 31, 40}), "Cleave -> Ayla Brom Cyra");  // it holds its stance already
}

}  // namespace
