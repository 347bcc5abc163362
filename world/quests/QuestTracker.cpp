/*
 * Takes the party's quests from taken to completed and pays their rewards. Hub events and
 * destination calls update the counters of the slots, then pass each slot to RefreshStatus, which
 * either marks it as waiting for a turn-in or calls TurnIn itself. TurnIn marks the slot completed
 * before paying, and both methods pass over completed slots, so rewards are not paid twice. A
 * turn-in may change the quest list, so the event handlers walk a copy of it.
 */
#include "world/quests/QuestTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/text/LocStrings.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "world/MapUnlocks.h"
#include "world/WorldServices.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestEventManager.h"
#include "world/state/WorldState.h"

namespace Orv::Rpg {

namespace {
constexpr float kQuestCompleteSeconds = 4.0f;
}  // namespace

QuestTracker* QuestTracker::OfParty() {
  PlayerParty* party = RpgController::PlayerParty();
  return party ? party->GetComponent<QuestTracker>() : nullptr;
}

void QuestTracker::Awake() { m_playerParty = GetComponent<PlayerParty>(); }

void QuestTracker::OnEnable() { Listen(); }

void QuestTracker::Start() { Listen(); }

// Both callbacks capture this tracker, so neither may stay subscribed once it is disabled.
void QuestTracker::OnDisable() {
  m_collect.Disconnect();
  m_kill.Disconnect();
}

void QuestTracker::Listen() {
  // OnEnable and Start both come here, so an existing connection must end the call; a second
  // subscription would add every kill twice. The two connections are made together, so testing one
  // is enough.
  if (m_collect.Connected()) return;
  QuestEventManager* hub = QuestEventManager::Instance();
  if (!hub) return;
  m_collect = hub->OnCollectQuestEvent.Add([this](const Item* item, int32_t quantity) { CollectQuestEvent(item, quantity); });
  m_kill = hub->OnKillQuestEvent.Add([this](const std::string& enemyId, int32_t quantity) { KillQuestEvent(enemyId, quantity); });
}

PlayerParty* QuestTracker::playerParty() const {
  // Looked up again whenever the cached handle is empty, so callers do not depend on Awake having
  // run. This is why the handle is mutable.
  if (!m_playerParty) m_playerParty = GetComponent<PlayerParty>();
  return m_playerParty.Get();
}

MapUnlocks* QuestTracker::mapUnlocks() const { return GetComponent<MapUnlocks>(); }

void QuestTracker::AddQuest(const Quest* quest) {
  // This test keeps the list at one slot per quest, which GetQuest relies on when it returns the
  // first match.
  if (!quest || GetQuest(quest)) return;
  if (MapUnlocks* unlocks = mapUnlocks(); unlocks && !quest->mapNodeSceneName.empty())
    unlocks->UnlockMap(quest->mapNodeSceneName);
  auto slot = std::make_shared<QuestSlot>(quest);
  // The slot joins the list before it is refreshed, because a quest without tasks may be turned in
  // during that refresh, and code reacting to it must already find the slot.
  quests.push_back(slot);
  RefreshStatus(*slot);
  OnQuestChanged.Invoke();
}

void QuestTracker::CompleteQuest(const Quest* quest) {
  if (auto slot = GetQuest(quest)) {
    // Only the counters are forced; the refresh still decides the status, so a quest with
    // needTurnIn waits for its turn-in even here.
    slot->CompleteTasks();
    RefreshStatus(*slot);
  }
}

void QuestTracker::TurnIn(const Quest* quest) {
  if (auto slot = GetQuest(quest)) TurnIn(*slot);
}

bool QuestTracker::TurnIn(QuestSlot& slot) {
  // Paid once: a replayed turn-in (a scripted graph run again) finds the quest completed.
  if (!slot.quest || slot.status == QuestStatus::completed) return false;
  const Quest& quest = *slot.quest;
  PlayerParty* party = playerParty();
  Inventory* inventory = party ? party->partyInventory.Get() : nullptr;
  // A reward the bag cannot take holds the whole turn-in back, as a locked chest does: the
  // quest waits, nothing paid, until there is room.
  if (const Item* reward = quest.unidentifiedItem.Get(); reward && inventory && !inventory->HasRoomFor(*reward)) {
    WorldServices::Show(Common::LocStrings::InventoryFull().Value());
    // The status has not been touched yet, so a quest that needs no turn-in is tried again at its
    // next refresh. Collect, kill and destination events refresh every slot, whether or not its
    // own tasks matched.
    return false;
  }
  // Set before anything is announced or paid: code run by the event or by a reward may come back
  // to this slot, and then finds it completed and returns.
  slot.status = QuestStatus::completed;
  QuestEventManager::TriggerQuestComplete(quest.id());
  WorldServices::Show(Common::LocStrings::QuestComplete().Value(), kQuestCompleteSeconds);
  // Each payment depends on its receiver being there. Without a party no experience, gold or item
  // is given, but the quest still completes.
  if (party) party->AddPartyExp(quest.Exp());
  const float gold = quest.Gold();
  if (inventory) inventory->AddGold(gold);
  if (auto reward = quest.GetReward(); reward && inventory) inventory->AddInventory(reward.get(), false);
  if (Common::GameVariables* store = WorldState())
    for (const std::string& flag : quest.flags) store->AddFlag(flag);
  if (MapUnlocks* unlocks = mapUnlocks())
    for (const std::string& node : quest.mapUnlocks) unlocks->UnlockMap(node);
  return true;
}

void QuestTracker::RefreshStatus(QuestSlot& slot) {
  // Completed is final. Without this return, a paid quest with needTurnIn would fall back to
  // tasksCompleted and could be turned in again.
  if (slot.status == QuestStatus::completed) return;
  if (slot.IsTasksComplete()) {
    // The quest can be dereferenced here because IsTasksComplete returns false for a slot without
    // one.
    if (slot.quest->needTurnIn) slot.status = QuestStatus::tasksCompleted;
    else TurnIn(slot);
  }
  OnQuestChanged.Invoke();
}

std::shared_ptr<QuestSlot> QuestTracker::GetQuest(const Quest* quest) const {
  // Returning early keeps a null argument from matching a slot that has no quest. Quests are
  // compared by pointer, not by id.
  if (!quest) return nullptr;
  for (const auto& slot : quests)
    if (slot && slot->quest == quest) return slot;
  return nullptr;
}

bool QuestTracker::IsQuestCompleted(const Quest* quest) const {
  const auto slot = GetQuest(quest);
  return slot && slot->status == QuestStatus::completed;
}

std::vector<std::shared_ptr<QuestSlot>> QuestTracker::GetQuestsOnMapScene(const std::string& sceneName) const {
  std::vector<std::shared_ptr<QuestSlot>> out;
  for (const auto& slot : quests)
    if (slot && slot->quest && slot->quest->mapNodeSceneName == sceneName && slot->status != QuestStatus::completed)
      out.push_back(slot);
  // The result shares the tracker's slots, so a change made through it changes the party's quest.
  return out;
}

int32_t QuestTracker::HeldQuantity(const std::string& itemId) const {
  const PlayerParty* party = playerParty();
  const Inventory* inventory = party ? party->partyInventory.Get() : nullptr;
  return inventory ? inventory->GetQuantity(itemId) : 0;
}

// The event's amount is ignored, since progress follows what the bag holds: gaining 2 on top of 2
// sets the counter to 4. The quantity is asked for again for each slot, because a turn-in earlier
// in the loop may have changed the bag.
void QuestTracker::CollectQuestEvent(const Item* item, int32_t) {
  if (!item) return;
  // A snapshot, last taken first: a turn-in on the way may take another quest.
  const auto slots = quests;
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    if (!*it) continue;
    (*it)->UpdateCollectQuest(item->id(), HeldQuantity(item->id()));
    RefreshStatus(**it);
  }
}

