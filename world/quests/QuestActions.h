#pragma once
#include "engine/core/Assets.h"
#include "engine/script/StateAction.h"
#include "world/quests/Quest.h"

namespace Orv::Rpg {

class QuestTracker;

// Scripted actions on the running party's quest tracker; each acts on entering its state and
// finishes at once.
class QuestTrackerAction : public Engine::StateAction {
 public:
  Engine::AssetRef<Quest> quest;

  template <class V>
  void Fields(V& v) {
    v("quest", quest);
  }
  void OnEnter() override;

 protected:
  virtual void Apply(QuestTracker& tracker) = 0;
};

// Takes the quest.
class QuestAddAction : public QuestTrackerAction {
 public:
  ORV_ACTION_FIELDS()

 protected:
  void Apply(QuestTracker& tracker) override;
};

// Sets the quest's tasks done.
class QuestCompleteAction : public QuestTrackerAction {
 public:
  ORV_ACTION_FIELDS()

 protected:
  void Apply(QuestTracker& tracker) override;
};

// Turns the quest in.
class QuestTurnInAction : public QuestTrackerAction {
 public:
  ORV_ACTION_FIELDS()

 protected:
  void Apply(QuestTracker& tracker) override;
};

// Shows the quest's name on the notification banner.
class QuestNotificationAction : public Engine::StateAction {
 public:
  Engine::AssetRef<Quest> quest;

  template <class V>
  void Fields(V& v) {
    v("quest", quest);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

}  // namespace Orv::Rpg
