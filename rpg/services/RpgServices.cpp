/*
 * Forwards calls to whichever objects are registered for a set of interfaces. The provider is
 * looked up anew on each call and no pointer is kept here, so providers can come and go between
 * calls. The first three functions return the lookup's result as it is, so their callers must test
 * for null; the others make that test themselves.
 */
#include "rpg/services/RpgServices.h"

#include "framework/core/Services.h"

namespace Orv::Rpg {

using Common::Services;

// Looked up as ILevelRoot, separately from SceneRoot's lookup, although ISceneRoot derives from
// it.
ILevelRoot* RpgServices::LevelRoot() { return Services::Find<ILevelRoot>(); }
IBossRegistry* RpgServices::BossRegistry() { return Services::Find<IBossRegistry>(); }
ISceneRoot* RpgServices::SceneRoot() { return Services::Find<ISceneRoot>(); }

void RpgServices::TriggerBattleWon() {
  if (auto* hub = Services::Find<IQuestEvents>()) hub->TriggerBattleWon();
}
void RpgServices::TriggerKillQuestEvent(const std::string& enemyId, int32_t quantity) {
  if (auto* hub = Services::Find<IQuestEvents>()) hub->TriggerKillQuestEvent(enemyId, quantity);
}
void RpgServices::TriggerCollectQuestEvent(const Item* item, int32_t quantity) {
  if (auto* hub = Services::Find<IQuestEvents>()) hub->TriggerCollectQuestEvent(item, quantity);
}
void RpgServices::TriggerLevelUp(int32_t level) {
  if (auto* hub = Services::Find<IQuestEvents>()) hub->TriggerLevelUp(level);
}

bool RpgServices::InGlobalEvent() {
  auto* flag = Services::Find<IGlobalEventFlag>();
  return flag && flag->InGlobalEvent();
}

void RpgServices::ShowNotification(const std::string& message) {
  if (auto* box = Services::Find<INotificationBox>()) box->ShowNotification(message);
}

void RpgServices::RunTutorial(const std::string& key) {
  if (auto* queue = Services::Find<ITutorialQueue>()) queue->RunTutorial(key);
}

}  // namespace Orv::Rpg
