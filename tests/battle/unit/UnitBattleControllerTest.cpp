/*
 * Exercises a battle unit's controller, partly by calling it directly and partly by stepping the
 * game frame by frame. The tests share three battlers, hero and ally against slime, and build
 * statuses and abilities as needed, then read back slots, stats, effects, counters, state keys and
 * spoken lines. Turns are off at the start, so a test that needs one fills a gauge and allows
 * ticking itself. Where chance matters, the draws are scripted before the call, in the order the
 * controller takes them. A frame is 1/64 s, so times can be compared exactly.
 */
#include <gtest/gtest.h>

#include "framework/behaviours/FollowTransform.h"
#include "framework/text/LocStrings.h"
#include "rpg/items/AbilityKinds.h"
#include "rpg/items/LootTable.h"
#include "rpg/items/Projectile.h"
#include "rpg/units/StatusEffect.h"
#include "tests/battle/unit/UnitBattleFixture.h"
#include "tests/support/framework/CombatTextRecorder.h"
#include "tests/support/framework/ScriptedRandom.h"

namespace Orv::Testing {
namespace {

using Rpg::AbilityAttributeSlotId;
using Rpg::BattlerList;
using Rpg::StatusEffect;
using Rpg::StatusSlot;
using Rpg::UnitBattleController;

class UnitBattleControllerTest : public UnitBattleFixture {
 protected:
  UnitBattleControllerTest() {
    // The status effect needs a FollowTransform because a test reads the follow target from it;
    // the ability effects below are only counted and located, so empty objects will do.
    world.RegisterPrefab("StatusFx", [](Engine::GameObject& go) { go.AddComponent<Common::FollowTransform>(); });
    for (const char* fx : {"Fx", "BottomFx", "TopFx"}) world.RegisterPrefab(fx, [](Engine::GameObject&) {});
    // Joining order picks the spots: hero gets index 0 and ally index 1 of the hero row, slime
    // index 0 of the enemy row. The slime has no CountingSound, so Said must not be called on it.
    hero = &Battler("Hero", {.sound = true});
    ally = &Battler("Ally", {.sound = true});
    slime = &Battler("Slime", {.tag = Common::Tags::enemy});
    // JoinBattle leaves each starting gauge full; emptying them keeps the units from queueing as
    // soon as a test allows ticking.
    for (UnitBattleController* u : {hero, ally, slime}) u->unitStats->sta = 0.0f;
    arena->tickAllowed = false;  // nobody takes a turn unless a test says so
  }

  // A buff that raises attack by 5 (nothing to resist), lasting `turns` of the unit's actions.
  StatusEffect& Buff(int32_t stackLimit = 1, float turns = 4.0f) {
    // Held by pointer so that a status keeps its address when the vector grows. Slots, the effect
    // dictionary and CountOf all identify a status by that address, so two calls of Buff give two
    // different statuses even with equal values.
    auto& status = *m_statuses.emplace_back(std::make_unique<StatusEffect>());
    status.name = "Buff" + std::to_string(m_statuses.size());
    status.statusEffectCategory = Rpg::StatusEffectCategory::buff;
    status.stackLimit = stackLimit;
    // Equal bounds leave no spread in the duration, so a test can tell exactly at which tick the
    // status ends.
    status.minDuration = status.maxDuration = turns;
    status.statSlots = {{Rpg::StatSlotId::atk, 5.0f, 0.0f}};
    status.fx = "StatusFx";
    return status;
  }
  // Builds a fresh slot for each call, with the hero as its source, and initialises it against the
  // receiving unit's stats before handing it over. Calling it twice with one status is how the
  // tests try to stack.
  void Add(UnitBattleController& unit, const StatusEffect& status) {
    auto slot = std::make_shared<StatusSlot>(&status, hero, 1);
    slot->Init(*unit.unitStats);
    unit.AddStatus(slot);
  }
  static int CountOf(const UnitBattleController& unit, const StatusEffect& status) {
    return static_cast<int>(std::count_if(unit.statusSlots.begin(), unit.statusSlots.end(),
                                          [&](const auto& s) { return s->status.Get() == &status; }));
  }
  // Matches the exact object name, so spawned copies must carry their prefab's name. After a
  // removal the tests step a frame before they expect zero.
  static int Live(const char* name) {
    int n = 0;
    for (Engine::Transform* t : Engine::World::Current().FindObjectsOfType<Engine::Transform>())
      if (t->gameObject().name() == name) ++n;
    return n;
  }
  static std::string AnimState(UnitBattleController& unit) {
    return unit.animator->GetCurrentAnimatorStateInfo().name;
  }
  const std::vector<std::string>& Said(UnitBattleController& unit) {
    return unit.GetComponent<CountingSound>()->said;
  }

