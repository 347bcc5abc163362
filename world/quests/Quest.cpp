/*
 * Works out what a quest pays, whether it may be handed out and which location text it shows.
 * Rewards scale the enemy rank row of the quest's level; the prerequisites are read from the
 * tracker, the world flags and the map unlocks. Nothing here changes the quest or the tracker.
 */
#include "world/quests/Quest.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/core/Tools.h"
#include "framework/text/LocStrings.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/Inventory.h"
#include "world/MapUnlocks.h"
#include "world/quests/QuestTracker.h"
#include "world/state/WorldState.h"

namespace Orv::Rpg {

float Quest::Exp() const {
  return RpgValues::Current().dB_EnemyRanks.GetEnemyRankTemplate(static_cast<float>(level)).exp * expMult;
}

float Quest::Gold() const {
  // A product beyond the float range stops at its largest value: an infinite g would make the
  // roll below not a number, which would pay nothing instead of the most gold the party holds.
  const float g = std::min(
      RpgValues::Current().dB_EnemyRanks.GetEnemyRankTemplate(static_cast<float>(level)).gold * goldMult,
      std::numeric_limits<float>::max());
  // The whole-number draw leaves out its upper bound, so r is -1 or 0: a g of 500 pays 400 or 500.
  const int32_t r = Common::Tools::Random(-1, 1);
  return Inventory::KeptGold(g + g * 0.2f * static_cast<float>(r));
}

std::shared_ptr<InventorySlot> Quest::GetReward() const {
  if (!unidentifiedItem) return nullptr;
  auto slot = std::make_shared<InventorySlot>(unidentifiedItem.Get(), 1);
  slot->level = level;
  // The upper bound is one above the largest int32_t, so a draw that reaches it is held at
  // 2147483647 instead of overflowing in the conversion.
  slot->seed = Engine::Math::SaturateCast<int32_t>(Common::Tools::Random(0.0f, 2147483648.0f));
  return slot;
}

bool Quest::MeetPreqs(const QuestTracker& tracker) const {
  if (tracker.GetQuest(this)) return false;
  const Common::GameVariables* store = WorldState();
  // Without a world state a quest that names flags is refused, while one without flags passes.
  for (const std::string& flag : preqFlags)
    if (!store || !store->HasFlag(flag)) return false;
  // An empty reference counts as not completed and blocks the quest.
  for (const auto& preq : preqQuests)
    if (!preq || !tracker.IsQuestCompleted(preq.Get())) return false;
  // A floor of 3 asks for "EvilCave_3"; 0 or less asks for nothing. This block gives the final
  // answer, so a further prerequisite must be tested before it.
  if (preqEvilCaveFloor > 0) {
    const MapUnlocks* unlocks = tracker.mapUnlocks();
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
  // A missing registry, an empty node name and an unlisted node all end in the warning below.
  if (const auto shown = nodes && named ? nodes->DisplayNameOf(mapNodeSceneName) : std::nullopt)
    return Common::LocStrings::Location().Value() + ": " + *shown;
  Engine::Log::Warning("Quest '" + name + "': the map node '" + mapNodeSceneName +
                       "' is not among the registry's map node scenes; no location shown");
  return "";
}

}  // namespace Orv::Rpg
