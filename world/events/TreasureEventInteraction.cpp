/*
 * Runs chests from placed content to a recorded opening. Content is settled on creation, and world
 * state is asked by key whether the chest was already opened. During a run, Update steps a machine
 * of two states, a timed opening and then the handover; outside a run it calls a hook, with which
 * the locked and kill-count chests refresh their labels and counts. The opened mark is written
 * only after the handover succeeds, so a refused chest can be tried again.
 */
#include "world/events/TreasureEventInteraction.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Transform.h"
#include "engine/display/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/core/HashIDs.h"
#include "framework/core/Tools.h"
#include "framework/text/LocStrings.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitStats.h"
#include "world/WorldServices.h"
#include "world/dungeon/DungeonTroops.h"
#include "world/dungeon/RoomSection.h"
#include "world/quests/QuestEventManager.h"
#include "world/state/WorldState.h"

namespace Orv::Rpg {

namespace {

Inventory* PartyInventory() {
  PlayerParty* party = RpgController::PlayerParty();
  return party ? party->partyInventory.Get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- states

void TreasureEventInteractionAnimateState::Enter() {
  // The countdown restarts on each entry, since the same state object serves again when a chest
  // refused for a full bag is reopened.
  tDelay = delay;
  TreasureEventInteraction* chest = treasure.Get();
  if (!chest) return;
  if (auto* sound = chest->audioSource.Get()) sound->Play();
  if (Engine::GameObject* actor = chest->eventActor.Get())
    if (auto* animator = actor->GetComponent<Engine::Animator>()) animator->SetTrigger(Common::HashIDs::Open);
  if (auto* sparkles = chest->particle.Get()) sparkles->Play();
}

void TreasureEventInteractionAnimateState::Step() {
  tDelay -= Engine::Time::deltaTime();
  // Result 0 matches the transition to the collect state added in InitOnCreate.
  if (tDelay <= 0.0f) Finish(0);
}

void TreasureEventInteractionCollectState::Enter() {
  TreasureEventInteraction* chest = treasure.Get();
  if (!chest) {
    Finish(0);
    return;
  }
  auto done = [this] { Finish(0); };
  // HandOver decides everything that follows: the mark, the chest count and the quest trigger
  // happen only when the content was taken. Otherwise the lid closes again and the chest stays
  // unopened. Either way the state ends through `done`, when the popup closes.
  if (chest->HandOver()) {
    chest->RegisterGuid();
    if (PlayerParty* party = RpgController::PlayerParty()) party->partyStats.chestsOpened = Engine::Math::SaturatingAdd(party->partyStats.chestsOpened, 1);
    QuestEventManager::TriggerTreasure();
    m_closed = WorldServices::ShowThen(*chest->treasure, done);
  } else {
    chest->SetActorTrigger(Common::HashIDs::Close);
    m_closed = WorldServices::ShowThen(Common::LocStrings::InventoryFull().Value(), done);
  }
}

// ---------------------------------------------------------------- the chest

InventorySlotPtr TreasureEventInteraction::GetTreasure() {
  const LootTableData* table = treasureData.Get();
  const int32_t index = table ? Common::Tools::WeightedRandom(table->loot) : -1;
  // A missing table and a failed roll both arrive here as a negative index, so the array is not
  // touched and the current content is returned.
  if (index < 0) {
    Engine::Log::Error("Chest '" + name() + "': loot table " + (table ? "'" + table->name + "' has no entries" : "missing") +
                       "; it keeps its placed content");
    return treasure;
  }
  return LootSlot::GetTreasure(lootInfo, table->loot[static_cast<size_t>(index)].treasure.Get());
}

// Builds the key once and keeps it, so later renames or moves in the scene do not change it. A
// chest "Box" under "Hall" in scene "Cave" gets "Cave_Hall_Box"; without a parent it is
// "Cave__Box". Chests that would build equal keys share one opened mark, so their names or parents
// must differ.
std::string TreasureEventInteraction::GetGuid() {
  if (!guid.empty()) return guid;
  const Engine::Transform* parent = transform().parent();
  std::string key = gameObject().scene().name() + "_";
  // Rooms built from one template repeat their names: the room's own key tells them apart.
  if (const RoomSection* room = gameObject().GetComponentInParent<RoomSection>()) key += room->RoomKey() + "_";
  key += (parent ? parent->gameObject().name() : std::string()) + "_" + gameObject().name();
  guid = key;
  return guid;
}

bool TreasureEventInteraction::IsValid() {
  const Common::GameVariables* store = WorldState();
  // Without a world state the chest counts as unopened.
  if (!store) return false;
  const std::string key = GetGuid();
  return isTemp ? store->HasTempTreasure(key) : store->HasTreasure(key);
}

void TreasureEventInteraction::RegisterGuid() {
  Common::GameVariables* store = WorldState();
  if (!store) return;
  if (isTemp) store->AddTempTreasure(GetGuid());
  else store->AddTreasure(GetGuid());
}

void TreasureEventInteraction::ResetOnStartCheck() {
  if (!resetOnStart) return;
  Common::GameVariables* store = WorldState();
  if (!store) return;
  if (isTemp) store->ClearTempTreasure(GetGuid());
  else store->ClearTreasure(GetGuid());
}

bool TreasureEventInteraction::HandOver() {
  Inventory* inventory = PartyInventory();
  return inventory && treasure && inventory->AddInventory(treasure, true);
}

void TreasureEventInteraction::InitOnCreate() {
  if (treasureData) treasure = GetTreasure();
  // Keeps `treasure` non-null, because the collect state dereferences it for the popup.
  if (!treasure) treasure = std::make_shared<InventorySlot>();
  if (!particle) particle = GetComponentInChildren<Engine::ParticleSystem>();
  if (!audioSource) audioSource = GetComponent<Engine::AudioSource>();
  animate = std::make_shared<TreasureEventInteractionAnimateState>(this);
  collect = std::make_shared<TreasureEventInteractionCollectState>(this);
  stateMachine.AddState(animate);
  stateMachine.AddState(collect);
  stateMachine.AddTransition(*animate, *collect, 0);
}

void TreasureEventInteraction::InitOnSceneReady() {
  // The reset must come before the check, or a chest that resets at every start would still take
  // its opened pose.
  ResetOnStartCheck();
  if (IsValid()) ShowOpened();
}

void TreasureEventInteraction::ShowOpened() {
  SetActorTrigger(Common::HashIDs::Open);
  if (auto* sparkles = particle.Get()) sparkles->Stop();
}

void TreasureEventInteraction::SetActorTrigger(const char* trigger) {
  if (Engine::GameObject* actor = eventActor.Get())
    if (auto* animator = actor->GetComponent<Engine::Animator>()) animator->SetTrigger(trigger);
}

void TreasureEventInteraction::RunInteraction() {
  SetActorInEvent(eventStarter.Get(), true);
  FaceActor();
  // Tells Update that the machine has begun; `running` alone can already be true during a fade,
  // before this call.
  m_opening = true;
  stateMachine.Begin(*animate);
}

void TreasureEventInteraction::FinishInteraction() { SetActorInEvent(eventStarter.Get(), false); }

std::string TreasureEventInteraction::EventInteractionPrompt() const { return Common::LocStrings::Open().Value(); }

void TreasureEventInteraction::Update() {
  if (!running) {
    UpdateNotRunning();
    return;
  }
  if (!m_opening) return;  // a fade before the opening
  // Tested before stepping, so a machine that finishes inside Step ends the run on the next frame.
  // The flag is cleared first, which keeps Finish from being called again for the same opening.
  if (stateMachine.IsFinished()) {
    m_opening = false;
    Finish();
    return;
  }
  stateMachine.Step();
  UpdateRunning();
}

void TreasureEventInteraction::OnDestroy() {
  stateMachine.Cleanup();
  EventInteraction::OnDestroy();
}

// ---------------------------------------------------------------- locked

bool LockedTreasureEventInteraction::HasKey() const {
  const Inventory* inventory = PartyInventory();
  return inventory && inventory->GetQuantity(key.Get()) > 0;
}

void LockedTreasureEventInteraction::InitOnSceneReady() {
  ResetOnStartCheck();
  if (auto* label = lockedText.Get()) label->gameObject().SetActive(false);
  if (IsValid()) ShowOpened();
}

void LockedTreasureEventInteraction::UpdateNotRunning() {
  // Worked out anew on each frame outside a run, so the label follows the key entering or leaving
  // the bag and stays hidden once the chest is opened.
  if (auto* label = lockedText.Get()) label->gameObject().SetActive(!IsValid() && !HasKey());
}

bool LockedTreasureEventInteraction::HandOver() {
  // The key goes only with a content the bag took, so a full bag leaves both where they were.
  if (!HasKey() || !TreasureEventInteraction::HandOver()) return false;
  if (Inventory* inventory = PartyInventory()) inventory->RemoveInventory(key.Get(), 1);
  return true;
}

// ---------------------------------------------------------------- kill count

int32_t EnemyCountTreasureEventInteraction::KillsNeeded(float percent, int32_t authored, int32_t enemies) {
  if (enemies <= 0) return 0;
  if (authored > 0) return std::min(authored, enemies);
  const double share = std::trunc(static_cast<double>(percent) * 0.01 * static_cast<double>(enemies));
  // Written as a negation so that a NaN percent also ends as 1 instead of reaching the integer
  // cast.
  if (!(share >= 1.0)) return 1;
  return share >= enemies ? enemies : static_cast<int32_t>(share);
}

void EnemyCountTreasureEventInteraction::InitOnSceneReady() {
  initKills = false;
  isKillsMet = false;
  // Saved only the first time, because InitKills overwrites `killsNeeded`; a later set-up would
  // otherwise mistake the computed number for an authored one.
  if (m_authoredKills < 0) m_authoredKills = killsNeeded;
  ResetOnStartCheck();
}

void EnemyCountTreasureEventInteraction::UpdateNotRunning() {
  // InitKills is tried each frame outside a run until it succeeds or finds the level has no
  // troops; from then on a successful set-up is only refreshed.
  if (initKills) RefreshKills();
  else if (!m_noTroops) InitKills();
}

void EnemyCountTreasureEventInteraction::ShowDisplay(bool on) {
  if (auto* display = killsDisplay.Get()) display->SetActive(on);
}

void EnemyCountTreasureEventInteraction::InitKills() {
  if (IsValid()) {
    ShowDisplay(false);
    ShowOpened();
    initKills = true;
    enemies.clear();
    return;
  }
  if (!dungeonTroops) {
    dungeonTroops = DungeonTroops::OfLevel();
    if (!dungeonTroops) {
      // Looked for once: a level without troops has nothing to count.
      Engine::Log::Warning("Chest '" + name() + "': the level has no troops to count kills on");
      ShowDisplay(false);
      m_noTroops = true;
      return;
    }
  }
  const DungeonTroops* troops = dungeonTroops.Get();
  const std::vector<Engine::GameObject*> placed = troops ? troops->FloorEnemies() : std::vector<Engine::GameObject*>{};
  const auto n = static_cast<int32_t>(placed.size());
  if (n <= 0) {
    ShowDisplay(false);  // the troops are not out yet: try again next frame
    return;
  }
  // The total is fixed here while `enemies` shrinks, and the difference between them is the number
  // of kills.
  numEnemies = n;
  enemies.clear();
  for (Engine::GameObject* enemy : placed)
    enemies.emplace_back(enemy ? enemy->GetComponent<UnitStats>() : nullptr);
  killsNeeded = KillsNeeded(percentKillsNeeded, m_authoredKills, n);
  ShowDisplay(true);
  initKills = true;
}

void EnemyCountTreasureEventInteraction::RefreshKills() {
  // An enemy whose object is gone counts as defeated.
  std::erase_if(enemies, [](const Engine::Handle<UnitStats>& unit) { return !unit || unit->IsDead(); });
  // Kills still to go, which is the needed count less those already defeated. With 10 enemies and
  // 5 needed, 7 standing gives 7 + 5 - 10 = 2, and 5 standing gives 0, which meets the condition.
  // Further kills make it negative, hence the test for zero or less.
  const int32_t remaining = static_cast<int32_t>(enemies.size()) + killsNeeded - numEnemies;
  if (auto* label = killsText.Get()) label->text = std::to_string(remaining);
  isKillsMet = remaining <= 0;
  ShowDisplay(remaining > 0);
}

}  // namespace Orv::Rpg
