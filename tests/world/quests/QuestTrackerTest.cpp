/*
 * Tests the tracker, which owns the party's quest slots and takes each quest from being added to
 * being paid. Hub events move the task counters; when all tasks reach their goals the quest either
 * pays at once or waits for a turn-in. Paying hands out experience, gold, the reward item, flags
 * and map unlocks, and must happen once per quest. Random draws are scripted, and a count of none
 * left shows that no payment was skipped. Loading, conditions, scripted actions and map lists are
 * checked against the same slots.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/script/StateGraph.h"
#include "rpg/data/RuleLimits.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/world/quests/QuestFixture.h"
#include "world/quests/QuestActions.h"
#include "world/quests/QuestAdd.h"
#include "world/quests/QuestCondition.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;
using Orv::Testing::ScriptedRandom;

namespace {

using Orv::Testing::Names;
using Orv::Testing::Popups;

class QuestTrackerTest : public Orv::Testing::QuestWorld {
 public:
  QuestTrackerTest() {
    completes = hub->OnQuestComplete.Add([this](const std::string& id) { completed.push_back(id); });
    collects = hub->OnCollectQuestEvent.Add([this](const Item*, int32_t) { ++collected; });
  }
  UnitStats& Stats() const { return *hero->GetComponent<UnitStats>(); }
  // Gives the first stack of the item, or null when there is none. The inventory keeps ownership,
  // so the pointer is good only while that slot stays in it.
  const InventorySlot* Held(const std::string& item) const {
    for (const auto& slot : inventory->equipments)
      if (slot->item.Get() == &ItemAsset(item)) return slot.get();
    return nullptr;
  }

  Names completed;
  int collected = 0;
  // The connections come after the members their listeners write to, so they are destroyed first.
  Connection completes;
  Connection collects;
};

TEST_F(QuestTrackerTest, AQuestWithoutTasksOrTurnInPaysWhileItIsTaken) {
  // The draws are used in this order: the gold roll, then the seed of the reward item.
  ScriptedRandom random{0, 5};  // gold at full, the reward's seed
  tracker->AddQuest(&QuestAsset("Welcome"));

  EXPECT_EQ(Status("Welcome"), QuestStatus::completed);
  EXPECT_EQ(completed, Names{"Welcome"});
  EXPECT_EQ(popup->timed, (Popups{{"Quest Complete", 4.0f}}));
  EXPECT_EQ(Stats().data.level, 3.0f) << "60 experience: 10 and 30 to level 3, 20 left";
  EXPECT_EQ(Stats().data.exp, 20.0f);
  EXPECT_EQ(inventory->gold, 600.0f);
  const InventorySlot* box = Held("MysteryBox");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->level, 2);
  EXPECT_EQ(box->seed, 5);
  EXPECT_EQ(collected, 0) << "the reward goes in silently";
  EXPECT_TRUE(Store().HasFlag("WELCOME_DONE"));
  EXPECT_EQ(unlocks->maps, (Names{"Town", "River_1", "Castle"})) << "its node on taking, the others on turn-in";
  EXPECT_EQ(questChanged, 2) << "the refresh, then the add";

  // Taking a quest that already has a slot does nothing: no second slot, no change event and no
  // further draw.
  tracker->AddQuest(&QuestAsset("Welcome"));
  EXPECT_EQ(tracker->quests.size(), 1u);
  EXPECT_EQ(questChanged, 2);
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(QuestTrackerTest, FinishedTasksWaitForTheTurnInAndAQuestPaysOnce) {
  // One gold roll each for Slimes and Potions; the repeated turn-ins must not use any.
  ScriptedRandom random{0, 0};
  tracker->AddQuest(&QuestAsset("Slimes"));  // kill 3 slimes, then turn in
  // The third kill finishes the tasks and the fourth is still counted. As the quest has a turn-in,
  // nothing is paid yet.
  for (int i = 0; i < 4; ++i) QuestEventManager::TriggerKillQuestEvent("Slime", 1);
  EXPECT_EQ(Slot("Slimes")->questTaskProgress, std::vector<int32_t>{4}) << "kills past the goal count";
  EXPECT_EQ(Status("Slimes"), QuestStatus::tasksCompleted);
  EXPECT_EQ(inventory->gold, 0.0f);
  EXPECT_TRUE(popup->timed.empty());
  EXPECT_EQ(Stats().data.level, 1.0f);

  tracker->TurnIn(&QuestAsset("Slimes"));
  EXPECT_EQ(Status("Slimes"), QuestStatus::completed);
  EXPECT_EQ(inventory->gold, 500.0f);
  // From level 1, 10 and 30 of the 80 experience buy two levels and 40 remain.
  EXPECT_EQ(Stats().data.level, 3.0f) << "80 experience";
  EXPECT_EQ(Stats().data.exp, 40.0f);

  // A turn-in replayed by a script (or a quest completed again) pays nothing more.
  tracker->TurnIn(&QuestAsset("Slimes"));
  tracker->CompleteQuest(&QuestAsset("Slimes"));
  EXPECT_EQ(inventory->gold, 500.0f);
  EXPECT_EQ(Stats().data.exp, 40.0f);
  EXPECT_EQ(completed, Names{"Slimes"});
  EXPECT_EQ(popup->timed.size(), 1u);

  // A script may turn in a quest whose tasks are not done: it pays in full.
  tracker->AddQuest(&QuestAsset("Potions"));
  tracker->TurnIn(&QuestAsset("Potions"));
  EXPECT_EQ(Status("Potions"), QuestStatus::completed);
  // Potions adds its 500 to the 500 from Slimes.
  EXPECT_EQ(inventory->gold, 1000.0f);
  // Errands was never taken, so both calls find no slot and must leave it that way.
  tracker->TurnIn(&QuestAsset("Errands"));
  tracker->CompleteQuest(&QuestAsset("Errands"));
  EXPECT_EQ(Status("Errands"), QuestStatus::notTaken) << "neither takes a quest";
  EXPECT_EQ(random.Remaining(), 0u);
}

// A reward beyond the float range fills the party's gold to the most it holds and leaves it a
// number, so a later payment still counts.
TEST_F(QuestTrackerTest, GoldBeyondTheFloatRangeLeavesThePartysGoldFinite) {
  ScriptedRandom random{0};
  const Quest& slimes = QuestAsset("Slimes");
  // Changes the rank row that Slimes reads. The row's id is a float, so the level is cast before
  // they are compared.
  for (EnemyRankTemplate& row : values->dB_EnemyRanks.ranks)
    if (row.rankid == static_cast<float>(slimes.level)) row.gold = std::numeric_limits<float>::max();
  // Some gold is held beforehand, so the limit is tested on the sum and not only on the payment.
  inventory->gold = 10.0f;
  tracker->AddQuest(&slimes);
  tracker->TurnIn(&slimes);
  EXPECT_EQ(Status("Slimes"), QuestStatus::completed);
  EXPECT_EQ(inventory->gold, kMaxGold);
  // If the total had become infinite, taking 1024 away would leave it as it was; a finite total
  // goes down.
  inventory->AddGold(-1024.0f);
  EXPECT_EQ(inventory->gold, kMaxGold - 1024.0f);
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(QuestTrackerTest, CollectProgressIsTheQuantityHeldWhenItChanges) {
  // The potions are given before the quest is taken, so no collect event reaches its slot and the
  // counter starts at 0 despite the five held.
  Give("Potion", 5);
  tracker->AddQuest(&QuestAsset("Potions"));  // collect 3
  EXPECT_EQ(Slot("Potions")->questTaskProgress, std::vector<int32_t>{0}) << "what is held counts from its next change";
  EXPECT_EQ(Status("Potions"), QuestStatus::notCompleted);

  std::vector<std::pair<const Item*, int32_t>> moved;
  auto listen = hub->OnCollectQuestEvent.Add([&](const Item* item, int32_t n) { moved.emplace_back(item, n); });
  ScriptedRandom random{0};
  // Removal also raises the collect event. It carries the 2 moved, while the progress reads the 3
  // still held, so selling potions is what completes this quest.
  inventory->RemoveInventory(&ItemAsset("Potion"), 2);  // selling two
  EXPECT_EQ(moved, (std::vector<std::pair<const Item*, int32_t>>{{&ItemAsset("Potion"), 2}})) << "the amount moved";
  EXPECT_EQ(Slot("Potions")->questTaskProgress, std::vector<int32_t>{3});
  EXPECT_EQ(Status("Potions"), QuestStatus::completed);

  // Only the first stack of the item counts, as the inventory's quantity reads it.
  tracker->AddQuest(&QuestAsset("MorePotions"));  // collect 4
  InventorySlot better(&ItemAsset("Potion"), 6);
  better.level = 2;  // a stack of its own
  inventory->AddInventory(&better, true);
  // Nine potions are held in two stacks, but the first stack has 3, one short of the goal.
  EXPECT_EQ(Slot("MorePotions")->questTaskProgress, std::vector<int32_t>{3});
}

TEST_F(QuestTrackerTest, TwoQuestsOnOneItemBothMoveTheLaterTakenFirst) {
  tracker->AddQuest(&QuestAsset("Potions"));      // collect 3, no turn-in
  tracker->AddQuest(&QuestAsset("MorePotions"));  // collect 4, turn-in
  std::vector<std::pair<QuestStatus, QuestStatus>> seen;
  // Notes both statuses at each change, which shows the order in which the two slots are updated
  // inside one event.
  auto c = tracker->OnQuestChanged.Add([&] { seen.emplace_back(Status("Potions"), Status("MorePotions")); });

  // A single gold roll is enough: Potions pays at once, and MorePotions waits for its turn-in.
  ScriptedRandom random{0};
  Give("Potion", 4);
  EXPECT_EQ(collected, 1);
  // At the first change only MorePotions, the later taken, has moved; at the second Potions has
  // been completed too.
  EXPECT_EQ(seen, (std::vector<std::pair<QuestStatus, QuestStatus>>{
                      {QuestStatus::notCompleted, QuestStatus::tasksCompleted},
                      {QuestStatus::completed, QuestStatus::tasksCompleted}}));

  // Progress follows the bag down, but a finished quest does not go back.
  inventory->RemoveInventory(&ItemAsset("Potion"), 3);
  EXPECT_EQ(Slot("MorePotions")->questTaskProgress, std::vector<int32_t>{1});
  EXPECT_EQ(Status("MorePotions"), QuestStatus::tasksCompleted);
}

TEST_F(QuestTrackerTest, LoadingReplacesTheSlotsLeavingOutUnknownQuestsAndFinishingNothing) {
  tracker->AddQuest(&QuestAsset("Slimes"));
  // Four cases in one save: a quest the game does not know, one with no counters, one with
  // finished tasks, and a second entry for Potions that differs from the first only in case.
  std::vector<SaveQuestSlot> saved(4);
  saved[0] = {"Retired", QuestStatus::notCompleted, {1}};
  saved[1] = {"potions", QuestStatus::notCompleted, {}};  // a save made before the quest had its task
  saved[2] = {"Errands", QuestStatus::tasksCompleted, {1, 2, 2}};
  saved[3] = {"Potions", QuestStatus::notCompleted, {2}};  // the same quest again
  Log::Capture log;
  tracker->LoadQuests(saved);

  ASSERT_EQ(tracker->quests.size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "the save names quest 'Retired', which the game does not know"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "the save holds quest 'Potions' more than once; the first is kept"));
  EXPECT_EQ(Status("Slimes"), QuestStatus::notTaken) << "the whole list is replaced";
  // The 0 shows that the first entry was kept and filled up to one counter; the duplicate would
  // have given 2.
  EXPECT_EQ(Slot("Potions")->questTaskProgress, std::vector<int32_t>{0});
  // Loading restores the status as saved and does not take the quest on to its payment.
  EXPECT_EQ(Status("Errands"), QuestStatus::tasksCompleted);
  EXPECT_EQ(inventory->gold, 0.0f) << "nothing finished or paid on load";

  // A slot without a quest (put in by hand) is passed over by every event.
  tracker->quests.push_back(std::make_shared<QuestSlot>());
  // These three calls reach each kind of task while the empty slot is in the list. For Errands the
  // bats go from 2 to 3, the potions drop from 2 to the 1 held, and the shrine stays at 1.
  QuestEventManager::TriggerKillQuestEvent("Bat", 1);
  Give("Potion", 1);
  tracker->CheckDestinationTrigger("Shrine");
  EXPECT_EQ(Slot("Potions")->questTaskProgress, std::vector<int32_t>{1});

  const auto again = tracker->SaveQuests();
  // The empty slot is saved too, with an empty id, so the saved list keeps the length and order of
  // the tracker's.
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[0].questid, "Potions");
  EXPECT_EQ(again[1].questTaskProgress, (std::vector<int32_t>{1, 3, 1})) << "a bat more, one potion held";
  EXPECT_EQ(again[2].questid, "");
}

// Counts its evaluations; valid as set.
class CountingCondition : public Condition {
 public:
  bool answer = true;
  int asked = 0;
  bool IsValid() override {
    ++asked;
    return answer;
  }
};

TEST_F(QuestTrackerTest, ConditionsOffersScriptsAndMapListsReadTheTracker) {
  auto& object = GameObject::Create("Gate");
  // With value true the condition holds while the quest is not taken, and with false while it is
  // taken. Both watch Slimes and must swap answers once the offer below takes it.
  auto& notTaken = object.AddComponent<QuestCondition>();
  notTaken.quest = &QuestAsset("Slimes");
  notTaken.value = true;
  auto& taken = object.AddComponent<QuestCondition>();
  taken.quest = &QuestAsset("Slimes");
  taken.value = false;
  EXPECT_TRUE(notTaken.IsValid());
  EXPECT_FALSE(taken.IsValid());

  // An offer evaluates all its conditions, then takes the quest when all hold.
  auto& refused = GameObject::Create("Refused");
  auto& no = refused.AddComponent<CountingCondition>();
  no.answer = false;
  auto& yes = refused.AddComponent<CountingCondition>();
  auto& refusedOffer = refused.AddComponent<QuestAdd>();
  refusedOffer.quest = &QuestAsset("Potions");
  // The failing condition comes first, so an evaluation that stopped at the first failure would
  // never ask the second.
  refusedOffer.conditions = {&no, &yes};
  auto& offer = GameObject::Create("Offer").AddComponent<QuestAdd>();
  offer.quest = &QuestAsset("Slimes");
  // The offers act during this frame, not when their components are added, which leaves time to
  // set the quest and conditions above.
  world.Step(Runner::kFrame);
  EXPECT_EQ(yes.asked, 1);
  EXPECT_EQ(Status("Potions"), QuestStatus::notTaken);
  EXPECT_EQ(Status("Slimes"), QuestStatus::notCompleted) << "no conditions: met";
  EXPECT_FALSE(notTaken.IsValid());
  EXPECT_TRUE(taken.IsValid());

  // The three scripted actions, one state each.
  ScriptedRandom random{0};
  // Each state moves on when its action finishes. "Wait" has no action, so the graph rests there
  // and the test can see that both steps are done.
  auto def = StateGraphBuilder("Quests")
                 .State("Add")
                 .Action<QuestAddAction>([&](QuestAddAction& a) { a.quest.Bind(&QuestAsset("Errands")); })
                 .On(StateGraph::kFinished, "Complete")
                 .State("Complete")
                 .Action<QuestCompleteAction>([&](QuestCompleteAction& a) { a.quest.Bind(&QuestAsset("Errands")); })
                 .On(StateGraph::kFinished, "Wait")
                 .State("Wait")
                 .Build();
  auto& graph = GameObject::Create("Script").AddComponent<StateGraph>();
  graph.SetGraph(def);
  ASSERT_TRUE(Runner::RunUntil(world, [&] { return graph.ActiveStateName() == "Wait"; }, 8));
  // The complete action raises the counters to their goals, but Errands needs a turn-in, so it
  // stops at tasksCompleted.
  EXPECT_EQ(Slot("Errands")->questTaskProgress, (std::vector<int32_t>{1, 2, 2}));
  EXPECT_EQ(Status("Errands"), QuestStatus::tasksCompleted);
  auto turnIn = StateGraphBuilder("TurnIn")
                    .State("TurnIn")
                    .Action<QuestTurnInAction>([&](QuestTurnInAction& a) { a.quest.Bind(&QuestAsset("Errands")); })
                    .On(StateGraph::kFinished, "Done")
                    .State("Done")
                    .Build();
  // The second graph replaces the first on the same component and carries on with the slot left by
  // it.
  graph.SetGraph(turnIn);
  ASSERT_TRUE(Runner::RunUntil(world, [&] { return graph.ActiveStateName() == "Done"; }, 8));
  EXPECT_EQ(Status("Errands"), QuestStatus::completed);

  // The world-map lists: open quests of a node; a quest without a node unlocks none.
  tracker->AddQuest(&QuestAsset("Potions"));
  tracker->AddQuest(&QuestAsset("Shrine"));
  const auto onRiver = tracker->GetQuestsOnMapScene("River_1");
  // Four quests have been taken by now, but only Slimes has River_1 as its node.
  ASSERT_EQ(onRiver.size(), 1u);
  EXPECT_EQ(onRiver[0]->quest, &QuestAsset("Slimes"));
  // Each node is listed once, in the order its first quest was taken; Shrine names no node and
  // adds nothing.
  EXPECT_EQ(unlocks->maps, (Names{"River_1", "Town"}));
}

}  // namespace

// A reward the bag has no room for holds the whole turn-in back: nothing is paid, the player is
// told, and the quest waits to be turned in once there is room.
TEST_F(QuestTrackerTest, ATurnInWhoseRewardTheBagRefusesWaits) {
  ScriptedRandom random{0, 5};  // drawn only by the turn-in that pays
  // No equipment slot is free, so the reward box cannot go in. Welcome tries to pay as soon as it
  // is taken, which makes the add itself the refused turn-in.
  inventory->equipmentSlotLimit = 0;
  tracker->AddQuest(&QuestAsset("Welcome"));
  EXPECT_NE(Status("Welcome"), QuestStatus::completed);
  EXPECT_EQ(popup->timed.size(), 0u);
  // The refusal goes out as a plain popup, and the timed one that announces a completed quest must
  // not appear.
  EXPECT_EQ(popup->shown, Names{"Equipment Inventory is full!"});
  EXPECT_EQ(inventory->gold, 0.0f);
  EXPECT_EQ(Stats().data.exp, 0.0f);
  EXPECT_TRUE(completed.empty());
  EXPECT_FALSE(Store().HasFlag("WELCOME_DONE"));

  inventory->equipmentSlotLimit = 200;
  // The slot survived the refusal, so a plain turn-in is enough to pay the full reward of 600 gold
  // and the box.
  tracker->TurnIn(&QuestAsset("Welcome"));
  EXPECT_EQ(Status("Welcome"), QuestStatus::completed);
  EXPECT_EQ(inventory->gold, 600.0f);
  EXPECT_TRUE(Held("MysteryBox"));
}
