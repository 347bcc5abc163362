/*
 * Carries out scripted quest steps on the party's tracker or the title banner. The shared OnEnter
 * finds the tracker and hands it to the subclass's Apply.
 */
#include "world/quests/QuestActions.h"

#include "world/cutscene/NotificationTitleUI.h"
#include "world/quests/QuestTracker.h"

namespace Orv::Rpg {

void QuestTrackerAction::OnEnter() {
  if (QuestTracker* tracker = QuestTracker::OfParty()) Apply(*tracker);
  // Finishes even without a tracker, so the script is not held up.
  Finish();
}

void QuestAddAction::Apply(QuestTracker& tracker) { tracker.AddQuest(quest.Get()); }

void QuestCompleteAction::Apply(QuestTracker& tracker) { tracker.CompleteQuest(quest.Get()); }

void QuestTurnInAction::Apply(QuestTracker& tracker) { tracker.TurnIn(quest.Get()); }

void QuestNotificationAction::OnEnter() {
  const Quest* shown = quest.Get();
  Cutscene::NotificationTitleUI* banner = Cutscene::NotificationTitleUI::Instance();
  // A missing quest is reported before a missing banner, so at most one warning is logged.
  if (!shown) LogWarning("it names no quest");
  else if (!banner) LogWarning("there is no title banner");
  else banner->SetNotification(shown->questName.Value());
  Finish();
}

}  // namespace Orv::Rpg
