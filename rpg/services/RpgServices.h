#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Orv::Engine {
class GameObject;
class World;
}  // namespace Orv::Engine

namespace Orv::Rpg {

class Item;

// What the RPG core asks of the libraries above it (the level, the quest hub, the running game).
// Each is a small interface that a later library implements; every call here is safe while
// nobody implements it yet.

// The level root on the object tagged "RootLevel" of a level scene.
class ILevelRoot {
 public:
  virtual ~ILevelRoot() = default;
  // The level the scene's enemies are made at and loot rolls that use the floor level start from.
  virtual int32_t GetFloorLevel() const = 0;
};

// The floor's enemy and boss lists, on the same "RootLevel" object.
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

// Where the implementers of the hub and of the running game put themselves, one per world.
// `Provide` returns a registration that takes the implementer off again when it is dropped, so
// nothing here outlives what it points at.
class RpgServices {
  struct Slots;

 public:
  class [[nodiscard]] Registration {
   public:
    Registration() = default;
    Registration(Registration&&) noexcept = default;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration();
    void Reset();

   private:
    friend class RpgServices;
    Registration(std::weak_ptr<Slots> slots, const void* provider) : m_slots(std::move(slots)), m_provider(provider) {}
    std::weak_ptr<Slots> m_slots;
    const void* m_provider = nullptr;
  };

  RpgServices();

  // The current world's services (made on first use); nullptr without a current world.
  static RpgServices* Current();

  Registration Provide(IQuestEvents& questEvents);
  Registration Provide(IGlobalEventFlag& globalEvent);
  IQuestEvents* questEvents() const;
  IGlobalEventFlag* globalEvent() const;

  // ---- Null-safe access from RPG code ----
  // The level root of the active object tagged "RootLevel"; nullptr when there is none.
  static ILevelRoot* LevelRoot();
  static IBossRegistry* BossRegistry();
  static void TriggerBattleWon();
  static void TriggerKillQuestEvent(const std::string& enemyId, int32_t quantity);
  static void TriggerCollectQuestEvent(const Item* item, int32_t quantity);
  static void TriggerLevelUp(int32_t level);
  static bool InGlobalEvent();

 private:
  struct Slots {
    IQuestEvents* questEvents = nullptr;
    IGlobalEventFlag* globalEvent = nullptr;
  };
  std::shared_ptr<Slots> m_slots;
};

}  // namespace Orv::Rpg
