#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldRange.h"

namespace Orv::Rpg {

class Quest;

// Saved as its integer. A quest without a slot counts as notTaken.
enum class QuestStatus : int32_t { notTaken = 0, notCompleted = 1, tasksCompleted = 2, completed = 3 };

// One quest taken by the party: its status and one progress counter per task, in task order.
// The progress rules walk the counters by index; a counter without a task is never read.
class QuestSlot {
 public:
  const Quest* quest = nullptr;
  QuestStatus status = QuestStatus::notCompleted;
  std::vector<int32_t> questTaskProgress;

  QuestSlot() = default;
  // Taken now: one 0 per task.
  explicit QuestSlot(const Quest* quest);

  // Every collect task of `itemId` takes `held`, the quantity the party holds now, so progress
  // follows the bag down as well as up.
  void UpdateCollectQuest(const std::string& itemId, int32_t held);
  // Every kill task of `enemyId` adds `quantity`, past its goal too, up to the largest count.
  void UpdateKillQuest(const std::string& enemyId, int32_t quantity);
  // Every destination task of `trigger` is reached (progress 1).
  void UpdateDestinationTrigger(const std::string& trigger);
  // Every counter at its task's goal.
  void CompleteTasks();
  // Every task's counter at least its goal; true for a quest without tasks.
  bool IsTasksComplete() const;
  // "3/5" for a collect or kill task; "Complete" or "Incomplete" for a destination task; ""
  // for any other type or index.
  std::string GetTaskInfoText(int32_t i) const;

 private:
  // The number of counters that have a task.
  std::size_t Counted() const;
};

// A quest slot as the save file stores it; a counter below 0 reads as 0.
struct SaveQuestSlot {
  std::string questid;
  QuestStatus status = QuestStatus::notTaken;
  std::vector<int32_t> questTaskProgress;

  template <class V>
  void Fields(V& v) {
    v("questid", questid);
    v("status", status);
    Engine::RangedField(v, "questTaskProgress", questTaskProgress,
                        Engine::Range<int32_t>{0, std::numeric_limits<int32_t>::max()});
  }
  bool operator==(const SaveQuestSlot&) const = default;

  // The id is that of the registry's quest the slot holds ("" when the registry lists none).
  static SaveQuestSlot Serialize(const QuestSlot& slot);
  // A new slot with the registry's quest of that id (none when unknown), the status and the
  // progress, one counter per task of the quest: a shorter saved list is padded with 0 (so the
  // missing tasks are not taken as done) and a longer one cut, each logged.
  static std::shared_ptr<QuestSlot> Deserialize(const SaveQuestSlot& saved);
};

}  // namespace Orv::Rpg
