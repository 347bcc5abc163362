/*
 * Tests the slot that records how far one quest has come: a counter per task, each moved by the
 * rule of its task type, and a status. The first test works on a quest built by hand and needs no
 * world. The saved-slot tests run in the quest world, because a save names its quest by an id that
 * is looked up in the registry. They follow a slot out to JSON and back, including saves whose
 * values or list length do not fit the quest.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "tests/world/quests/QuestFixture.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestSlot.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;

namespace {

QuestTask Task(QuestTaskType type, const char* trigger, int32_t goal) {
  QuestTask task;
  task.taskType = type;
  task.triggerName = trigger;
  task.goal = goal;
  return task;
}

// Collect 3 potions, kill 3 slimes, reach the shrine.
Quest Errand() {
  Quest quest;
  quest.name = "Errand";
  quest.tasks = {Task(QuestTaskType::Collect, "Potion", 3), Task(QuestTaskType::Kill, "Slime", 3),
                 Task(QuestTaskType::Destination, "Shrine", 1)};
  return quest;
}

TEST(QuestSlot, TasksProgressByTheirOwnRules) {
  // The slot refers to the quest by pointer, so the quest is a local that outlives it.
  // Construction gives one zero counter per task.
  const Quest quest = Errand();
  QuestSlot slot(&quest);
  EXPECT_EQ(slot.status, QuestStatus::notCompleted);
  EXPECT_EQ(slot.questTaskProgress, (std::vector<int32_t>{0, 0, 0}));

  struct Step {
    const char* what;
    std::function<void(QuestSlot&)> run;
    // The whole list after the step, so a step that also moved another task's counter would fail.
    std::vector<int32_t> progress;
  };
  // All steps run on one slot in this order, and each expected list builds on the one before:
  // kills go from 1 to 4 by adding 3, although the goal is 3.
  const Step steps[] = {
      {"collect takes the quantity held", [](QuestSlot& s) { s.UpdateCollectQuest("Potion", 5); }, {5, 0, 0}},
      {"and follows it down", [](QuestSlot& s) { s.UpdateCollectQuest("Potion", 2); }, {2, 0, 0}},
      {"names match exactly", [](QuestSlot& s) { s.UpdateCollectQuest("potion", 9); }, {2, 0, 0}},
      {"a kill trigger is not a collect", [](QuestSlot& s) { s.UpdateCollectQuest("Slime", 9); }, {2, 0, 0}},
      {"kills add", [](QuestSlot& s) { s.UpdateKillQuest("Slime", 1); }, {2, 1, 0}},
      {"past the goal", [](QuestSlot& s) { s.UpdateKillQuest("Slime", 3); }, {2, 4, 0}},
      {"other enemies do nothing", [](QuestSlot& s) { s.UpdateKillQuest("Bat", 1); }, {2, 4, 0}},
      {"a destination is reached", [](QuestSlot& s) { s.UpdateDestinationTrigger("Shrine"); }, {2, 4, 1}},
      {"once", [](QuestSlot& s) { s.UpdateDestinationTrigger("Shrine"); }, {2, 4, 1}},
  };
  for (const Step& step : steps) {
    step.run(slot);
    EXPECT_EQ(slot.questTaskProgress, step.progress) << step.what;
  }
  // The quest needs every task at its goal; the surplus slime does not make up for the missing
  // potion.
  EXPECT_FALSE(slot.IsTasksComplete()) << "two potions of three";
  // Counted tasks show the raw progress, even above the goal, and a destination shows a word. An
  // index outside the three tasks, on either side, gives an empty text.
  EXPECT_EQ(slot.GetTaskInfoText(0), "2/3");
  EXPECT_EQ(slot.GetTaskInfoText(1), "4/3");
  EXPECT_EQ(slot.GetTaskInfoText(2), "Complete");
  EXPECT_EQ(slot.GetTaskInfoText(3), "");
  EXPECT_EQ(slot.GetTaskInfoText(-1), "");
  QuestSlot most(&quest);
  // One more kill at the largest int32_t would overflow, so the counter has to stay where it is.
  most.UpdateKillQuest("Slime", std::numeric_limits<int32_t>::max());
  most.UpdateKillQuest("Slime", 1);
  EXPECT_EQ(most.questTaskProgress[1], std::numeric_limits<int32_t>::max()) << "kills stop at the largest count";
  slot.UpdateCollectQuest("Potion", 3);
  EXPECT_TRUE(slot.IsTasksComplete());

  QuestSlot fresh(&quest);
  EXPECT_EQ(fresh.GetTaskInfoText(2), "Incomplete");
  // Sets each counter to its task's goal, whatever its type: 3, 3 and 1.
  fresh.CompleteTasks();
  EXPECT_EQ(fresh.questTaskProgress, (std::vector<int32_t>{3, 3, 1}));
  EXPECT_TRUE(fresh.IsTasksComplete());

  // With no tasks there is nothing left undone, but without a quest there is nothing to judge.
  Quest none;
  EXPECT_TRUE(QuestSlot(&none).IsTasksComplete()) << "a quest without tasks is complete";
  EXPECT_FALSE(QuestSlot().IsTasksComplete()) << "a slot without a quest never is";
}

class SavedQuestSlot : public Orv::Testing::QuestWorld {};

TEST_F(SavedQuestSlot, ListsItsFieldsInOrderAndComesBackThroughTheRegistry) {
  QuestSlot slot(&QuestAsset("Errands"));
  slot.status = QuestStatus::tasksCompleted;
  slot.questTaskProgress = {1, 2, 0};
  const Json json = ToJson(SaveQuestSlot::Serialize(slot));
  // The text is compared whole, so the field names, their order and the number 2 for
  // tasksCompleted are all part of the save format.
  EXPECT_EQ(json.dump(), R"({"questid":"Errands","status":2,"questTaskProgress":[1,2,0]})");

  SaveQuestSlot read;
  // A negative counter is reported and read as 0, while the largest int32_t is still valid and
  // comes through unchanged.
  EXPECT_EQ(FromJson(Json::parse(R"({"questTaskProgress":[-2147483648,2147483647]})"), read),
            std::vector<std::string>{"field 'questTaskProgress[0]': -2147483648 is below 0; read as 0"});
  EXPECT_EQ(read.questTaskProgress, (std::vector<int32_t>{0, std::numeric_limits<int32_t>::max()}));
  // The same object is read into again; the new list of three replaces the earlier two counters.
  ASSERT_TRUE(FromJson(Json::parse(R"({"questid":"errands","status":2,"questTaskProgress":[1,2,0]})"), read).empty());
  const auto back = SaveQuestSlot::Deserialize(read);
  EXPECT_EQ(back->quest, &QuestAsset("Errands")) << "ids match ignoring case";
  EXPECT_EQ(back->status, QuestStatus::tasksCompleted);
  EXPECT_EQ(back->questTaskProgress, (std::vector<int32_t>{1, 2, 0}));

  Quest unlisted;
  unlisted.name = "Unlisted";
  EXPECT_EQ(SaveQuestSlot::Serialize(QuestSlot(&unlisted)).questid, "") << "only the registry's quests have ids";
}

TEST_F(SavedQuestSlot, AProgressListOfAnotherLengthTakesOneCounterPerTask) {
  Log::Capture log;
  SaveQuestSlot saved;
  saved.questid = "Errands";
  saved.status = QuestStatus::notCompleted;
  saved.questTaskProgress = {1};  // a save from before the quest had three tasks
  // The one saved counter stays with the first task and zeros are added for the other two.
  const auto shortList = SaveQuestSlot::Deserialize(saved);
  EXPECT_EQ(shortList->questTaskProgress, (std::vector<int32_t>{1, 0, 0}));
  EXPECT_FALSE(shortList->IsTasksComplete()) << "the missing tasks are not done";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Quest 'Errands': the save holds 1 task counters for 3 tasks"));

  // Too long a list is cut to the quest's three tasks, so the trailing 7 is dropped.
  saved.questTaskProgress = {1, 2, 2, 7};
  EXPECT_EQ(SaveQuestSlot::Deserialize(saved)->questTaskProgress, (std::vector<int32_t>{1, 2, 2}));
}

}  // namespace
