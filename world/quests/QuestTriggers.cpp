/*
 * Connects level events to quests. Two volumes react to colliders with the player tag: one
 * announces a named event on the hub for any listener, the other reports straight to a quest
 * tracker. The checker needs no collider and adds quests by itself after a delay.
 */
#include "world/quests/QuestTriggers.h"

#include "engine/physics/Collider.h"
#include "framework/core/Tags.h"
#include "rpg/PlayerParty.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/units/UnitPlayerParty.h"
#include "world/WorldServices.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestEventManager.h"
#include "world/quests/QuestTracker.h"

namespace Orv::Rpg {

void QuestCustomEventTrigger::OnTriggerEnter(Engine::Collider& other) {
  if (other.CompareTag(Common::Tags::player)) QuestEventManager::TriggerCustomEvent(eventName);
}

void DestinationQuestTrigger::OnTriggerEnter(Engine::Collider& other) {
  if (!other.CompareTag(Common::Tags::player)) return;
  // The party is found through the hero who entered, not through OfParty. A collider without the
  // link, or a party without a tracker, is passed over.
  const auto* link = other.GetComponent<UnitPlayerParty>();
  PlayerParty* party = link ? link->playerParty.Get() : nullptr;
  if (auto* tracker = party ? party->GetComponent<QuestTracker>() : nullptr)
    tracker->CheckDestinationTrigger(destinationTrigger);
}

void QuestDungeonChecker::Start() { Invoke("Check", kCheckDelay, [] { Check(); }); }

bool QuestDungeonChecker::Check() {
  QuestTracker* tracker = QuestTracker::OfParty();
  const RpgDatabaseHolder* db = RpgDatabase::DB();
  if (!tracker || !db) return false;
  bool added = false;
  // Prerequisites are tested against the tracker as it stands at that moment, including quests
  // added earlier in the same pass, so the registry's order can matter.
  for (const Quest* quest : RpgDatabase::ListOf<Quest>(db->quests, "quests")) {
    if (!quest->globalQuest || !quest->MeetPreqs(*tracker)) continue;
    tracker->AddQuest(quest);
    added = true;
  }
  if (added) WorldServices::Show(kNewQuestText, kPopupSeconds);
  return added;
}

}  // namespace Orv::Rpg
