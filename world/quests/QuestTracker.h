#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "world/quests/QuestSlot.h"

namespace Orv::Rpg {

class MapUnlocks;
class Item;
class PlayerParty;
class Quest;

// The party's quests, a component on the party's object: one slot per quest taken, in the order
// taken (completed ones stay). Collect and kill progress comes from the quest event hub while the
// tracker is enabled, destinations from the destination volumes. A quest whose tasks are done
// waits for its turn-in or, without one, is turned in at once; a quest pays once.
class QuestTracker : public Engine::Component {
 public:
  std::vector<std::shared_ptr<QuestSlot>> quests;

  // After every status refresh and every quest added.
  Engine::Event<QuestTracker> OnQuestChanged;

  // The tracker of the running game's party; nullptr without one.
  static QuestTracker* OfParty();

  void Awake() override;
  void OnEnable() override;
  // Listens to the hub here too, when the hub woke after this tracker.
  void Start() override;
  void OnDisable() override;

  // Takes the quest: unlocks its map node, appends a new slot and refreshes it (a quest without
  // tasks is finished at once). Nothing for a quest already taken.
  void AddQuest(const Quest* quest);
  // Sets every task of a taken quest done, then refreshes it.
  void CompleteQuest(const Quest* quest);
  // Turns in a taken quest whatever its tasks; nothing for one not taken.
  void TurnIn(const Quest* quest);
  // Completes the slot and pays its rewards, unless it was completed before.
  // False, with nothing paid, when the quest is not waiting or the bag has no room for its reward.
  bool TurnIn(QuestSlot& slot);
  // Finished tasks move the slot on (waiting for turn-in, or turned in); then OnQuestChanged.
  // A completed slot is left alone.
  void RefreshStatus(QuestSlot& slot);

  std::shared_ptr<QuestSlot> GetQuest(const Quest* quest) const;
  bool IsNotTaken(const Quest* quest) const { return !GetQuest(quest); }
  bool IsQuestCompleted(const Quest* quest) const;
  // Slots of quests on that world-map node that are not completed.
  std::vector<std::shared_ptr<QuestSlot>> GetQuestsOnMapScene(const std::string& sceneName) const;
  // A destination volume was entered.
  void CheckDestinationTrigger(const std::string& trigger);

  // The slots as the save file stores them, in order.
  std::vector<SaveQuestSlot> SaveQuests() const;
  // Replaces every slot with the saved ones. A slot whose quest id the registry does not know,
  // or a second slot of one quest, is logged and left out.
  void LoadQuests(const std::vector<SaveQuestSlot>& saved);

  PlayerParty* playerParty() const;
  // The party's map unlocks (a sibling component); nullptr when it has none.
  MapUnlocks* mapUnlocks() const;

 private:
  void Listen();
  void CollectQuestEvent(const Item* item, int32_t quantity);
  void KillQuestEvent(const std::string& enemyId, int32_t quantity);
  int32_t HeldQuantity(const std::string& itemId) const;

  mutable Engine::Handle<PlayerParty> m_playerParty;
  Engine::Connection m_collect;
  Engine::Connection m_kill;
};

}  // namespace Orv::Rpg
