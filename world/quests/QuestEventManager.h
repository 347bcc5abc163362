#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "framework/core/Services.h"
#include "framework/core/Singleton.h"
#include "rpg/PartyStats.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Rpg {

class Item;

// The hub of gameplay milestones: whatever produces one calls a class-level raise operation and
// never knows who listens (the quest tracker, the achievements). Raising with nobody listening,
// or with no hub in the scenes, does nothing. While enabled the hub is also the RPG core's
// IQuestEvents, so units and battles reach it through RpgServices.
class QuestEventManager : public Common::Singleton<QuestEventManager> {
 public:
  // The listeners' callback types.
  using CollectQuestEvent = std::function<void(const Item* item, int32_t quantity)>;
  using KillQuestEvent = std::function<void(const std::string& enemyId, int32_t quantity)>;
  using ValueEvent = std::function<void(int32_t val)>;
  using QuestComplete = std::function<void(const std::string& quest)>;
  using CustomEvent = std::function<void(const std::string& eventName)>;

  // The item and the quantity the party inventory gained or lost (always the amount moved).
  Engine::Event<QuestEventManager, const Item*, int32_t> OnCollectQuestEvent;
  // The defeated enemy's id and 1.
  Engine::Event<QuestEventManager, const std::string&, int32_t> OnKillQuestEvent;
  // The party's counters, read when raised (so the raiser counts first).
  Engine::Event<QuestEventManager, int32_t> OnBattleWon;
  Engine::Event<QuestEventManager, int32_t> OnLevelUp;  // the unit's new level
  Engine::Event<QuestEventManager, int32_t> OnAlchemy;
  Engine::Event<QuestEventManager, int32_t> OnReforge;
  Engine::Event<QuestEventManager, int32_t> OnTreasure;
  Engine::Event<QuestEventManager, const std::string&> OnQuestComplete;  // the quest's id
  Engine::Event<QuestEventManager, const std::string&> OnCustomEvent;    // the volume's event name

  QuestEventManager();
  void OnEnable() override;
  void OnDisable() override;

  static void TriggerCollectQuestEvent(const Item* item, int32_t quantity);
  static void TriggerKillQuestEvent(const std::string& enemyId, int32_t quantity);
  static void TriggerBattleWon();               // PartyStats.battlesWon
  static void TriggerLevelUp(int32_t value);
  static void TriggerAlchemy();                 // PartyStats.alchemyUsed
  static void TriggerReforge();                 // PartyStats.reforgeUsed
  static void TriggerTreasure();                // PartyStats.chestsOpened
  static void TriggerQuestComplete(const std::string& quest);
  static void TriggerCustomEvent(const std::string& eventName);

 private:
  // The hub as the RPG core sees it; it raises on this hub itself.
  class Relay final : public IQuestEvents {
   public:
    explicit Relay(QuestEventManager& hub) : m_hub(hub) {}
    void TriggerBattleWon() override;
    void TriggerKillQuestEvent(const std::string& enemyId, int32_t quantity) override;
    void TriggerCollectQuestEvent(const Item* item, int32_t quantity) override;
    void TriggerLevelUp(int32_t level) override;

   private:
    QuestEventManager& m_hub;
  };

  // A counter of the running party's statistics, read now; 0 without a party.
  static int32_t Counter(int32_t PartyStats::*counter);
  // Raises `event` with the counter's value when anyone listens.
  void RaiseCounter(Engine::Event<QuestEventManager, int32_t>& event, int32_t PartyStats::*counter);
  void RaiseCollect(const Item* item, int32_t quantity) { OnCollectQuestEvent.Invoke(item, quantity); }
  void RaiseKill(const std::string& enemyId, int32_t quantity) { OnKillQuestEvent.Invoke(enemyId, quantity); }
  void RaiseLevelUp(int32_t level) { OnLevelUp.Invoke(level); }

  Relay m_relay{*this};
  Common::Services::Registration m_registration;
};

}  // namespace Orv::Rpg
