/*
 * Compares the status held by the party's tracker with the wanted one; a missing tracker, like a
 * missing slot, reads as notTaken.
 */
#include "world/quests/QuestCondition.h"

#include "world/quests/QuestTracker.h"

namespace Orv::Rpg {

bool QuestCondition::IsValid() {
  const QuestTracker* tracker = QuestTracker::OfParty();
  const auto slot = tracker ? tracker->GetQuest(quest) : nullptr;
  const QuestStatus current = slot ? slot->status : QuestStatus::notTaken;
  return value ? current == status : current != status;
}

}  // namespace Orv::Rpg
