/*
 * Checks the short wait between touching an enemy and fighting it. An accepted hand-off freezes
 * both sides and plays a sound, and once the wait is over it starts the battle in the first free
 * arena of the list, or releases the units if there is none. The tests steer it through each
 * arena's inUse flag and by running exact numbers of frames. The last test covers how the enemy
 * party gathers its gold and its members.
 */
#include "battle/arena/BattleHandOff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/arena/EnemyParty.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/LootTable.h"
#include "tests/battle/arena/ArenaFixture.h"
#include "tests/support/framework/ScriptedRandom.h"

namespace Orv::Rpg {
namespace {

using Testing::FakeBattler;

class BattleHandOffTest : public Testing::ArenaFixture {
 protected:
  BattleHandOffTest() {
    values->defaultAssets.battleSoundEffect = RefTo(&battleSound);
    auto& root = Engine::GameObject::Create("Root");
    handOff = &root.AddComponent<BattleHandOff>();
    second = &MakeArena("Second", {0.0f, 0.0f, 200.0f});
    // The order matters: the hand-off takes the first entry that is not in use.
    arenas = {arena, second};
  }
  // True means the hand-off was accepted and the wait has begun, not that an arena was found.
  bool HandOff(std::initializer_list<FakeBattler*> gang) {
    return handOff->ActivateBattleArena(*party, Objects(gang), arenas, music);
  }
  static bool Frozen(const FakeBattler& unit) { return unit.GetComponent<UnitState>()->inEvent(); }

  Engine::AudioClip battleSound{"BattleSound", 0.5f};
  BattleHandOff* handOff = nullptr;
  BattleArena* second = nullptr;
  std::vector<Engine::Handle<BattleArena>> arenas;
  // A roll of 99 fails the chance of 50 for a voice line, so no hero is drawn to speak.
  Testing::ScriptedRandom noLines{99.0, 99.0};
};

TEST_F(BattleHandOffTest, TheUnitsFreezeTheSoundPlaysAndATenthLaterTheFirstFreeArenaStarts) {
  FakeBattler& hero = Hero("A");
  FakeBattler& slime = Enemy("Slime");
  arena->inUse = true;  // taken: the battle goes to the second arena
  Frame();
  // Discards the calls recorded during set-up, so the next read holds the hand-off's sound alone.
  Audio();
  ASSERT_TRUE(HandOff({&slime}));
  EXPECT_TRUE(Frozen(hero));
  EXPECT_TRUE(Frozen(slime));
  EXPECT_EQ(Audio(), std::vector<std::string>{"oneshot Effects BattleSound"});
  EXPECT_TRUE(handOff->IsPending());
  // Six frames are 6/64 s, about 0.094 s, still short of the tenth.
  Frame(6);
  EXPECT_FALSE(second->inUse);
  Frame();  // 7/64 s: the first frame past 0.1 s
  EXPECT_TRUE(second->inUse);
  EXPECT_FALSE(handOff->IsPending());
  EXPECT_EQ(second->enemies.at(0).Get(), &slime);
  EXPECT_EQ(slime.inits.at(0).arena.Get(), second);
}

TEST_F(BattleHandOffTest, ASecondHandOffWhileOneWaitsOrForAFightingPartyIsRefused) {
  FakeBattler& hero = Hero("A");
  FakeBattler& slime = Enemy("Slime");
  FakeBattler& bat = Enemy("Bat");
  ASSERT_TRUE(HandOff({&slime}));
  Frame(3);
  EXPECT_FALSE(HandOff({&bat}));
  // The refusal comes before any freezing. Otherwise Bat would stay frozen with no battle to
  // release it.
  EXPECT_FALSE(Frozen(bat));
  Frame(10);
  EXPECT_TRUE(arena->inUse);
  EXPECT_FALSE(second->inUse);
  // Fighting already: a new hand-off would put the party into the second arena too.
  EXPECT_FALSE(HandOff({&bat}));
  // Longer than the seven frames a wait takes, so a hand-off wrongly accepted would show up by
  // now.
  Frame(10);
  EXPECT_FALSE(second->inUse);
  EXPECT_FALSE(Frozen(bat));
  EXPECT_EQ(hero.inits.size(), 1u);
}

TEST_F(BattleHandOffTest, WithNoFreeArenaTheFrozenUnitsAreReleased) {
  FakeBattler& hero = Hero("A");
  FakeBattler& slime = Enemy("Slime");
  arena->inUse = true;
  second->inUse = true;
  // Accepted although both arenas are taken, because a free one is looked for only when the wait
  // ends.
  ASSERT_TRUE(HandOff({&slime}));
  Frame(7);
  EXPECT_FALSE(Frozen(hero));
  EXPECT_FALSE(Frozen(slime));
  EXPECT_FALSE(handOff->IsPending());
  EXPECT_TRUE(slime.inits.empty());
  second->inUse = false;
  EXPECT_TRUE(HandOff({&slime}));  // the next contact may start a battle again
}

TEST_F(BattleHandOffTest, TheEnemyPartyCollectsEachLootTablesGoldTwice) {
  FakeBattler& rich = Enemy("Rich", {.gold = 10.0f});
  FakeBattler& richer = Enemy("Richer", {.gold = 25.9f});
  FakeBattler& poor = Enemy("Poor", {.gold = 100.0f});  // no loot table: nothing
  rich.gameObject().AddComponent<LootTable>();
  richer.gameObject().AddComponent<LootTable>();
  Frame();
  EnemyParty& side = *arena->arenaEnemyParty;
  std::vector<Engine::GameObject*> gang = Objects({&rich, &richer, &poor});
  side.SetupParty(gang);
  // Flooring comes before doubling: 25.9 counts as 25, so 10 + 25 = 35 and twice that is 70.
  // Doubling first would give 20 + 51 = 71.
  EXPECT_EQ(side.partyInventory->gold, 70.0f);  // (10 + 25) twice, each floored
  EXPECT_EQ(side.GetLeader(), &rich.gameObject());
  EXPECT_EQ(side.GetParty(), gang);
  side.Clear();
  EXPECT_TRUE(side.party.empty());
  EXPECT_EQ(side.GetLeader(), nullptr);
  EXPECT_EQ(side.partyInventory->gold, 0.0f);
  // The party keeps its own copy of the list, so clearing it leaves the caller's untouched.
  EXPECT_EQ(gang.size(), 3u);  // the gang's own list stays as it was
}

}  // namespace
}  // namespace Orv::Rpg