void QuestTracker::KillQuestEvent(const std::string& enemyId, int32_t quantity) {
  // The copy keeps the iterators valid if a turn-in appends to the list. A quest taken on the way
  // is not in the copy, so this kill does not count for it.
  const auto slots = quests;
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    if (!*it) continue;
    (*it)->UpdateKillQuest(enemyId, quantity);
    RefreshStatus(**it);
  }
}

void QuestTracker::CheckDestinationTrigger(const std::string& trigger) {
  // A copy for the same reason, walked here in the order taken.
  const auto slots = quests;
  for (const auto& slot : slots) {
    if (!slot) continue;
    slot->UpdateDestinationTrigger(trigger);
    RefreshStatus(*slot);
  }
}

std::vector<SaveQuestSlot> QuestTracker::SaveQuests() const {
  std::vector<SaveQuestSlot> out;
  for (const auto& slot : quests)
    if (slot) out.push_back(SaveQuestSlot::Serialize(*slot));
  return out;
}

void QuestTracker::LoadQuests(const std::vector<SaveQuestSlot>& saved) {
  // Emptied first, so the duplicate test below sees only slots already accepted from this save.
  quests.clear();
  for (const SaveQuestSlot& entry : saved) {
    auto slot = SaveQuestSlot::Deserialize(entry);
    if (!slot->quest) {
      Engine::Log::Warning("Quest tracker: the save names quest '" + entry.questid +
                           "', which the game does not know; it is left out");
      continue;
    }
    // A quest has one slot; a second would be advanced and paid again beside the first.
    if (GetQuest(slot->quest)) {
      Engine::Log::Warning("Quest tracker: the save holds quest '" + entry.questid +
                           "' more than once; the first is kept");
      continue;
    }
    // Added without a refresh, so loading restores the saved status as it is and pays nothing.
    quests.push_back(std::move(slot));
  }
}

}  // namespace Orv::Rpg
