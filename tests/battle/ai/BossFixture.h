/*
 * Builds one boss fight at a time and asks the boss for a single action, so a rule can be checked
 * by its turn, its scripted draws and who is standing. A factory goes through Boss, which empties
 * both sides of the arena, refills them and hands the AI its abilities before its unit wakes.
 * Choose then sets the turn, queues the draws and returns the validated action as text. The arena
 * is shared by the factories, so building a second boss takes the first one out of the fight.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/ai/BossAI.h"
#include "battle/ai/bosses/UnitBattleAIBahumot.h"
#include "battle/ai/bosses/UnitBattleAIBatKing.h"
#include "battle/ai/bosses/UnitBattleAIBird.h"
#include "battle/ai/bosses/UnitBattleAIBop.h"
#include "battle/ai/bosses/UnitBattleAIBunch.h"
#include "battle/ai/bosses/UnitBattleAICrab.h"
#include "battle/ai/bosses/UnitBattleAIDargon.h"
#include "battle/ai/bosses/UnitBattleAIFish.h"
#include "battle/ai/bosses/UnitBattleAIFury.h"
#include "battle/ai/bosses/UnitBattleAIGoblinBoss.h"
#include "battle/ai/bosses/UnitBattleAIKingSlime.h"
#include "battle/ai/bosses/UnitBattleAIKoohii.h"
#include "battle/ai/bosses/UnitBattleAILich.h"
#include "battle/ai/bosses/UnitBattleAIOneSpecial.h"
#include "battle/ai/bosses/UnitBattleAIRita.h"
#include "battle/ai/bosses/UnitBattleAIRock.h"
#include "battle/ai/bosses/UnitBattleAISamuraiKing.h"
#include "battle/ai/bosses/UnitBattleAIShiftySlime.h"
#include "battle/ai/bosses/UnitBattleAISkeletonArcher.h"
#include "battle/ai/bosses/UnitBattleAISkeletonKing.h"
#include "battle/ai/bosses/UnitBattleAISlime.h"
#include "battle/ai/bosses/UnitBattleAISpider.h"
#include "battle/ai/bosses/UnitBattleAISpiderKing.h"
#include "battle/ai/bosses/UnitBattleAIStalker.h"
#include "battle/ai/bosses/UnitBattleAISuccubus.h"
#include "battle/ai/bosses/UnitBattleAIWisp.h"
#include "battle/ai/bosses/UnitBattleAIWolf.h"
#include "battle/ai/bosses/UnitBattleAIWolfKing.h"
#include "battle/ai/bosses/UnitBattleAIWorm.h"
#include "battle/ai/bosses/UnitBattleAIZombieKing.h"
#include "tests/battle/ai/BattleAIFixture.h"

namespace Orv::Testing {

// A boss battle for the boss rules: heroes Ayla, Brom and Cyra against the boss, `allies` - 1
// more living units of its side ("Minion1", ...) and one fallen one. Abilities are named after
// their fields and aimed at every hero unless said otherwise, so only the default attack (at one
// hero) and the single-target abilities draw targets. Each factory gives its boss that data.
class BossFixture : public BattleAIFixture {
 public:
  using TargetType = Rpg::TargetType;
  using BossAI = Vellora::BossAI;

  // Keeps only the item of the slot, for fields that hold an item; the level is dropped with the
  // slot. The item itself stays alive because the base fixture stores it by shared pointer.
  Vellora::ItemRef Item(const std::string& name, TargetType target = TargetType::allEnemies) {
    return Ability(name, target).item;
  }
  // For fields that hold a whole slot, at level 1. Changing a target here also changes the script:
  // `enemy` takes one draw for its target, `user` and `allEnemies` take none.
  Rpg::AbilitySlot Slot(const std::string& name, TargetType target = TargetType::allEnemies) {
    return Ability(name, target);
  }

  // The template argument chooses the AI class, and `data` fills it while its object is still
  // inactive. The boss joins its side first, then the minions, then the fallen unit, and lists of
  // targets follow that order. With `allies` = 3 the side is Boss, Minion1, Minion2, Fallen: four
  // entries, three of them standing. With 1 the boss stands alone beside the fallen one.
  template <class T>
  T& Boss(int allies, const std::function<void(T&)>& data) {
    // Only the lists are emptied; the objects of an earlier fight are not destroyed here. Without
    // this a second boss in the same test would face six heroes, and an ability on all would name
    // Ayla twice.
    arena->heroes.clear();
    arena->enemies.clear();
    // The order gives target draws their meaning: 0 is Ayla, 1 is Brom, 2 is Cyra. They have equal
    // HP, so a boss that goes for the weakest finds a tie and takes the first, Ayla.
    Hero("Ayla");
    Hero("Brom");
    Hero("Cyra");
    T& boss = Battler<T>("Boss", Common::Tags::enemy, 100.0f, data);
    for (int i = 1; i < allies; ++i) Enemy("Minion" + std::to_string(i));
    // It is in the list but has no HP, so a rule that counted entries instead of living units
    // would choose a different action.
    Enemy("Fallen", 0.0f);
    return boss;
  }

  // One validated choice at `turn` with these draws, all of which it must use.
  static std::string Choose(BossAI& boss, int32_t turn, const std::vector<double>& draws) {
    // Written straight into the counter, so turn 12 needs no eleven turns before it, and several
    // choices can be asked of one boss.
    boss.turnCounter = turn;
    // The source is not passed to the boss, so it must exist, with its draws queued, before the
    // choice is made, and must live until the count below.
    ScriptedRandom random({});
    for (double d : draws) random.Push(d);
    const std::string action = Action(boss.GetValidItemTarget());
    // This does not end the test, so the action is still returned and compared. Draws left over
    // mean the rule took a shorter path than expected, even where the action's text matches.
    EXPECT_EQ(random.Remaining(), 0u) << "draws left after " << action;
    return action;
  }

  // Two entries in a list make the pick visible: for the buffs a draw of 0 gives War and 1 gives
  // Guard.
  BossAI& Bahumot(int allies) {
    return Boss<Vellora::UnitBattleAIBahumot>(allies, [&](auto& b) {
      b.buffs = {Item("War", TargetType::user), Item("Guard", TargetType::user)};
      b.statusAttacks = {Item("Poison", TargetType::enemy), Item("Blind", TargetType::enemy)};
      b.fire = Item("Fire", TargetType::enemy);
      b.fireAll = Item("FireAll");
    });
  }
  // Both curses hit one hero, and when everybody carries them they fall back to a random living
  // hero. The weighing of blind against silence is therefore out of reach with this data; a test
  // for it has to call Boss with curses on the whole party.
  BossAI& BatKing(int allies) {
    return Boss<Vellora::UnitBattleAIBatKing>(allies, [&](auto& b) {
      b.blind = Inflicting("Blind", TargetType::enemy, Status("Blinded"));
      b.silence = Inflicting("Silence", TargetType::enemy, Status("Silenced"));
    });
  }
  // `canFly` decides the opening turn: with it, turn 1 is Fly and takes no draw; without it, turn
  // 1 starts with the chance roll.
  BossAI& Bird(int allies, bool canFly = true) {
    return Boss<Vellora::UnitBattleAIBird>(allies, [&](auto& b) {
      b.singleMags = {Item("Gust", TargetType::enemy)};
      b.multiMags = {Item("Storm"), Item("Hail")};
      b.fly = Item("Fly", TargetType::user);
      b.canFly = canFly;
    });
  }
  // Pop draws a target and Bang does not, so the length of a script depends on the spell picked: 0
  // needs one more draw than 1.
  BossAI& Bop(int allies) {
    return Boss<Vellora::UnitBattleAIBop>(allies, [&](auto& b) {
      b.buffs = {Item("Puff", TargetType::user)};
      b.mags = {Item("Pop", TargetType::enemy), Item("Bang")};
      b.summons = {Item("Call", TargetType::user)};
    });
  }
  BossAI& Bunch(int allies) {
    return Boss<Vellora::UnitBattleAIBunch>(allies, [&](auto& b) {
      b.summonSkeletonArmor = Slot("SummonArmor", TargetType::user);
      b.summonSkeletonMage = Slot("SummonMage", TargetType::user);
      b.ice = Item("Ice", TargetType::enemy);
      b.iceAll = Item("IceAll");
      b.earth = Item("Earth", TargetType::enemy);
      b.earthAll = Item("EarthAll");
    });
  }
  BossAI& Crab(int allies) {
    return Boss<Vellora::UnitBattleAICrab>(allies, [&](auto& b) {
      b.bubble = Slot("Bubble");
      b.slam = Slot("Slam", TargetType::enemy);
    });
  }
  // The specials are off by default, and one that is off takes no roll, so the first draw on turn
  // 1 is the casting roll. With both on, turn 2 rolls for Tail and, if that fails, rolls again for
  // Inferno.
  Vellora::UnitBattleAIDargon& Dargon(int allies, bool canSpecial1 = false, bool canSpecial2 = false) {
    return Boss<Vellora::UnitBattleAIDargon>(allies, [&](auto& b) {
      // Roar goes to one living unit of the boss's own side, the boss included: with two standing,
      // a draw of 1 is Minion1.
      b.buffs = {Item("Roar", TargetType::ally)};
      b.nerfs = {Item("Fear", TargetType::enemy), Item("Dread")};
      b.mags = {Item("Flame")};
      b.summons = {Item("Whelp", TargetType::user)};
      b.special1 = Item("Tail");
      b.special2 = Item("Inferno");
      b.canSpecial1 = canSpecial1;
      b.canSpecial2 = canSpecial2;
    });
  }
  BossAI& Fish(int allies) {
    return Boss<Vellora::UnitBattleAIFish>(allies, [&](auto& b) {
      b.barrage = Item("Barrage");
      b.nerf = Item("Ink", TargetType::enemy);
      b.bubbles = Item("Bubbles");
    });
  }
  BossAI& Fury(int allies) {
    return Boss<Vellora::UnitBattleAIFury>(allies, [&](auto& b) {
      b.statusAttacks = {Item("Shock", TargetType::enemy)};
      b.grenadeAttack = Item("Grenade");
      b.lightning = Item("Lightning", TargetType::enemy);
      b.lightningAll = Item("LightningAll");
    });
  }
  // `bombTurn` is the period of the repeats and does not touch the opening bomb: 5 gives a bomb on
  // turns 1 and 10 but not on 4.
  BossAI& GoblinBoss(int allies, int32_t bombTurn = 5) {
    return Boss<Vellora::UnitBattleAIGoblinBoss>(allies, [&](auto& b) {
      b.bomb = Slot("Bomb");
      b.bombTurn = bombTurn;
    });
  }
  Vellora::UnitBattleAIKingSlime& KingSlime(int allies, float level = 1.0f) {
    auto& boss = Boss<Vellora::UnitBattleAIKingSlime>(allies, [&](auto& b) {
      b.stare = Slot("Stare", TargetType::enemy);
      b.harden = Slot("Harden", TargetType::user);
      b.soften = Slot("Soften", TargetType::user);
      b.abilities = {Slot("Goo"), Slot("Splash")};
    });
    // The level belongs to the unit's stats, which `data` does not receive, so it is set once the
    // battler exists.
    StatsOf(*boss.unit).data.level = level;
    return boss;
  }
  BossAI& Koohii(int allies) {
    return Boss<Vellora::UnitBattleAIKoohii>(allies, [&](auto& b) {
      b.statusAttacks = {Item("Sleep", TargetType::enemy)};
      b.buffs = {Item("Brew", TargetType::user)};
      b.grenadeAttack = Item("Grenade");
      b.grenadeAllAttack = Item("GrenadeAll");
    });
  }
  // A template, because its callers need to share only these four field names, not a base class
  // that declares them. Both summon picks count in this order: 0 is Skeleton and 1 is Archer.
  template <class T>
  void Skeletons(T& b) {
    b.summonSkeleton = Slot("Skeleton", TargetType::user);
    b.summonSkeletonArcher = Slot("Archer", TargetType::user);
    b.summonSkeletonArmor = Slot("Armor", TargetType::user);
    b.summonSkeletonMage = Slot("Mage", TargetType::user);
  }
  BossAI& Lich(int allies, bool allowTier2 = true) {
    return Boss<Vellora::UnitBattleAILich>(allies, [&](auto& b) {
      b.magic = {Item("Doom")};
      Skeletons(b);
      b.allowTier2 = allowTier2;
    });
  }
  BossAI& OneSpecial(int allies) {
    return Boss<Vellora::UnitBattleAIOneSpecial>(allies, [&](auto& b) { b.special = Item("Special"); });
  }
  Vellora::UnitBattleAIRita& Rita(int allies, bool canSpecial1 = false, bool canSpecial2 = false) {
    return Boss<Vellora::UnitBattleAIRita>(allies, [&](auto& b) {
      b.buffs = {Item("Cheer", TargetType::ally)};
      b.nerfs = {Item("Slow", TargetType::enemy)};
      b.mags = {Item("Bolt")};
      b.summonKing = Item("King", TargetType::user);
      b.special1 = Item("Whip");
      b.special2 = Item("Rain");
      b.canSpecial1 = canSpecial1;
      b.canSpecial2 = canSpecial2;
    });
  }
  Vellora::UnitBattleAIRock& Rock(int allies) {
    return Boss<Vellora::UnitBattleAIRock>(allies, [&](auto& b) {
      b.throwRock = Slot("Throw", TargetType::enemy);
      b.shockwave = Slot("Shockwave");
      b.harden = Slot("Harden", TargetType::user);
      b.counter = Inflicting("Counter", TargetType::user, Status("Countering"));
    });
  }
  // Only the items are kept here, so a test that needs the status reads it back through the item's
  // ability.
  BossAI& SamuraiKing(int allies) {
    return Boss<Vellora::UnitBattleAISamuraiKing>(allies, [&](auto& b) {
      b.cleave = Item("Cleave");
      b.armorDown = Inflicting("ArmorDown", TargetType::enemy, Status("Exposed")).item;
      b.counter = Inflicting("Stance", TargetType::user, Status("Stanced")).item;
    });
  }
  // The changes aim at the slime itself and the element spells at all heroes, so of these
  // abilities only Stare draws a target.
  Vellora::UnitBattleAIShiftySlime& ShiftySlime(int allies) {
    return Boss<Vellora::UnitBattleAIShiftySlime>(allies, [&](auto& b) {
      b.earthChange = Slot("ToEarth", TargetType::user);
      b.fireChange = Slot("ToFire", TargetType::user);
      b.waterChange = Slot("ToWater", TargetType::user);
      b.earthSpell = Slot("Quake");
      b.fireSpell = Slot("Blaze");
      b.waterSpell = Slot("Flood");
      b.stare = Slot("Stare", TargetType::enemy);
    });
  }
  BossAI& SkeletonArcher(int allies) {
    return Boss<Vellora::UnitBattleAISkeletonArcher>(allies,
                                                     [&](auto& b) { b.specialArrow = {Item("Pierce", TargetType::enemy)}; });
  }
  BossAI& SkeletonKing(int allies) {
    return Boss<Vellora::UnitBattleAISkeletonKing>(allies, [&](auto& b) {
      b.doubleSlice = Item("DoubleSlice");
      Skeletons(b);
    });
  }
  BossAI& Slime(int allies) {
    return Boss<Vellora::UnitBattleAISlime>(allies, [&](auto& b) {
      b.stare = Slot("Stare", TargetType::enemy);
      b.mainSpell = Ability("Drench", TargetType::allEnemies, [](PlainAbility& a) {
        // The cost of 20 is below the 50 MP that Battler gives a unit, so a fresh slime can pay
        // for the spell.
        a.abilityAttributeSlots = {{Rpg::AbilityAttributeSlotId::useCostMp, 20.0f, 0.0f}};
      });
    });
  }
  BossAI& Spider(int allies) {
    return Boss<Vellora::UnitBattleAISpider>(allies, [&](auto& b) { b.web = Slot("Web"); });
  }
  // `summonTurnCounter` is a period: with 3 the boss summons on turns 3 and 6 but not on 4.
  BossAI& SpiderKing(int allies, float summonTurnCounter = 3.0f) {
    return Boss<Vellora::UnitBattleAISpiderKing>(allies, [&](auto& b) {
      b.poisonBite = Inflicting("PoisonBite", TargetType::enemy, Status("Poisoned")).item;
      b.web = Inflicting("Web", TargetType::allEnemies, Status("Webbed")).item;
      b.summonSpiderling = Item("Spiderling", TargetType::user);
      b.summonTurnCounter = summonTurnCounter;
    });
  }
  // A list with a single burst still takes a pick, so a script needs a 0 after the roll.
  BossAI& Stalker(int allies, float burstTurn = 2.0f) {
    return Boss<Vellora::UnitBattleAIStalker>(allies, [&](auto& b) {
      b.bursts = {Item("Burst")};
      b.burstTurn = burstTurn;
    });
  }
  BossAI& Succubus(int allies) {
    return Boss<Vellora::UnitBattleAISuccubus>(allies, [&](auto& b) {
      b.charm = Inflicting("Charm", TargetType::enemy, Status("Charmed")).item;
    });
  }
  // Glow is aimed at the whole side and draws no target: with two standing it names Boss and
  // Minion1 and leaves the fallen unit out.
  BossAI& Wisp(int allies) {
    return Boss<Vellora::UnitBattleAIWisp>(allies, [&](auto& b) {
      b.buff = Inflicting("Glow", TargetType::allAllies, Status("Glowing"));
      b.mag = Slot("Spark");
    });
  }
  BossAI& Wolf(int allies) {
    return Boss<Vellora::UnitBattleAIWolf>(allies, [&](auto& b) { b.roar = Item("Howl"); });
  }
  BossAI& WolfKing(int allies) {
    return Boss<Vellora::UnitBattleAIWolfKing>(allies, [&](auto& b) {
      b.barrage = Item("Barrage");
      b.enrage = Inflicting("Enrage", TargetType::allAllies, Status("Enraged")).item;
      b.roar = Item("Howl");
    });
  }
  BossAI& Worm(int allies) {
    return Boss<Vellora::UnitBattleAIWorm>(allies, [&](auto& b) {
      b.earth = Slot("Earth", TargetType::enemy);
      b.earthAll = Slot("EarthAll");
    });
  }
  // With `canSummon` off, turn 1 goes straight to the roll for the bite.
  BossAI& ZombieKing(int allies, bool canSummon = true) {
    return Boss<Vellora::UnitBattleAIZombieKing>(allies, [&](auto& b) {
      b.bite = Slot("Bite", TargetType::enemy);
      b.summon = Slot("Zombie", TargetType::user);
      b.canSummon = canSummon;
    });
  }
};

}  // namespace Orv::Testing
