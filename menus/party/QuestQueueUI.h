#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "framework/core/Singleton.h"
#include "framework/services/ObjectPooler.h"

namespace Orv::Rpg {

// A list of quest lines on screen, its rows reused from a pool. Nothing in the game adds rows
// yet; the row template and the list's place are the scene's.
class QuestQueueUI : public Common::Singleton<QuestQueueUI> {
 public:
  std::string questTrackTemplate;  // a registered row with a label
  std::unique_ptr<Common::ObjectPooler> questTrackPool = std::make_unique<Common::ObjectPooler>();

  QuestQueueUI() { DoesNotStep(); }
  // A free row, or a new one from the template, showing `message` under this list.
  void AddQuestTrack(const std::string& message);
};

// The quests' place on the minimap, which shows none yet.
class QuestMinimap : public Engine::Component {
 public:
  QuestMinimap() { DoesNotStep(); }
};

}  // namespace Orv::Rpg
