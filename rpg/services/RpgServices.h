#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Orv::Engine {
class GameObject;
class Transform;
class World;
}  // namespace Orv::Engine

namespace Orv::Rpg {

class Item;
class PlayerParty;

// What the RPG core asks of the libraries above it (the level, the quest hub, the running game).
// Each is a small interface that a later library implements and provides in the registry; every
// call through RpgServices below is safe while nobody provides it.

// The level root of the active level scene.
class ILevelRoot {
 public:
  virtual ~ILevelRoot() = default;
  // The level the scene's enemies are made at and loot rolls that use the floor level start from.
  virtual int32_t GetFloorLevel() const = 0;
};

// The floor's enemy and boss lists.
class IBossRegistry {
 public:
  virtual ~IBossRegistry() = default;
  // Appends the boss's object to the floor's boss list, and nothing else.
  virtual void AddBoss(Engine::GameObject& boss) = 0;
};

// The hub of gameplay milestones that quests and achievements listen to.
class IQuestEvents {
 public:
  virtual ~IQuestEvents() = default;
  virtual void TriggerBattleWon() = 0;
  virtual void TriggerKillQuestEvent(const std::string& enemyId, int32_t quantity) = 0;
  virtual void TriggerCollectQuestEvent(const Item* item, int32_t quantity) = 0;
  virtual void TriggerLevelUp(int32_t level) = 0;
};

// The running game's global event flag: while it is set every unit counts as in an event.
class IGlobalEventFlag {
 public:
  virtual ~IGlobalEventFlag() = default;
  virtual bool InGlobalEvent() const = 0;
};

// The level root (SceneRoot) of the active level: what the party and the running game ask of a
// freshly loaded level.
class ISceneRoot : public ILevelRoot {
 public:
  // Where heroes that wait outside the field stand; nullptr when the level has no such place.
  virtual Engine::Transform* waitArea() const = 0;
  // Makes the root's scene the active one, builds the floor and its troops when the level has a
  // generator, takes the party out of its event, places it (PlayerParty::Spawn), points the
  // camera at the leader and plays the field music.
  virtual void ActivateLevel() = 0;
  // Freezes the active heroes and the enemies, plays the battle sound and 0.1 s later starts the
  // battle in the first arena not in use; none starts when every arena is in use.
  virtual void ActivateBattleArena(PlayerParty& party, const std::vector<Engine::GameObject*>& enemies) = 0;
};

// A hero's field controller (PlayerFieldController), on the hero's object.
class IPlayerFieldController {
 public:
  virtual ~IPlayerFieldController() = default;
  // The hero waits in the level's wait area instead of following.
  virtual bool stayInWaitArea() const = 0;
  // Empties the follow trail and keeps the hero's current position as its only entry.
  virtual void ClearStoredPos() = 0;
  // The follow position, on this (the leader's) trail, of the active hero at `index`.
  virtual Engine::Vector3 GetPartyPosition(int32_t index) const = 0;
};

// The members of one gang of field enemies, shared by all of them.
using GangList = std::vector<Engine::Handle<Engine::GameObject>>;

// A roaming field enemy (EnemyFieldController), on the enemy's object.
class IFieldEnemy {
 public:
  virtual ~IFieldEnemy() = default;
  // The enemies that fight together with this one; its own object is always among them.
  virtual std::vector<Engine::GameObject*> Gang() = 0;
  // Shares `gang` as this enemy's gang (a troop's enemies share one list). An implementer
  // without a gang of its own ignores it.
  virtual void SetGang(std::shared_ptr<GangList> /*gang*/) {}
  // Three seconds in which the enemy stands still and touching it starts no battle (after a
  // flight).
  virtual void FieldStun() = 0;
};

// A condition that remembers by identifier that its object was used up (GuidCondition), on that
// object: the identifier lives in the world-state store's guid set.
class IGuidCondition {
 public:
  virtual ~IGuidCondition() = default;
  // The store's guid set holds this condition's identifier.
  virtual bool IsValid() const = 0;
  // Adds the identifier to that set.
  virtual void RegisterGuid() = 0;
};

// The dialogue box's one-line notification (DialogUI).
class INotificationBox {
 public:
  virtual ~INotificationBox() = default;
  // Shows `message` centred on the screen without portrait or speaker; returns at once.
  virtual void ShowNotification(const std::string& message) = 0;
};

// The tutorial queue (TutorialUI); a scene may have none.
class ITutorialQueue {
 public:
  virtual ~ITutorialQueue() = default;
  // Queues the tutorial of `key` unless its world flag is set or it is queued already.
  virtual void RunTutorial(const std::string& key) = 0;
};

// The RPG core's calls to the libraries above it. Each implementer provides itself in its world's
// registry (Common::Services) while it is enabled; every call here finds it there and does
// nothing (or answers null, false) while nobody provides it.
class RpgServices {
 public:
  // The active level's root; nullptr when no level provides one.
  static ILevelRoot* LevelRoot();
  static IBossRegistry* BossRegistry();
  static ISceneRoot* SceneRoot();
  static void TriggerBattleWon();
  static void TriggerKillQuestEvent(const std::string& enemyId, int32_t quantity);
  static void TriggerCollectQuestEvent(const Item* item, int32_t quantity);
  static void TriggerLevelUp(int32_t level);
  static bool InGlobalEvent();
  static void ShowNotification(const std::string& message);
  // Skipped when the scene has no tutorial queue.
  static void RunTutorial(const std::string& key);
};

}  // namespace Orv::Rpg
