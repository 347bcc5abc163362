#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/core/FiniteStateAction.h"
#include "framework/core/FiniteStateMachine.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/LootSlot.h"
#include "world/events/EventInteraction.h"

namespace Orv::Engine {
class AudioSource;
class Label;
class ParticleSystem;
}  // namespace Orv::Engine

namespace Orv::Rpg {

class DungeonTroops;
class Item;
class TreasureEventInteraction;
class UnitStats;

// The lid opens, the sound and sparkles play, and after `delay` the content is handed over.
class TreasureEventInteractionAnimateState : public Common::FiniteStateAction {
 public:
  float delay = 1.0f;
  Engine::Handle<TreasureEventInteraction> treasure;
  float tDelay = 0.0f;

  explicit TreasureEventInteractionAnimateState(TreasureEventInteraction* chest)
      : FiniteStateAction("TreasureEventInteractionAnimateState"), treasure(chest) {}
  void Enter() override;
  void Step() override;
};

// Hands the content over (or says the bag is full and closes the lid) and ends when the popup
// closes.
class TreasureEventInteractionCollectState : public Common::FiniteStateAction {
 public:
  Engine::Handle<TreasureEventInteraction> treasure;

  explicit TreasureEventInteractionCollectState(TreasureEventInteraction* chest)
      : FiniteStateAction("TreasureEventInteractionCollectState"), treasure(chest) {}
  void Enter() override;
  void Exit() override { m_closed.Disconnect(); }

 private:
  Engine::Connection m_closed;
};

// A treasure chest: its content is rolled when the level is made, its opening plays an
// animation, hands the content over, records the chest as opened by its key and counts it.
class TreasureEventInteraction : public EventInteraction {
 public:
  LootInfo lootInfo;
  Engine::AssetRef<LootTableData> treasureData;  // optional: the content is rolled from it
  InventorySlotPtr treasure = std::make_shared<InventorySlot>();
  bool isTemp = false;        // the opened mark is not saved
  bool resetOnStart = false;  // the opened mark is removed at every scene start
  Engine::Handle<Engine::ParticleSystem> particle;
  Engine::Handle<Engine::AudioSource> audioSource;
  std::string guid;  // the chest key; built when empty
  Common::FiniteStateMachine stateMachine;
  std::shared_ptr<TreasureEventInteractionAnimateState> animate;
  std::shared_ptr<TreasureEventInteractionCollectState> collect;

  TreasureEventInteraction() { eventType = EventInteractionType::ButtonPress; }

  // A piece rolled from the loot table; the authored content when the table has no entries.
  InventorySlotPtr GetTreasure();
  // The stored key, or scene "_" parent "_" own name (within a generated room, the room's key
  // goes between the scene and the parent).
  std::string GetGuid();
  // Opened: the key is in the chest set IsValid and RegisterGuid use.
  bool IsValid();
  void ResetOnStartCheck();

  virtual void RegisterGuid();
  virtual void UpdateNotRunning() {}
  virtual void UpdateRunning() {}
  // Puts the content into the party inventory; false when it was refused (changing nothing).
  virtual bool HandOver();

  void InitOnCreate() override;
  void InitOnSceneReady() override;
  bool VerifyConditions() override { return !IsValid(); }
  void RunInteraction() override;
  void FinishInteraction() override;
  std::string EventInteractionPrompt() const override;

  void Update() override;
  void OnDestroy() override;

  // The opened pose: the lid's "Open" trigger and no sparkles.
  void ShowOpened();
  // A trigger on eventActor's animator, when it has one.
  void SetActorTrigger(const char* trigger);

 private:
  bool m_opening = false;  // the opening sequence of this run was begun and not yet finished
};

// A chest that needs one `key` item, taken when the content is handed over.
class LockedTreasureEventInteraction : public TreasureEventInteraction {
 public:
  Engine::AssetRef<Item> key;
  Engine::Handle<Engine::Label> lockedText;  // shown while the chest is locked

  bool HasKey() const;
  bool VerifyConditions() override { return HasKey() && !IsValid(); }
  void InitOnSceneReady() override;
  void UpdateNotRunning() override;
  bool HandOver() override;
};

// A chest that opens once a share of the floor's enemies is defeated.
class EnemyCountTreasureEventInteraction : public TreasureEventInteraction {
 public:
  float percentKillsNeeded = 50.0f;
  Engine::Handle<Engine::Component> proximity;  // not read
  Engine::Handle<Engine::Label> killsText;
  Engine::Handle<Engine::GameObject> killsDisplay;
  int32_t killsNeeded = 0;  // authored, or set from the share once the troops exist
  int32_t numEnemies = 0;
  bool isKillsMet = false;
  Engine::Handle<DungeonTroops> dungeonTroops;  // the floor's troops
  std::vector<Engine::Handle<UnitStats>> enemies;   // those still standing
  bool initKills = false;

  // The kills a floor of `enemies` needs for `percent`: the share rounded down, at least one, at
  // most all of them; an authored count above 0 is kept within the enemies.
  static int32_t KillsNeeded(float percent, int32_t authored, int32_t enemies);

  bool VerifyConditions() override { return isKillsMet && !IsValid(); }
  void InitOnSceneReady() override;
  void UpdateNotRunning() override;
  void InitKills();
  void RefreshKills();

 private:
  void ShowDisplay(bool on);
  int32_t m_authoredKills = -1;  // killsNeeded as placed, read at the first set-up
  bool m_noTroops = false;       // the level has no troops: nothing to count on this visit
};

}  // namespace Orv::Rpg
