#pragma once
#include "world/state/Condition.h"
#include "world/quests/QuestSlot.h"

namespace Orv::Rpg {

class Quest;

// Valid when the quest's status (notTaken without a slot) equals `status`, or, with `value`
// false, when it differs.
class QuestCondition : public Condition {
 public:
  const Quest* quest = nullptr;
  QuestStatus status = QuestStatus::notTaken;

  bool IsValid() override;
};

}  // namespace Orv::Rpg
