/*
 * Checks its conditions once on start and hands the quest to the party's tracker, which ignores a
 * quest already taken; an empty list passes.
 */
#include "world/quests/QuestAdd.h"

#include "world/quests/QuestTracker.h"

namespace Orv::Rpg {

void QuestAdd::Start() {
  bool valid = true;
  for (const auto& condition : conditions) valid = (condition && condition->IsValid()) && valid;
  if (!valid) return;
  if (QuestTracker* tracker = QuestTracker::OfParty()) tracker->AddQuest(quest);
}

}  // namespace Orv::Rpg
