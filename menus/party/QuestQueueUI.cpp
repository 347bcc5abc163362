/*
 * Puts a quest message on screen by taking a pooled row, writing its label and attaching it under
 * this list; without a row, nothing changes.
 */
#include "menus/party/QuestQueueUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Orv::Rpg {

void QuestQueueUI::AddQuestTrack(const std::string& message) {
  Engine::GameObject* row = Common::ObjectPoolerOwner::Create(questTrackPool, questTrackTemplate);
  if (!row) return;
  if (auto* label = row->GetComponentInChildren<Engine::Label>(true)) label->text = message;
  row->transform().SetParent(&transform(), false);
}

}  // namespace Orv::Rpg
