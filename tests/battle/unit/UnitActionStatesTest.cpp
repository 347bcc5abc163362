/*
 * Drives a hero and a slime frame by frame through the states of a battle turn. The tick state
 * fills the gauge and queues the unit in the arena; at the head of the queue it steps forward,
 * chooses, then waits, walks to its target, charges or executes, and at last goes back to its
 * place and to ticking. The tests read the state's key, hp, mp, gauge, queue and cast listeners to
 * see what each state did. Random draws are scripted in the order the states make them, so a draw
 * added or dropped in a state shifts the values after it.
 */
#include <gtest/gtest.h>

#include "battle/BattleServices.h"
#include "framework/core/HashIDs.h"
#include "framework/core/Services.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/units/StatusEffect.h"
#include "tests/battle/unit/UnitBattleFixture.h"
#include "tests/support/framework/ScriptedRandom.h"

namespace Orv::Testing {
namespace {

using Rpg::AbilityAttributeSlotId;
using Rpg::BattlerList;
using Rpg::UnitBattleController;

// The command menu: remembers whom it was opened for.
class FakeCommandUI : public Engine::Component, public Rpg::IBattleCommandUI {
 public:
  std::vector<Engine::Handle<UnitBattleController>> calls;
  FakeCommandUI() { DoesNotStep(); }
  // Registers the menu as the command service of its world; the choose state finds it there.
  void OnEnable() override { m_provided = Common::Services::Of(world()).Provide<Rpg::IBattleCommandUI>(*this); }
  void OnDisable() override { m_provided.Reset(); }
  // Records the call and gives no answer, so the unit stays in its choose state until the test
  // sends a command itself.
  void CallMenu(UnitBattleController& owner) override { calls.emplace_back(&owner); }

 private:
  // Holds the registration while the component is enabled; OnDisable resets it, so a disabled menu
  // is no longer offered.
  Common::Services::Registration m_provided;
};

class UnitActionStatesTest : public UnitBattleFixture {
 protected:
  UnitActionStatesTest() {
    hero = &Battler("Hero", {.sound = true});
    slime = &Battler("Slime", {.tag = Common::Tags::enemy});
    // With an empty gauge the slime does not compete for the queue, and the hero gets the first
    // turn. Tests that need the slime in the queue put it there by hand.
    slime->unitStats->sta = 0.0f;
  }

  // Queues an action on the hero before its turn: its choose state keeps it and only re-picks
  // its targets.
  void Queue(const Rpg::AbilitySlot& slot, BattlerList targets) { hero->QueueItemTarget(slot, std::move(targets)); }
  bool InState(const char* key) { return Key(*hero) == key; }
  // The number of listeners on the hero's cast event: 1 while the execute state runs and 0 outside
  // it, unless a test adds its own.
  int CastListeners() const { return hero->animationEventHandler->OnCast.Count(); }
  const std::vector<std::string>& Said() { return hero->GetComponent<CountingSound>()->said; }

