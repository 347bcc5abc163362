#include "world/quests/Quest.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/core/Tools.h"
#include "framework/text/LocStrings.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgValues.h"
#include "world/WorldServices.h"
#include "world/quests/QuestTracker.h"
#include "world/quests/WorldState.h"

namespace Orv::Rpg {

void Quest::Read(Engine::JsonReader& r) {
  Fields(r);
  const auto questTypeValue = static_cast<int32_t>(questType);
  if (questTypeValue < 0 || questTypeValue > static_cast<int32_t>(QuestType::SideQuest))
    r.errors().push_back("field 'questType': " + std::to_string(questTypeValue) + " is not a quest type (0 or 1)");
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    const auto type = static_cast<int32_t>(tasks[i].taskType);
    if (type < 0 || type > static_cast<int32_t>(QuestTaskType::Destination))
      r.errors().push_back("field 'tasks[" + std::to_string(i) + "].taskType': " + std::to_string(type) +
                           " is not a task type (0 to 2)");
  }
}

Engine::Json Quest::Write() const {
  Engine::RecordIo::Writer w;
  const_cast<Quest*>(this)->Fields(w);
  return std::move(w.out);
}

float Quest::Exp() const {
  return RpgValues::Current().dB_EnemyRanks.GetEnemyRankTemplate(static_cast<float>(level)).exp * expMult;
}

float Quest::Gold() const {
  const float g = RpgValues::Current().dB_EnemyRanks.GetEnemyRankTemplate(static_cast<float>(level)).gold * goldMult;
  const int32_t r = Common::Tools::Random(-1, 1);
  return g + g * 0.2f * static_cast<float>(r);
}

std::shared_ptr<InventorySlot> Quest::GetReward() const {
  if (!unidentifiedItem) return nullptr;
  auto slot = std::make_shared<InventorySlot>(unidentifiedItem.Get(), 1);
  slot->level = level;
  slot->seed = Engine::Math::SaturateCast<int32_t>(Common::Tools::Random(0.0f, 2147483648.0f));
  return slot;
}

bool Quest::MeetPreqs(const QuestTracker& tracker) const {
  if (tracker.GetQuest(this)) return false;
  const Common::GameVariables* store = WorldState();
  for (const std::string& flag : preqFlags)
    if (!store || !store->HasFlag(flag)) return false;
  for (const auto& preq : preqQuests)
    if (!preq || !tracker.IsQuestCompleted(preq.Get())) return false;
  if (preqEvilCaveFloor > 0) {
    const IMapUnlocks* unlocks = tracker.mapUnlocks();
    return unlocks && unlocks->IsDunUnlocked("EvilCave_" + std::to_string(preqEvilCaveFloor));
  }
  return true;
}

bool Quest::MeetPreqs() const {
  const QuestTracker* tracker = QuestTracker::OfParty();
  return tracker && MeetPreqs(*tracker);
}

std::string Quest::LocationText() const {
  const RpgDatabaseHolder* db = RpgDatabase::DB();
  const MapNodeScenesDb* nodes = db ? db->mapNodeScenesDb.Get() : nullptr;
  const bool named = !mapNodeSceneName.empty();
  if (const auto shown = nodes && named ? nodes->DisplayNameOf(mapNodeSceneName) : std::nullopt)
    return Common::LocStrings::Location().Value() + ": " + *shown;
  Engine::Log::Warning("Quest '" + name + "': the map node '" + mapNodeSceneName +
                       "' is not among the registry's map node scenes; no location shown");
  return "";
}

}  // namespace Orv::Rpg
