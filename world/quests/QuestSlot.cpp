/*
 * Keeps the progress of one taken quest, with counters matched to tasks by index, and converts it
 * to and from its saved form. The Update methods change counters only; the caller must then ask
 * IsTasksComplete and move the status on. Counters and tasks may differ in number, so each access
 * to a counter is bounded first.
 */
#include "world/quests/QuestSlot.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "rpg/data/RpgDatabase.h"
#include "world/quests/Quest.h"

namespace Orv::Rpg {

QuestSlot::QuestSlot(const Quest* quest) : quest(quest) {
  if (quest) questTaskProgress.assign(quest->tasks.size(), 0);
}

// The shorter of the two lists bounds the loops below. It is 0 without a quest, so their bodies,
// which dereference the quest, do not run.
std::size_t QuestSlot::Counted() const {
  return quest ? std::min(questTaskProgress.size(), quest->tasks.size()) : 0;
}

void QuestSlot::UpdateCollectQuest(const std::string& itemId, int32_t held) {
  for (std::size_t i = 0; i < Counted(); ++i) {
    const QuestTask& task = quest->tasks[i];
    // The held amount is a total, so it replaces the counter: 5 held and then 3 spent leaves 2.
    if (task.taskType == QuestTaskType::Collect && task.triggerName == itemId) questTaskProgress[i] = held;
  }
}

void QuestSlot::UpdateKillQuest(const std::string& enemyId, int32_t quantity) {
  for (std::size_t i = 0; i < Counted(); ++i) {
    const QuestTask& task = quest->tasks[i];
    // Kills arrive as amounts, so they are added: 4 and then 2 more gives 6, which still satisfies
    // a goal of 5. The saturating sum avoids signed overflow.
    if (task.taskType == QuestTaskType::Kill && task.triggerName == enemyId) 
      questTaskProgress[i] = Engine::Math::SaturatingAdd(questTaskProgress[i], quantity);
  }
}

void QuestSlot::UpdateDestinationTrigger(const std::string& trigger) {
  for (std::size_t i = 0; i < Counted(); ++i) {
    const QuestTask& task = quest->tasks[i];
    if (task.taskType == QuestTaskType::Destination && task.triggerName == trigger) questTaskProgress[i] = 1;
  }
}

void QuestSlot::CompleteTasks() {
  for (std::size_t i = 0; i < Counted(); ++i) questTaskProgress[i] = quest->tasks[i].goal;
}

bool QuestSlot::IsTasksComplete() const {
  if (!quest) return false;
  // A task without a counter has made no progress.
  for (std::size_t i = 0; i < quest->tasks.size(); ++i) {
    const int32_t progress = i < questTaskProgress.size() ? questTaskProgress[i] : 0;
    if (progress < quest->tasks[i].goal) return false;
  }
  return true;
}

std::string QuestSlot::GetTaskInfoText(int32_t i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= Counted()) return "";
  const QuestTask& task = quest->tasks[static_cast<std::size_t>(i)];
  const int32_t progress = questTaskProgress[static_cast<std::size_t>(i)];
  switch (task.taskType) {
    case QuestTaskType::Collect:
    case QuestTaskType::Kill: return std::to_string(progress) + "/" + std::to_string(task.goal);
    case QuestTaskType::Destination: return progress == task.goal ? "Complete" : "Incomplete";
  }
  return "";
}

SaveQuestSlot SaveQuestSlot::Serialize(const QuestSlot& slot) {
  SaveQuestSlot saved;
  // A pointer means nothing in a save, so the registry is searched for the very same quest object
  // and its name becomes the id. Without a database or a match the id stays empty, while status
  // and counters are still stored.
  if (const RpgDatabaseHolder* db = RpgDatabase::DB())
    for (const auto& ref : db->quests)
      if (slot.quest && ref.Get() == slot.quest) {
        saved.questid = ref->name;
        break;
      }
  saved.status = slot.status;
  saved.questTaskProgress = slot.questTaskProgress;
  return saved;
}

std::shared_ptr<QuestSlot> SaveQuestSlot::Deserialize(const SaveQuestSlot& saved) {
  auto slot = std::make_shared<QuestSlot>();
  slot->quest = saved.questid.empty() ? nullptr : RpgDatabase::GetQuest<Quest>(saved.questid);
  slot->status = saved.status;
  slot->questTaskProgress = saved.questTaskProgress;
  // Only a known quest can say how many counters there should be; a slot without one keeps the
  // saved list as it is.
  if (slot->quest && slot->questTaskProgress.size() != slot->quest->tasks.size()) {
    Engine::Log::Warning("Quest '" + saved.questid + "': the save holds " + std::to_string(saved.questTaskProgress.size()) +
                         " task counters for " + std::to_string(slot->quest->tasks.size()) +
                         " tasks; missing ones start at 0, extra ones are dropped");
    // For three tasks, a saved {2} becomes {2, 0, 0} and a saved {2, 1, 4, 7} becomes {2, 1, 4}.
    slot->questTaskProgress.resize(slot->quest->tasks.size(), 0);
  }
  return slot;
}

}  // namespace Orv::Rpg