  UnitBattleController* hero = nullptr;
  UnitBattleController* slime = nullptr;
};

TEST_F(UnitActionStatesTest, IdleAndVictoryClearTheActions) {
  EXPECT_TRUE(hero->animator->GetBool(Common::HashIDs::InBattle));
  Queue(attack, {slime});
  // A counter left pending would queue the unit even on an empty gauge, so victory has to clear it
  // along with the chosen action.
  hero->QueueCounterTarget(*slime);
  hero->RunVictory();
  EXPECT_TRUE(InState("victoryState"));
  EXPECT_FALSE(hero->itemTarget);
  EXPECT_FALSE(hero->counterTarget);
  Frames(2);  // the tick state's "Idle" goes first
  EXPECT_EQ(hero->animator->GetCurrentAnimatorStateInfo().name, "Victory");

  // Queued afresh after victory, so that the clearing seen below is the work of the idle state and
  // not a leftover of the first check.
  Queue(attack, {slime});
  hero->ReturnFromBattle();
  EXPECT_TRUE(InState("idleState"));
  EXPECT_FALSE(hero->itemTarget);
  EXPECT_FALSE(hero->unitState->inBattle());
  EXPECT_FALSE(hero->animator->GetBool(Common::HashIDs::InBattle));
  EXPECT_EQ(hero->transform().position().z, -20.0f);  // back where it stood in the field
}

TEST_F(UnitActionStatesTest, ADeadUnitDoesNotCheer) {
  hero->unitStats->data.hp = 0.0f;
  // Entered directly, so the state's own look at the unit's hp is what keeps the animation away.
  hero->victoryState->Enter();
  Frame();
  EXPECT_NE(hero->animator->GetCurrentAnimatorStateInfo().name, "Victory");
}

TEST_F(UnitActionStatesTest, TheGaugeTicksOnlyWhileTheArenaAllowsIt) {
  hero->unitStats->sta = 0.0f;
  arena->tickAllowed = false;
  Frames(10);
  EXPECT_EQ(hero->unitStats->sta, 0.0f);
  arena->tickAllowed = true;
  Frames(10);
  EXPECT_GT(hero->unitStats->sta, 0.0f);
  // Another unit in the queue stops it too.
  const float sta = hero->unitStats->sta;
  arena->QueueUnit(*slime);
  Frames(10);
  // Compared exactly: a held gauge gains nothing at all, not merely little.
  EXPECT_EQ(hero->unitStats->sta, sta);
  EXPECT_TRUE(InState("tickState"));
}

TEST_F(UnitActionStatesTest, APendingCounterQueuesWithoutAFullGauge) {
  // The empty gauge leaves the counter as the only reason to queue.
  hero->unitStats->sta = 0.0f;
  hero->QueueCounterTarget(*slime);
  Frame();
  ASSERT_EQ(arena->unitQueue.size(), 1u);
  EXPECT_EQ(arena->unitQueue.front(), hero);
  // Queueing and stepping forward take one frame each: the first frame puts the hero in the queue,
  // the second finds it at the head.
  Frame();
  EXPECT_TRUE(InState("moveForwardState"));
}

TEST_F(UnitActionStatesTest, AUnitWithoutForwardAndBackWalksBySpeed) {
  UnitBattleController& plain = Battler("Plain", {.walkTriggers = false});
  // Keeps the hero out of the queue, so that the plain unit takes the first turn.
  hero->unitStats->sta = 0.0f;
  Frame();
  Frame();
  ASSERT_EQ(Key(plain), "moveForwardState");
  // Without the walk triggers the movement shows in the Speed value alone. It has to drop to 0 on
  // arrival, or the animator would go on walking a unit that stands still.
  EXPECT_EQ(plain.animator->GetFloat(Common::HashIDs::Speed), 8.0f);
  ASSERT_TRUE(RunUntil([&] { return plain.moveForwardState->exiting; }));
  EXPECT_EQ(plain.animator->GetFloat(Common::HashIDs::Speed), 0.0f);
}

TEST_F(UnitActionStatesTest, AWalkThatCannotArriveGivesUpAfterFiveSeconds) {
  auto& wall = Engine::GameObject::Create("Wall");
  // Puts an obstacle in the hero's path, so the walk can end by its time limit only.
  wall.transform().SetPosition({0.0f, 1.0f, 1.0f});
  wall.AddComponent<Engine::BoxCollider>().size = {4.0f, 4.0f, 0.2f};
  Frames(2);
  ASSERT_TRUE(InState("moveForwardState"));
  const double start = world.GameTime();
  ASSERT_TRUE(RunUntil([&] { return hero->moveForwardState->exiting; }));
  // At 64 frames a second 5 s are 320 frames, and the one after makes 321. Steps of 1/64 s are
  // exact in binary, so the times can be compared for equality.
  EXPECT_EQ(world.GameTime() - start, 321 / 64.0);  // 5 s run down, given up at the next frame
}

TEST_F(UnitActionStatesTest, ChooseOpensTheMenuForACommandedUnitAndWaitsForTheChoice) {
  auto& menu = Engine::GameObject::Create("Commands").AddComponent<FakeCommandUI>();
  // A unit that is not automatic takes its choice from the menu service instead of its AI.
  hero->unitStats->isAuto = false;
  ASSERT_TRUE(RunUntil([&] { return InState("chooseAbilityState"); }));
  ASSERT_EQ(menu.calls.size(), 1u);
  EXPECT_EQ(menu.calls.front(), hero);
  EXPECT_TRUE(hero->isCurrentTurn());
  // Half a second without an answer: the choose state has no time limit that would pick for the
  // player within it.
  Frames(30);
  EXPECT_TRUE(InState("chooseAbilityState"));
  hero->BattleMenuCommand(attack, BattlerList{slime});
  Frame();
  EXPECT_TRUE(InState("waitState"));  // melee, from the stepped-forward place
  EXPECT_EQ(hero->unitBattleAI->turnCounter, 1);
}

TEST_F(UnitActionStatesTest, ChooseRoutesByCastTimeAndRange) {
  const Rpg::AbilitySlot ranged = Ability([](PlainAbility& a) { a.rangeType = Rpg::RangeType::ranged; });
  const Rpg::AbilitySlot charged = Ability([](PlainAbility& a) {
    a.abilityAttributeSlots = {Row(AbilityAttributeSlotId::castTime, 100.0f)};
  });
  struct Case {
    const Rpg::AbilitySlot* slot;
    bool disableMove;
    const char* next;
  };
  // A melee attack waits in place when moving is disabled and walks to the defender otherwise. A
  // ranged ability executes at once, and one with a cast time charges first.
  const Case cases[] = {{&attack, true, "waitState"},
                        {&attack, false, "moveToDefenderState"},
                        {&ranged, true, "executeAbilityState"},
                        {&charged, true, "chargeAbilityState"}};
  for (const Case& c : cases) {
    hero->disableMoveToDefender = c.disableMove;
    Queue(*c.slot, {slime});
    hero->ChangeState(*hero->chooseAbilityState);
    // No frame has run since the change: with an action already queued, entering choose moves
    // straight on to the next state.
    EXPECT_EQ(Key(*hero), c.next) << c.next;
    // Back to ticking, so that each case enters choose from the same state.
    hero->ChangeState(*hero->tickState);
  }
}

TEST_F(UnitActionStatesTest, AChargeWaitsOutOfTheQueueAndRejoinsItAtTheBack) {
  hero->unitStats->data.castSpd = 10.0f;  // a tenth of the bar per frame
  const Rpg::AbilitySlot charged = Ability([](PlainAbility& a) {
    a.rangeType = Rpg::RangeType::ranged;
    a.abilityAttributeSlots = {Row(AbilityAttributeSlotId::castTime, 100.0f)};
  });
  Queue(charged, {slime});
  ASSERT_TRUE(RunUntil([&] { return InState("chargeAbilityState"); }));
  // A charging unit gives up its place in the queue, which lets other units take turns while its
  // bar fills.
  EXPECT_TRUE(arena->unitQueue.empty());
  EXPECT_EQ(hero->unitStats->maxCastTime, 1.0f);
  // Another unit's turn stops the bar.
  arena->QueueUnit(*slime);
  Frames(5);
  EXPECT_EQ(hero->unitStats->castTime, 0.0f);
  arena->DequeueUnit(*slime);
  Frames(5);
  // Five frames of a tenth each. The tolerance is there because a tenth has no exact float value
  // and the sum drifts.
  EXPECT_NEAR(hero->unitStats->castTime, 0.5f, 1e-6f);
  // Paused: game time stands still, so does the bar.
  world.SetTimeScale(0.0f);
  Frames(5);
  EXPECT_NEAR(hero->unitStats->castTime, 0.5f, 1e-6f);
  world.SetTimeScale(1.0f);
  // Five more tenths fill the bar; the limit of 6 frames leaves one to spare.
  ASSERT_TRUE(RunUntil([&] { return hero->chargeAbilityState->waitForAction; }, 6));
  EXPECT_FALSE(hero->unitStats->IsCastTime());
  ASSERT_EQ(arena->unitQueue.size(), 1u);
  EXPECT_EQ(arena->unitQueue.back(), hero);
  // Behind another unit it waits; 0.2 s after it heads the queue it executes.
  arena->unitQueue.insert(arena->unitQueue.begin(), Engine::Handle<UnitBattleController>(slime));
  Frames(30);
  EXPECT_TRUE(InState("chargeAbilityState"));
  arena->DequeueUnit(*slime);
  // 0.2 s are 12.8 frames of 1/64 s: the wait has run down after 13 frames, and the 14th leaves
  // the state.
  Frames(13);
  EXPECT_TRUE(InState("chargeAbilityState"));
  Frame();
  EXPECT_TRUE(InState("executeAbilityState"));
}

TEST_F(UnitActionStatesTest, AMeleeUnitAllowedToMoveWalksToItsTarget) {
  // The battlers here attack from the stepped-forward place unless this flag is cleared, as the
  // menu test shows by going from choose straight to waiting.
  hero->disableMoveToDefender = false;
  ScriptedRandom random{0, 0, 99, 10};
  Queue(attack, {slime});
  ASSERT_TRUE(RunUntil([&] { return InState("moveToDefenderState"); }));
  ASSERT_TRUE(RunUntil([&] { return InState("waitState"); }));
  // It stands against the target's body.
  EXPECT_NEAR(Engine::Math::Distance(hero->transform().position(), slime->transform().position()), 0.8f, 0.05f);
}

// ---- Execute ----

TEST_F(UnitActionStatesTest, AnAnimationThatSetsNothingStillEndsTheTurn) {
  const Rpg::AbilitySlot heal = Ability([](PlainAbility& a) {
    a.abilityType = Rpg::AbilityType::heal;
    a.animationType = Rpg::AnimationType::heal;
    a.targetType = Rpg::TargetType::user;
    a.isHeal = true;
    a.abilityAttributeSlots = {Row(AbilityAttributeSlotId::baseValue, 10.0f),
                               Row(AbilityAttributeSlotId::useCostMp, 5.0f)};
  });
  hero->unitStats->data.hp = 50.0f;
  ScriptedRandom random{0, 99, 10};  // the clean-up's pick, the critical and the variance
  Queue(heal, {hero});
  ASSERT_TRUE(RunUntil([&] { return InState("executeAbilityState"); }));
  Frame();
  // One frame after entry the cast has already happened, without a cast event from a clip. If the
  // state waited for one here, the hero would hold the queue and no other unit could act.
  EXPECT_TRUE(hero->executeAbilityState->hasCast());
  ASSERT_TRUE(RunUntil([&] { return InState("tickState"); }, 64 * 3));
  // 50 hp plus the base value of 10, and the cost of 5 taken from the 50 mp a battler starts with.
  EXPECT_EQ(hero->unitStats->GetHp(), 60.0f);
  EXPECT_EQ(hero->unitStats->GetMp(), 45.0f);
  EXPECT_TRUE(arena->unitQueue.empty());
}

TEST_F(UnitActionStatesTest, AClipWithoutItsCastEventCastsOnceAfterItsLengthAndAMargin) {
  Engine::AnimatorController silent = animators.Full();
  for (auto& state : silent.states)
    if (state.name == "Attack") state.events.clear();
  // The animator is given a pointer to this local copy, so the copy has to outlive every frame
  // that is run below.
  hero->animator->SetController(&silent);
  // The clean-up's pick comes first, then the three draws of the blow, of which 99 is the critical
  // and 10 the variance.
  ScriptedRandom random{0, 0, 99, 10};
  Queue(attack, {slime});
  ASSERT_TRUE(RunUntil([&] { return InState("executeAbilityState"); }));
  const double start = world.GameTime();
  // The fallback waits for the longest clip seen, 1 s, plus a margin of 1 s. That makes 2 s, well
  // inside the 5 s this call allows.
  ASSERT_TRUE(RunUntil([&] { return hero->executeAbilityState->hasCast(); }, 64 * 5));
  // The longest clip it played meanwhile is the 1 s idle loop it was in.
  EXPECT_EQ(world.GameTime() - start, 2.0);
  ASSERT_TRUE(RunUntil([&] { return InState("tickState"); }, 64 * 3));
  EXPECT_EQ(slime->unitStats->GetHp(), 90.0f);
}

TEST_F(UnitActionStatesTest, ASecondCastEventInOneExecutionChangesNothing) {
  Engine::AnimatorController twice = animators.Full();
  for (auto& state : twice.states)
    if (state.name == "Attack") state.events.insert(state.events.begin(), {0.25f, "CanimCast", {}});
  // The attack clip now carries a cast event at 0.25 in front of the one it already had.
  hero->animator->SetController(&twice);
  const Rpg::AbilitySlot blow = Ability([](PlainAbility& a) {
    a.rangeType = Rpg::RangeType::melee;
    a.abilityAttributeSlots = {Row(AbilityAttributeSlotId::baseValue, 10.0f),
                               Row(AbilityAttributeSlotId::useCostMp, 5.0f)};
  });
  ScriptedRandom random{0, 0, 99, 10};
  int casts = 0;
  auto count = hero->animationEventHandler->OnCast.Add([&] { ++casts; });
  Queue(blow, {slime});
  ASSERT_TRUE(RunUntil([&] { return InState("moveToSpawnState"); }, 64 * 4));
  // The test's own listener hears both events. This proves that the second one did fire, so the
  // single cost and single hit below are the state's doing.
  EXPECT_EQ(casts, 2);
  EXPECT_EQ(hero->unitStats->GetMp(), 45.0f);  // paid once
  EXPECT_EQ(slime->unitStats->GetHp(), 90.0f);  // calculated once
  // All four draws are used and no more: one clean-up and one blow, though two events arrived.
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(UnitActionStatesTest, SubscriptionsLastFromEntryToExitOnly) {
  // First turn: the clean-up twice (entered twice), the hit; the second turn likewise, entered once.
  ScriptedRandom random{0, 0, 0, 99, 10, 0, 0, 99, 10};
  Queue(attack, {slime});
  ASSERT_TRUE(RunUntil([&] { return InState("executeAbilityState"); }));
  EXPECT_EQ(CastListeners(), 1);
  // This second entry, made without an exit between, runs the clean-up again, which is why the
  // script starts with one more 0 than a normal turn needs.
  hero->executeAbilityState->Enter();  // entering again never doubles the listener
  EXPECT_EQ(CastListeners(), 1);
  ASSERT_TRUE(RunUntil([&] { return InState("moveToSpawnState"); }, 64 * 3));
  EXPECT_EQ(CastListeners(), 0);
  hero->animationEventHandler->CanimCast();  // a stray cast after the state is nothing
  EXPECT_EQ(slime->unitStats->GetHp(), 90.0f);
  // The next turn executes once.
  Queue(attack, {slime});
  // A full gauge queues the hero as soon as it ticks again, instead of after the time the gauge
  // needs to fill.
  hero->unitStats->sta = values->staMax;
  ASSERT_TRUE(RunUntil([&] { return InState("executeAbilityState"); }, 64 * 3));
  ASSERT_TRUE(RunUntil([&] { return InState("moveToSpawnState"); }, 64 * 3));
  // Each turn takes one blow of 10 from the slime: 100, 90, 80.
  EXPECT_EQ(slime->unitStats->GetHp(), 80.0f);
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(UnitActionStatesTest, BackOutAtEntryWalksBackAtOnceHavingDoneNothing) {
  const Rpg::AbilitySlot sweep = Ability([](PlainAbility& a) {
    a.targetType = Rpg::TargetType::allEnemies;
    a.abilityAttributeSlots = {Row(AbilityAttributeSlotId::useCostMp, 5.0f)};
  });
  slime->unitStats->data.hp = 0.0f;  // the only target is dead: nothing is left to aim at
  Queue(sweep, {slime});
  ASSERT_TRUE(RunUntil([&] { return InState("waitState"); }));
  // The execute state is entered and left again within one change, so it is never seen as the
  // current state from here; the next state visible after waiting is the way back.
  ASSERT_TRUE(RunUntil([&] { return !InState("waitState"); }));
  EXPECT_TRUE(InState("moveToSpawnState"));
  EXPECT_FALSE(hero->itemTarget);
  EXPECT_EQ(CastListeners(), 0);
  EXPECT_TRUE(Said().empty());
  // An action given up at entry costs nothing: the 5 mp are not taken, and the gauge stays full
  // instead of starting over.
  EXPECT_EQ(hero->unitStats->GetMp(), 50.0f);
  EXPECT_EQ(hero->unitStats->sta, values->staMax);
  Frame();
  EXPECT_NE(hero->animator->GetCurrentAnimatorStateInfo().name, "Attack");
  // With its gauge still full it queues again once it is back.
  ASSERT_TRUE(RunUntil([&] { return InState("tickState"); }));
  Frame();
  EXPECT_EQ(arena->unitQueue.size(), 1u);
}

TEST_F(UnitActionStatesTest, ExecuteWithoutAnyActionGoesBackToChoose) {
  hero->unitStats->isAuto = false;  // and no menu in the scene: choose waits
  // No action was queued, so the execute state has nothing to run and hands over to choose within
  // the same call.
  hero->ChangeState(*hero->executeAbilityState);
  EXPECT_TRUE(InState("chooseAbilityState"));
}

TEST_F(UnitActionStatesTest, ARepeatPaysOnceAndStartsAgainFromChoose) {
  const Rpg::AbilitySlot twice = Ability([](PlainAbility& a) {
    a.rangeType = Rpg::RangeType::ranged;
    a.abilityType = Rpg::AbilityType::buff;
    a.abilityAttributeSlots = {Row(AbilityAttributeSlotId::numRepeat, 2.0f),
                               Row(AbilityAttributeSlotId::useCostMp, 5.0f)};
  });
  ScriptedRandom random{0, 0, 0, 0};  // per execution: the clean-up's pick and the variance
  Rpg::StatusEffect guard;
  guard.name = "Guard";
  auto slot = std::make_shared<Rpg::StatusSlot>(&guard, hero, 1);
  // Equal bounds leave nothing to chance. `duration` counts up from 0, and 9 is far above the two
  // ticks expected here, so the status does not run out during the test.
  slot->minDuration = slot->maxDuration = 9.0f;
  hero->statusSlots.push_back(slot);
  Queue(twice, {slime});
  int casts = 0;
  auto count = hero->animationEventHandler->OnCast.Add([&] { ++casts; });
  ASSERT_TRUE(RunUntil([&] { return InState("moveToSpawnState"); }, 64 * 5));
  EXPECT_EQ(casts, 2);
  EXPECT_TRUE(hero->itemTarget == nullptr);
  EXPECT_EQ(slot->duration, 2.0f);  // the state is left once per execution: statuses tick per repeat
  // The first execution pays 5 of the 50 mp and the repeat is free; paying twice would leave 40.
  EXPECT_EQ(hero->unitStats->GetMp(), 45.0f);
  // Counts passes through choose rather than turns: a repeat goes through choose again, so this
  // one turn counts 2.
  EXPECT_EQ(hero->unitBattleAI->turnCounter, 2);
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(UnitActionStatesTest, AConsumedItemLeavesTheInventoryOnce) {
  auto& bag = hero->gameObject().AddComponent<Rpg::Inventory>();
  hero->inventory = &bag;
  const Rpg::AbilitySlot potion = Ability(
      [](PlainAbility& a) {
        a.rangeType = Rpg::RangeType::ranged;
        a.abilityType = Rpg::AbilityType::buff;
        a.isConsumeAbility = true;
      },
      1, Rpg::ItemType::Consumable);
  Rpg::InventorySlot two;
  two.item = Rpg::RefTo(potion.item.Get());
  // With two in the bag a second removal would show as 0; with a single potion it could go
  // unnoticed.
  two.quantity = 2;
  ASSERT_TRUE(bag.AddInventory(&two, false));
  ScriptedRandom random{0, 0, 0};
  Queue(potion, {hero});
  ASSERT_TRUE(RunUntil([&] { return InState("moveToSpawnState"); }, 64 * 4));
  EXPECT_EQ(bag.GetQuantity(potion.item.Get()), 1);
}

// Items are taken when the action runs: an action whose item is gone by then (another unit
// used the last one) is given up, with no effect, no cost and no cast.
TEST_F(UnitActionStatesTest, AnItemActionWhoseItemIsGoneBacksOut) {
  auto& bag = hero->gameObject().AddComponent<Rpg::Inventory>();
  // The bag is left empty, which is how the hero finds it when another unit has used the last
  // potion.
  hero->inventory = &bag;
  const Rpg::AbilitySlot potion = Ability(
      [](PlainAbility& a) {
        a.rangeType = Rpg::RangeType::ranged;
        a.abilityType = Rpg::AbilityType::heal;
        a.isHeal = true;
        a.isConsumeAbility = true;
        a.abilityAttributeSlots = {Row(AbilityAttributeSlotId::baseValue, 30.0f)};
      },
      1, Rpg::ItemType::Consumable);
  // Leaves room for the heal of 30, so an effect that slipped through would show in the hp.
  hero->unitStats->data.hp = 40.0f;
  Queue(potion, {hero});
  ASSERT_TRUE(RunUntil([&] { return InState("moveToSpawnState"); }, 64 * 4));
  EXPECT_FALSE(hero->itemTarget);
  EXPECT_EQ(hero->unitStats->GetHp(), 40.0f);
  EXPECT_EQ(CastListeners(), 0);
  EXPECT_EQ(hero->unitStats->sta, values->staMax);
}

// What the units of a side have chosen to use up and not used yet, others than the one asking.
TEST_F(UnitActionStatesTest, PendingItemUsesCountOtherUnitsQueuedItems) {
  const Rpg::AbilitySlot potion = Ability([](PlainAbility& a) { a.isConsumeAbility = true; }, 1, Rpg::ItemType::Consumable);
  const Rpg::AbilitySlot spell = Ability([](PlainAbility&) {});
  UnitBattleController& other = Battler("Other");
  const BattlerList side = {hero, &other, slime};
  Queue(potion, {hero});
  // With no unit asking, the whole side is counted: only the hero has a potion queued.
  EXPECT_EQ(UnitBattleController::PendingItemUses(side, potion.item.Get(), nullptr), 1);
  // The asking unit's own choice does not count, or it would block itself from choosing the last
  // item again.
  EXPECT_EQ(UnitBattleController::PendingItemUses(side, potion.item.Get(), hero), 0);
  other.QueueItemTarget(potion, BattlerList{hero});
  slime->QueueItemTarget(spell, BattlerList{hero});
  // The hero and the other unit each hold a potion. The slime is the one asking, and its queued
  // spell is a different item anyway.
  EXPECT_EQ(UnitBattleController::PendingItemUses(side, potion.item.Get(), slime), 2);
  // A repeating action took its item on the first execution, so it no longer has a use pending and
  // the count falls from 2 to 1.
  other.itemTarget->repeating = true;
  EXPECT_EQ(UnitBattleController::PendingItemUses(side, potion.item.Get(), nullptr), 1);
}

TEST_F(UnitActionStatesTest, TheExecuteStateTicksStatusesOnEveryWayOut) {
  Rpg::StatusEffect guard;
  guard.name = "Guard";
  auto slot = std::make_shared<Rpg::StatusSlot>(&guard, hero, 1);
  slot->minDuration = slot->maxDuration = 2.0f;
  hero->statusSlots.push_back(slot);
  hero->ChangeState(*hero->executeAbilityState);  // no action: straight back to choose
  // Even without an action the state is left once, and leaving it is what ticks: `duration` goes
  // from 0 to 1, still below the limit of 2.
  EXPECT_EQ(slot->duration, 1.0f);
}

}  // namespace
}  // namespace Orv::Testing
