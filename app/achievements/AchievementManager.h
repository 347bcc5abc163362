#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "framework/core/Singleton.h"

namespace Orv::Rpg {
class Item;
}

namespace Orv::Vellora {

// Maps the quest hub's gameplay milestones to achievement keys. An unlock only writes a line to
// the log: nothing is stored, so a key is reported again each time its condition holds when an
// event arrives. Listens from enable to disable.
class AchievementManager : public Common::Singleton<AchievementManager> {
 public:
  AchievementManager() { DoesNotStep(); }
  void OnEnable() override;
  void OnDisable() override;

  // Writes "Unlocking achievement: " and the key to the log.
  static void UnlockAchievement(const std::string& key);
  // No platform keeps statistics; nothing calls it.
  static void SubmitStat(const std::string& key, int32_t val);

  // The rules, one per milestone; each unlocks what its value or name earns.
  void CustomEvent(const std::string& eventName);
  void Quest(const std::string& questId);
  void Treasure(int32_t val);
  void Reforge(int32_t val);
  void Alchemy(int32_t val);
  void LevelUp(int32_t val);
  void Battles(int32_t val);
  void Kill(const std::string& enemyId);

  // What each rule earns, as plain functions of their input: empty for nothing. Names are
  // compared exactly, but for quest ids, whose ASCII letter case is ignored.
  static std::string_view CustomEventKey(std::string_view eventName);
  static std::string_view QuestKey(std::string_view questId);
  static std::string_view KillKey(std::string_view enemyId);
  enum class Counter { Treasure, Reforge, Alchemy, LevelUp };
  static std::string_view CounterKey(Counter counter, int32_t val);
  // The won-battle keys in the order they are unlocked.
  static std::vector<std::string_view> BattleKeys(int32_t battlesWon, bool bestiaryComplete);

  void Instance_OnCollectQuestEvent(const Rpg::Item* item, int32_t quantity);
  void Instance_OnKillQuestEvent(const std::string& enemyId, int32_t quantity);
  void Instance_OnBattleWon(int32_t val) { Battles(val); }
  void Instance_OnLevelUp(int32_t val) { LevelUp(val); }
  void Instance_OnAlchemy(int32_t val) { Alchemy(val); }
  void Instance_OnReforge(int32_t val) { Reforge(val); }
  void Instance_OnTreasure(int32_t val) { Treasure(val); }
  void Instance_OnQuestComplete(const std::string& questId) { Quest(questId); }
  void Instance_OnCustomEvent(const std::string& eventName) { CustomEvent(eventName); }

 private:
  static void UnlockIfAny(std::string_view key);
  // Collect, kill, battle won, level up, alchemy, reforge, treasure, quest complete, custom.
  std::array<Engine::Connection, 9> m_listening;
};

}  // namespace Orv::Vellora
