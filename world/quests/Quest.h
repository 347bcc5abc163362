#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "framework/text/LocalizedText.h"
#include "rpg/data/RuleLimits.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/Item.h"

namespace Orv::Rpg {

class QuestTracker;

// Grouping of quest rows in the lists.
enum class QuestType : int32_t { MainQuest = 0, SideQuest = 1 };

enum class QuestTaskType : int32_t { Collect = 0, Kill = 1, Destination = 2 };

// One task of a quest. `triggerName` is the item id of a collect task, the enemy id of a kill
// task, or the destination name of a destination task.
struct QuestTask {
  QuestTaskType taskType = QuestTaskType::Collect;
  std::string triggerName;
  int32_t goal = 1;
  Common::LocalizedText taskText;  // the line of the quest screen

  template <class V>
  void Fields(V& v) {
    v("taskType", taskType, Engine::EnumRange{QuestTaskType::Destination});
    v("triggerName", triggerName);
    v("goal", goal);
    v("taskText", taskText);
  }
};

// A quest (data asset "Quest"), identified by its asset name: what it asks, when it may be
// handed out and what turning it in pays.
class Quest : public Engine::Asset {
 public:
  Common::LocalizedText questName;
  Common::LocalizedText questDescription;
  QuestType questType = QuestType::MainQuest;
  bool globalQuest = true;       // handed out by the dungeon checker once its prerequisites are met
  std::string mapNodeSceneName;  // the world-map node it belongs to (unlocked when taken)
  std::string sceneName;         // the scene the map node's quest entry opens
  std::vector<Engine::AssetRef<Quest>> preqQuests;  // to be completed first
  std::vector<std::string> preqFlags;               // world flags to be set first
  int32_t preqEvilCaveFloor = -1;  // above 0: the floor "EvilCave_<n>" must be unlocked first
  float goldMult = 10.0f;
  float expMult = 10.0f;
  int32_t level = 1;  // rank row of the rewards, and the reward item's level
  Engine::AssetRef<Item> unidentifiedItem;
  bool needTurnIn = false;  // finished tasks wait for an explicit turn-in
  std::vector<QuestTask> tasks;
  std::vector<std::string> flags;       // world flags set on turn-in
  std::vector<std::string> mapUnlocks;  // world-map nodes unlocked on turn-in

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("questName", questName);
    v("questDescription", questDescription);
    v("questType", questType, Engine::EnumRange{QuestType::SideQuest});
    v("globalQuest", globalQuest);
    v("mapNodeSceneName", mapNodeSceneName);
    v("sceneName", sceneName);
    v("preqQuests", preqQuests);
    v("preqFlags", preqFlags);
    v("preqEvilCaveFloor", preqEvilCaveFloor);
    Engine::RangedField(v, "goldMult", goldMult, kRewardMultiplierRange);
    Engine::RangedField(v, "expMult", expMult, kRewardMultiplierRange);
    Engine::RangedField(v, "level", level, kItemLevelRange);
    v("unidentifiedItem", unidentifiedItem);
    v("needTurnIn", needTurnIn);
    v("tasks", tasks);
    v("flags", flags);
    v("mapUnlocks", mapUnlocks);
  }
  ORV_ASSET_FIELDS()

  const std::string& id() const { return name; }

  // Rank row `exp` x expMult.
  float Exp() const;
  // g = rank row `gold` x goldMult, then g + g x 0.2 x r with r drawn from {-1, 0}: g or 0.8 g,
  // kept within 0 to kMaxGold (a product beyond the float range pays kMaxGold).
  float Gold() const;
  // A new slot of the reward item at the quest's level with a fresh seed; nullptr without one.
  std::shared_ptr<InventorySlot> GetReward() const;
  // Whether the quest may be handed out to the tracker's party now: not taken yet, every
  // prerequisite flag set, every prerequisite quest completed, the required floor unlocked.
  bool MeetPreqs(const QuestTracker& tracker) const;
  // The same for the running game's party; false without one.
  bool MeetPreqs() const;
  // "Location: " and the display name of the registry's map node scene that the quest belongs
  // to; empty (and logged) when the quest names no node, or one the registry does not list.
  std::string LocationText() const;
};

}  // namespace Orv::Rpg
