/*
 * Carries gameplay events from whoever causes them to whoever subscribed, along two routes. The
 * static Trigger calls look up the singleton, while the Relay, registered as IQuestEvents, holds
 * its hub directly; where both offer an event, they end in the same Raise helper. Counter events
 * carry a running total taken from the party's statistics, and the others pass on the arguments
 * they were given.
 */
#include "world/quests/QuestEventManager.h"

#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"

namespace Orv::Rpg {

QuestEventManager::QuestEventManager() { DoesNotStep(); }

// The returned registration is kept because OnDisable withdraws the relay through it.
void QuestEventManager::OnEnable() { m_registration = Common::Services::Of(world()).Provide<IQuestEvents>(m_relay); }

void QuestEventManager::OnDisable() { m_registration.Reset(); }

int32_t QuestEventManager::Counter(int32_t PartyStats::*counter) {
  const PlayerParty* party = RpgController::PlayerParty();
  return party ? party->partyStats.*counter : 0;
}

// Testing for listeners first spares the party lookup when nobody would receive the value. The
// member pointer picks the statistic: after a third victory has been counted, OnBattleWon passes
// 3, not 1.
void QuestEventManager::RaiseCounter(Engine::Event<QuestEventManager, int32_t>& event, int32_t PartyStats::*counter) {
  if (event.HasListeners()) event.Invoke(Counter(counter));
}

void QuestEventManager::TriggerCollectQuestEvent(const Item* item, int32_t quantity) {
  if (auto* hub = Instance()) hub->RaiseCollect(item, quantity);
}

void QuestEventManager::TriggerKillQuestEvent(const std::string& enemyId, int32_t quantity) {
  if (auto* hub = Instance()) hub->RaiseKill(enemyId, quantity);
}

void QuestEventManager::TriggerBattleWon() {
  if (auto* hub = Instance()) hub->RaiseCounter(hub->OnBattleWon, &PartyStats::battlesWon);
}

void QuestEventManager::TriggerLevelUp(int32_t value) {
  if (auto* hub = Instance()) hub->RaiseLevelUp(value);
}

void QuestEventManager::TriggerAlchemy() {
  if (auto* hub = Instance()) hub->RaiseCounter(hub->OnAlchemy, &PartyStats::alchemyUsed);
}

void QuestEventManager::TriggerReforge() {
  if (auto* hub = Instance()) hub->RaiseCounter(hub->OnReforge, &PartyStats::reforgeUsed);
}

void QuestEventManager::TriggerTreasure() {
  if (auto* hub = Instance()) hub->RaiseCounter(hub->OnTreasure, &PartyStats::chestsOpened);
}

void QuestEventManager::TriggerQuestComplete(const std::string& quest) {
  if (auto* hub = Instance()) hub->OnQuestComplete.Invoke(quest);
}

void QuestEventManager::TriggerCustomEvent(const std::string& eventName) {
  if (auto* hub = Instance()) hub->OnCustomEvent.Invoke(eventName);
}

void QuestEventManager::Relay::TriggerBattleWon() { m_hub.RaiseCounter(m_hub.OnBattleWon, &PartyStats::battlesWon); }

void QuestEventManager::Relay::TriggerKillQuestEvent(const std::string& enemyId, int32_t quantity) {
  m_hub.RaiseKill(enemyId, quantity);
}

void QuestEventManager::Relay::TriggerCollectQuestEvent(const Item* item, int32_t quantity) {
  m_hub.RaiseCollect(item, quantity);
}

void QuestEventManager::Relay::TriggerLevelUp(int32_t level) { m_hub.RaiseLevelUp(level); }

}  // namespace Orv::Rpg