  UnitBattleController* hero = nullptr;
  UnitBattleController* ally = nullptr;
  UnitBattleController* slime = nullptr;

 private:
  std::vector<std::unique_ptr<StatusEffect>> m_statuses;
};

// ---- Statuses ----

TEST_F(UnitBattleControllerTest, AStatusAtItsStackLimitRestartsInsteadOfStacking) {
  // The tick takes the duration from 0 to 1, so the return to 0 proves a restart. Attack staying
  // at 5 rather than 10 shows that the bonus isn't applied a second time.
  StatusEffect& guard = Buff(1);
  Add(*hero, guard);
  EXPECT_EQ(hero->unitStats->GetAtk(), 5.0f);
  hero->ApplyStatusTurnTick();
  ASSERT_EQ(hero->statusSlots.front()->duration, 1.0f);
  Add(*hero, guard);
  EXPECT_EQ(CountOf(*hero, guard), 1);
  EXPECT_EQ(hero->statusSlots.front()->duration, 0.0f);
  EXPECT_EQ(hero->unitStats->GetAtk(), 5.0f);
}

TEST_F(UnitBattleControllerTest, AFullStackRenewsTheSlotThatHasRunTheShortestTime) {
  StatusEffect& rage = Buff(2);
  Add(*hero, rage);
  hero->ApplyStatusTurnTick();
  Add(*hero, rage);
  hero->ApplyStatusTurnTick();  // the first has run 2, the second 1
  Add(*hero, rage);
  // The third Add makes no third slot: durations 2 and 1 become 2 and 0, and attack stays at two
  // bonuses of 5.
  ASSERT_EQ(CountOf(*hero, rage), 2);
  EXPECT_EQ(hero->statusSlots[0]->duration, 2.0f);
  EXPECT_EQ(hero->statusSlots[1]->duration, 0.0f);
  EXPECT_EQ(hero->unitStats->GetAtk(), 10.0f);
}

TEST_F(UnitBattleControllerTest, OneEffectObjectStandsForAStatusAndGoesWithItsFirstSlot) {
  StatusEffect& rage = Buff(2, 2.0f);
  Add(*hero, rage);
  // A frame after each Add gives a second effect object the chance to appear if one were made per
  // slot.
  Frame();
  Add(*hero, rage);
  Frame();
  EXPECT_EQ(Live("StatusFx"), 1);
  Engine::GameObject* fx = hero->statusEffectsObjectDict.at(&rage).Get();
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->GetComponent<Common::FollowTransform>()->target, hero->areaPoints->top);
  // With a length of 2, the tick takes the first slot from 1 to 2 and ends it, while the second
  // goes from 0 to 1 and stays. The shared effect object disappears all the same.
  hero->statusSlots.front()->duration = 1.0f;  // the first expires at the next turn tick
  hero->ApplyStatusTurnTick();
  EXPECT_EQ(CountOf(*hero, rage), 1);
  Frame();
  EXPECT_EQ(Live("StatusFx"), 0);
}

TEST_F(UnitBattleControllerTest, BattleTimeRunsOutADefaultTurnStatus) {
  // Lasts 1.0 of battle time, so the first half leaves it running and the second half ends it
  // exactly. The unit's own turn tick in between must add nothing.
  StatusEffect& haste = Buff(1, 1.0f);
  haste.statusTick = Rpg::StatusEffectTick::defaultTurn;
  Add(*hero, haste);
  // Counting starts after the Add, so the single change expected at the end is the removal.
  int changes = 0;
  auto counted = hero->OnStatusEffectChange.Add([&] { ++changes; });
  hero->ApplyStatusDefaultTick(0.5f);
  EXPECT_EQ(CountOf(*hero, haste), 1);
  hero->ApplyStatusTurnTick();  // not a unit-turn status
  EXPECT_EQ(CountOf(*hero, haste), 1);
  hero->ApplyStatusDefaultTick(0.5f);
  EXPECT_EQ(CountOf(*hero, haste), 0);
  EXPECT_EQ(hero->unitStats->GetAtk(), 0.0f);
  EXPECT_EQ(changes, 1);
}

TEST_F(UnitBattleControllerTest, RemovingEveryStatusRaisesTheChangeOncePerSlotAndOnceMore) {
  // Two separate statuses make two slots, hence 2 + 1 = 3 changes. A listener therefore can't take
  // the number of calls as the number of statuses removed.
  Add(*hero, Buff());
  Add(*hero, Buff());
  int changes = 0;
  auto counted = hero->OnStatusEffectChange.Add([&] { ++changes; });
  hero->RemoveAllStatus();
  EXPECT_TRUE(hero->statusSlots.empty());
  EXPECT_EQ(changes, 3);
}

TEST_F(UnitBattleControllerTest, AStatusThatCanHaveNoStackIsStillAddedOnce) {
  // A limit of 0 is already reached with no slot present, so there is nothing to renew on the
  // first Add and the status must go in. The second Add finds that slot and leaves the count at 1.
  StatusEffect& odd = Buff(0);
  Add(*hero, odd);
  Add(*hero, odd);
  EXPECT_EQ(CountOf(*hero, odd), 1);
}

TEST_F(UnitBattleControllerTest, EachStatusChanceRollsAndAFailedRollShowsMiss) {
  CombatTextRecorder texts(world);
  StatusEffect& first = Buff();
  StatusEffect& second = Buff();
  const Rpg::AbilitySlot song = Ability([&](PlainAbility& a) {
    a.abilityType = Rpg::AbilityType::buff;
    a.statusEffectChances = {{Rpg::RefTo(&first), 50.0f}, {Rpg::RefTo(&second), 50.0f}};
  });
  // Each chance is 50: a roll of 10 falls under it and inflicts the first status, 90 does not and
  // shows the one miss.
  texts.Script({0, 10, 90});  // the variance, then one roll made and one failed
  ally->ApplyAbility(song, *hero, true);
  EXPECT_EQ(CountOf(*ally, first), 1);
  EXPECT_EQ(CountOf(*ally, second), 0);
  const std::vector<std::string> words = texts.Words();
  EXPECT_EQ(std::count(words.begin(), words.end(), Common::LocStrings::BattleMiss().Value()), 1);
  EXPECT_TRUE(ally->HasStatusFromAbilitySlot(attack));  // nothing to inflict
  // The song carries two statuses and only the first took hold, so having some of them isn't
  // enough.
  EXPECT_FALSE(ally->HasStatusFromAbilitySlot(song));
}

// ---- Hits ----

TEST_F(UnitBattleControllerTest, AHitMakesTheTargetFlinchAndAHealOnAnAllyThanks) {
  const Rpg::AbilitySlot heal = Ability([](PlainAbility& a) {
    a.abilityType = Rpg::AbilityType::heal;
    a.isHeal = true;
    a.abilityAttributeSlots = {Row(AbilityAttributeSlotId::baseValue, 30.0f)};
  });
  // Starting at half health leaves room for the heals of 30 under the maximum of 100.
  ally->unitStats->data.hp = hero->unitStats->data.hp = 50.0f;
  // The attack takes three draws and each heal two, as a heal has no hit roll: 3 + 2 + 2 = 7.
  ScriptedRandom random{0, 99, 10, 99, 30, 99, 30};
  ally->ApplyAbility(attack, *slime, false);  // hit, critical, variance
  Frames(2);  // the tick state's "Idle" goes first
  EXPECT_EQ(AnimState(*ally), "Hit");
  ally->ApplyAbility(heal, *hero, false);
  hero->ApplyAbility(heal, *hero, false);
  // Long enough for a reaction to show on the hero, so finding it in "Idle" with nothing said
  // means that healing itself started none.
  Frames(20);
  EXPECT_EQ(Said(*ally), (std::vector<std::string>{"hit", "thanks"}));
  EXPECT_TRUE(Said(*hero).empty());  // a heal on oneself says nothing
  EXPECT_EQ(AnimState(*hero), "Idle");
}

TEST_F(UnitBattleControllerTest, AKillingBlowOnAnAutoRaisedUnitLeavesItAtOneHpAndReacting) {
  StatusEffect& phoenix = Buff();
  phoenix.autoRaise = true;
  Add(*ally, phoenix);
  // A blow of base 10 against 5 hp would kill. The raise uses up the status, sets hp to 1 and lets
  // the hit run on as a survived one: the voice says "hit", not "death", and the counter is still
  // prepared.
  ally->unitStats->data.hp = 5.0f;
  ally->unitStats->equipmentStatChange.counter = 1.0f;
  ScriptedRandom random{0, 99, 10};
  ally->ApplyAbility(attack, *slime, false);
  EXPECT_EQ(CountOf(*ally, phoenix), 0);
  EXPECT_EQ(ally->unitStats->GetHp(), 1.0f);
  EXPECT_EQ(Said(*ally), std::vector<std::string>{"hit"});
  ASSERT_TRUE(ally->counterTarget);
}

// The status has four turns left and no tick is run, so only the landed hit can have removed it.
TEST_F(UnitBattleControllerTest, ADispellingHitTakesTheStatusOff) {
  StatusEffect& focus = Buff();
  focus.dispellOnAttack = true;
  Add(*ally, focus);
  ScriptedRandom random{0, 99, 10};
  ally->ApplyAbility(attack, *slime, false);
  EXPECT_EQ(CountOf(*ally, focus), 0);
}

// The counter is the unit's default attack at its attacker, and only for a hit of an attack
// from the other side on a unit with the counter flag that is free to answer.
TEST_F(UnitBattleControllerTest, CountersAnswerOnlyAnOpponentsLandedAttack) {
  const Rpg::AbilitySlot spell = Ability([](PlainAbility& a) { a.abilityType = Rpg::AbilityType::magic; });
  const Rpg::AbilitySlot heal = Ability([](PlainAbility& a) {
    a.abilityType = Rpg::AbilityType::heal;
    a.isHeal = true;
  });
  // One row of the table: setup spoils a single condition for a counter, and draws holds the
  // random numbers that this row's ability takes.
  struct Case {
    const char* what;
    std::function<void()> setup;
    UnitBattleController* attacker;
    const Rpg::AbilitySlot* slot;
    std::vector<double> draws;
    bool counters;
  };
  // Attacks get three numbers, while the spell and the heal get two because they have no hit roll.
  // The miss pairs an accuracy of 0 with a hit draw of 99. Only the first row meets every
  // condition.
  const std::vector<Case> cases = {
      {"a landed attack", [] {}, slime, &attack, {0, 99, 10}, true},
      {"no counter flag", [&] { ally->unitStats->equipmentStatChange.counter = 0.0f; }, slime, &attack, {0, 99, 10}, false},
      {"a miss", [&] { slime->unitStats->data.accuracy = 0.0f; }, slime, &attack, {99, 99, 10}, false},
      {"a queued action", [&] { ally->QueueItemTarget(attack, BattlerList{slime}); }, slime, &attack, {0, 99, 10}, false},
      {"stunned", [&] { ally->unitStats->statusEffectsStatChange.stun = 1.0f; }, slime, &attack, {0, 99, 10}, false},
      {"a spell", [] {}, slime, &spell, {99, 0}, false},
      {"a heal", [] {}, slime, &heal, {99, 0}, false},
      {"an ally's attack", [] {}, hero, &attack, {0, 99, 10}, false},
  };
  for (const Case& c : cases) {
    // The rows share the same units, so whatever an earlier row changed is put back before setup
    // runs. Doing it after setup would wipe out the condition under test, and a new row that
    // touches another field needs its reset here.
    ally->unitStats->equipmentStatChange.counter = 1.0f;
    ally->unitStats->statusEffectsStatChange.stun = 0.0f;
    slime->unitStats->data.accuracy = 100.0f;
    ally->ClearItemTarget();
    ally->ClearCounterTarget();
    ally->unitStats->data.hp = 100.0f;
    c.setup();
    ScriptedRandom random{};
    for (double d : c.draws) random.Push(d);
    ally->ApplyAbility(*c.slot, *c.attacker, false);
    // Stops at the first wrong row and names it, since the checks below dereference counterTarget.
    ASSERT_EQ(static_cast<bool>(ally->counterTarget), c.counters) << c.what;
    if (c.counters) {
      EXPECT_EQ(ally->counterTarget->abilitySlot, attack);
      EXPECT_EQ(*ally->counterTarget->targets, BattlerList{slime});
    }
  }
}

TEST_F(UnitBattleControllerTest, ASilencedUnitCastsOnlyItsDefaultAttack) {
  const Rpg::AbilitySlot spell = Ability([](PlainAbility& a) { a.abilityType = Rpg::AbilityType::magic; });
  EXPECT_TRUE(hero->CanCast(spell));
  hero->unitStats->statusEffectsStatChange.silence = 1.0f;
  EXPECT_FALSE(hero->CanCast(spell));
  // The exception goes by the slot set as the unit's default attack, not by the ability type. The
  // hero's gauge is at 0 here and the attack costs 1 stamina, so CanCast isn't expected to look at
  // the gauge.
  EXPECT_TRUE(hero->CanCast(attack));
}

TEST_F(UnitBattleControllerTest, SidesFollowTheUnitsTag) {
  EXPECT_EQ(*hero->allies(), arena->heroes);
  EXPECT_EQ(*hero->enemies(), arena->enemies);
  EXPECT_EQ(*slime->allies(), arena->enemies);
  hero->ReturnFromBattle();
  // After leaving, the side lists are null rather than empty, so callers must check before
  // dereferencing them.
  EXPECT_EQ(hero->allies(), nullptr);
  ScriptedRandom random{0, 99, 10};
  hero->unitStats->equipmentStatChange.counter = 1.0f;
  hero->ApplyAbility(attack, *slime, false);
  EXPECT_FALSE(hero->counterTarget);  // no sides, no counter
}

// ---- Effects ----

TEST_F(UnitBattleControllerTest, AnAreaAbilityShowsItsEffectsAtTheCentreOrOnEveryTarget) {
  // Both modes run on the same hero, so the second pass counts correctly only because the first
  // cleans up after itself.
  for (bool onAll : {false, true}) {
    const Rpg::AbilitySlot blast = Ability([&](PlainAbility& a) {
      a.fx = "Fx";
      a.bottomFx = "BottomFx";
      a.topFx = "TopFx";
      a.spawnFxOnAll = onAll;
    });
    hero->ShowFx(*blast.ability(), {hero, ally, slime});
    const int each = onAll ? 3 : 1;
    EXPECT_EQ(Live("Fx"), each);
    EXPECT_EQ(Live("BottomFx"), each);
    EXPECT_EQ(Live("TopFx"), each);
    // Three kinds of effect give 3 owned objects at the centre, or 9 when each of the three
    // targets gets its own set.
    EXPECT_EQ(hero->effectsOwned.size(), static_cast<std::size_t>(3 * each));
    if (!onAll) {
      // The centre is the plain mean of the target positions. With the units on their spots, z is
      // (0 + 0 + 10) / 3, about 3.33, between the rows.
      const Engine::Vector3 centre = (hero->transform().position() + ally->transform().position() +
                                      slime->transform().position()) / 3.0f;
      // The top effect is the third one recorded and sits 2.5 above the centre.
      Engine::GameObject* top = hero->effectsOwned[2].Get();
      EXPECT_NEAR(top->transform().position().y, centre.y + 2.5f, 1e-5f);
      EXPECT_NEAR(top->transform().position().z, centre.z, 1e-5f);
    }
    hero->CleanEffects();
    Frame();
    EXPECT_EQ(Live("Fx"), 0);
    EXPECT_TRUE(hero->NoEffectsLeft());
  }
}

TEST_F(UnitBattleControllerTest, AProjectileLeavesAStepAheadOfTheBodyAimedAtItsTarget) {
  world.RegisterPrefab("Bolt", [](Engine::GameObject& go) { go.AddComponent<Rpg::Projectile>(); });
  // The projectile keeps a pointer to this attribute, not a copy, as the address check below
  // shows, so the attribute has to outlive the flight.
  Rpg::ProjectileAbilityItemAttribute bolt;
  bolt.deathTimer = 2.0f;
  hero->ShowProjectile(bolt, "Bolt", *slime);
  auto* flight = Engine::FindObjectOfType<Rpg::Projectile>();
  ASSERT_TRUE(flight);
  EXPECT_EQ(flight->m_ProjectileItem, &bolt);
  EXPECT_EQ(flight->m_Owner.Get(), hero);
  EXPECT_EQ(flight->m_Target.Get(), slime);
  EXPECT_EQ(flight->m_DeathTimer, 2.0f);
  // No frame has been stepped since the launch, so the projectile is still where it started: the
  // body anchor plus one unit along the hero's facing.
  const Engine::Vector3 expected = hero->areaPoints->body->position() + hero->transform().forward();
  EXPECT_NEAR(Engine::Math::Distance(flight->transform().position(), expected), 0.0f, 1e-5f);
}

// A steal at a unit that has no loot table takes nothing, tells the player and lets the turn end.
TEST_F(UnitBattleControllerTest, AStealFromAUnitWithoutLootEndsItsTurnTellingThePlayer) {
  CombatTextRecorder texts(world);
  auto steal = std::make_shared<Rpg::StealAbilityItemAttribute>();
  steal->rangeType = Rpg::RangeType::ranged;
  // The ability slot is made from a raw pointer, so this local must keep the item alive until the
  // turn is over.
  auto item = MakeAbilityItem("Pilfer", steal);
  ASSERT_FALSE(slime->lootTable);
  hero->QueueItemTarget(Rpg::AbilitySlot(item.get()), BattlerList{slime});
  // A full gauge and permission to tick start the hero's turn; the other two start from empty
  // gauges and wait once the hero is queued.
  hero->unitStats->sta = values->staMax;
  arena->tickAllowed = true;
  texts.Script({0, 0, 99, 0});  // the clean-up's pick, then the hit, critical and variance
  ASSERT_TRUE(RunUntil([&] { return Key(*hero) == "moveToSpawnState"; }));
  const std::vector<std::string> words = texts.Words();
  EXPECT_NE(std::find(words.begin(), words.end(), Common::LocStrings::BattleStealNone().Value()), words.end());
  // Getting back to ticking shows that the empty-handed steal doesn't leave the hero stuck in its
  // turn.
  ASSERT_TRUE(RunUntil([&] { return Key(*hero) == "tickState"; }));
}

// ---- Joining and leaving ----

TEST_F(UnitBattleControllerTest, AUnitBroughtInBeforeItsFirstFrameStaysInTheBattle) {
  // MakeUnit alone doesn't enter the battle, so InitBattle runs here before the unit has seen a
  // frame. The two frames that follow must not undo what it set up.
  UnitBattleController& summon = MakeUnit("Summon", {.tag = Common::Tags::enemy});
  JoinBattle(summon);  // before its first frame, as a summon or a next form
  summon.unitStats->sta = 0.0f;
  Frame();
  Frame();
  EXPECT_EQ(Key(summon), "tickState");
  EXPECT_TRUE(summon.unitState->inBattle());
}

TEST_F(UnitBattleControllerTest, AUnitKilledWhileWalkingBackDiesAndLeavesTheQueue) {
  // The target is queued by hand, so no draw goes to the AI's choice: the clean-up's pick comes
  // first, then hit, critical and variance.
  ScriptedRandom random{0, 0, 99, 10};
  hero->QueueItemTarget(attack, BattlerList{slime});
  hero->unitStats->sta = values->staMax;
  arena->tickAllowed = true;
  ASSERT_TRUE(RunUntil([&] { return Key(*hero) == "moveToSpawnState"; }));
  // The hero keeps its place in the queue during the walk back, so dying there has to free it;
  // otherwise the arena would never let the gauges tick again.
  ASSERT_EQ(arena->unitQueue.size(), 1u);
  arena->tickAllowed = false;  // the others wait: only the hero's end is watched
  hero->unitStats->data.hp = 0.0f;
  Frame();
  EXPECT_EQ(Key(*hero), "deathState");
  EXPECT_TRUE(arena->unitQueue.empty());
  EXPECT_EQ(Said(*hero).back(), "death");
  // Hidden two seconds later.
  Frames(127);
  EXPECT_TRUE(hero->gameObject().activeSelf());
  // With the 127 frames above this is the 128th after the death, and 128 / 64 is exactly 2 s.
  Frame();
  EXPECT_FALSE(hero->gameObject().activeSelf());
}

TEST_F(UnitBattleControllerTest, ARevivableUnitTicksAgainOnceRaised) {
  ally->unitStats->isRevivable = true;
  ally->unitStats->data.hp = 0.0f;
  Add(*ally, Buff());
  Frame();
  ASSERT_EQ(Key(*ally), "deathState");
  EXPECT_TRUE(ally->statusSlots.empty());
  // Three seconds go well past the two after which an ordinary dead unit is hidden.
  Frames(64 * 3);
  EXPECT_TRUE(ally->gameObject().activeSelf());
  // Raising needs no call of its own: the death state notices hp above 0 at the next frame.
  ally->unitStats->data.hp = 1.0f;
  Frame();
  EXPECT_EQ(Key(*ally), "tickState");
}

TEST_F(UnitBattleControllerTest, ABossWithANextFormHoldsTheBattleThreeSecondsThenHandsOver) {
  // Made but not joined, and inactive before its first frame; the arena's hand-over activates it,
  // adds it to the slime's side and initialises it on the slime's spot.
  UnitBattleController& second = MakeUnit("Second", {.tag = Common::Tags::enemy});
  second.gameObject().SetActive(false);
  slime->nextPhase = &second.gameObject();
  slime->unitStats->data.hp = 0.0f;
  Frame();
  ASSERT_EQ(Key(*slime), "deathState");
  EXPECT_EQ(arena->unitQueue.front(), slime);  // every gauge waits
  const double died = world.GameTime();
  // The limit of 256 frames is 4 s, one more than the wait needs, so a hand-over that never comes
  // fails here instead of hanging.
  ASSERT_TRUE(RunUntil([&] { return second.gameObject().activeSelf(); }, 64 * 4));
  EXPECT_EQ(world.GameTime() - died, 3.0);
  EXPECT_TRUE(arena->unitQueue.empty());
  EXPECT_EQ(second.spawnPoint, slime->spawnPoint);
  Frame();
  EXPECT_EQ(Key(second), "tickState");
  // The old form is hidden two seconds after the new one came in.
  Frames(126);
  EXPECT_TRUE(slime->gameObject().activeSelf());
  // One frame to reach the tick state, 126 more and this one make 128 since the hand-over, which
  // is 2 s.
  Frame();
  EXPECT_FALSE(slime->gameObject().activeSelf());
}

}  // namespace
}  // namespace Orv::Testing
