#include "world/quests/QuestActions.h"

#include "world/quests/QuestTracker.h"

namespace Orv::Rpg {

void QuestTrackerAction::OnEnter() {
  if (QuestTracker* tracker = QuestTracker::OfParty()) Apply(*tracker);
  Finish();
}

void QuestAddAction::Apply(QuestTracker& tracker) { tracker.AddQuest(quest.Get()); }

void QuestCompleteAction::Apply(QuestTracker& tracker) { tracker.CompleteQuest(quest.Get()); }

void QuestTurnInAction::Apply(QuestTracker& tracker) { tracker.TurnIn(quest.Get()); }

}  // namespace Orv::Rpg
