/*
 * Turns events from the quest hub into achievement lines in the log. Enabling connects a handler
 * to each of nine events; all but the collect handler pass their value to a rule, which asks a
 * static function for the key that the value earns. An empty key means nothing is earned and stops
 * at UnlockIfAny. No progress is kept here, so each threshold is tested against the total that the
 * event itself carries.
 */
#include "app/achievements/AchievementManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "world/quests/QuestEventManager.h"

namespace Orv::Vellora {

namespace {

using Key = std::pair<std::string_view, std::string_view>;

// Each row pairs the name to match with the key it earns. Only the fourth quest of each chain is
// listed, so "qs_cat_3" earns nothing.
constexpr Key kQuestKeys[] = {{"QS_Cat_4", "VL_ACH_CAT_QUEST"}, {"QS_Koohii_4", "VL_ACH_KOOHII_QUEST"}};

// The first matching row wins. The third forms' keys end in 2: they are the second achievement
// of their family.
constexpr Key kKillKeys[] = {
    {"Rock_1", "VL_ACH_DEFEAT_ROCK_1"},   {"Bop_1", "VL_ACH_DEFEAT_BOP_1"},
    {"Rock_3", "VL_ACH_DEFEAT_ROCK_2"},   {"Bop_3", "VL_ACH_DEFEAT_BOP_2"},
    {"Dargon_1", "VL_ACH_DEFEAT_DARGON"}, {"Fury_1", "VL_ACH_DEFEAT_FURY"},
    {"Bunch_1", "VL_ACH_DEFEAT_BUNCH"},   {"Bahumot_1", "VL_ACH_DEFEAT_BAHUMOT"},
    {"Rita_1", "VL_ACH_DEFEAT_RITA"},     {"Bandit_1", "VL_ACH_BANDIT_QUEST"},
};

bool Exactly(std::string_view a, std::string_view b) { return a == b; }

// Folds only A to Z, independent of the locale. Texts of different length are unequal, so
// "qs_cat_4" matches "QS_Cat_4" but "qs_cat_40" does not.
bool IgnoringAsciiCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

// The returned view points into a string literal of the table, so it stays valid after the call. A
// name without a row gives an empty view, which callers read as nothing earned.
template <std::size_t N>
std::string_view Lookup(const Key (&table)[N], std::string_view name, bool (*same)(std::string_view, std::string_view)) {
  for (const auto& [from, key] : table)
    if (same(from, name)) return key;
  return {};
}

}  // namespace

void AchievementManager::OnEnable() {
  auto* hub = Rpg::QuestEventManager::Instance();
  // Without a hub no handler is connected, and nothing here tries again before the next enable.
  if (!hub) return;
  // The handlers capture this object, so it must outlive their connections; the array keeps them
  // for OnDisable to cut. A further event needs the array's size in the header raised as well.
  m_listening = {
      hub->OnCollectQuestEvent.Add([this](const Rpg::Item* item, int32_t n) { Instance_OnCollectQuestEvent(item, n); }),
      hub->OnKillQuestEvent.Add([this](const std::string& id, int32_t n) { Instance_OnKillQuestEvent(id, n); }),
      hub->OnBattleWon.Add([this](int32_t val) { Instance_OnBattleWon(val); }),
      hub->OnLevelUp.Add([this](int32_t val) { Instance_OnLevelUp(val); }),
      hub->OnAlchemy.Add([this](int32_t val) { Instance_OnAlchemy(val); }),
      hub->OnReforge.Add([this](int32_t val) { Instance_OnReforge(val); }),
      hub->OnTreasure.Add([this](int32_t val) { Instance_OnTreasure(val); }),
      hub->OnQuestComplete.Add([this](const std::string& id) { Instance_OnQuestComplete(id); }),
      hub->OnCustomEvent.Add([this](const std::string& name) { Instance_OnCustomEvent(name); }),
  };
}

void AchievementManager::OnDisable() {
  for (auto& connection : m_listening) connection.Disconnect();
}

void AchievementManager::UnlockAchievement(const std::string& key) {
  Engine::Log::Info("Unlocking achievement: " + key);
}

void AchievementManager::SubmitStat(const std::string&, int32_t) {}

void AchievementManager::UnlockIfAny(std::string_view key) {
  if (!key.empty()) UnlockAchievement(std::string(key));
}

std::string_view AchievementManager::CustomEventKey(std::string_view eventName) {
  return eventName == "FREE_GUIDE" ? "VL_ACH_GUIDE_QUEST" : "";
}

// The game's quests are named in lower case ("qs_cat_4"); the table keeps the mixed-case names.
std::string_view AchievementManager::QuestKey(std::string_view questId) {
  return Lookup(kQuestKeys, questId, IgnoringAsciiCase);
}

std::string_view AchievementManager::KillKey(std::string_view enemyId) { return Lookup(kKillKeys, enemyId, Exactly); }

// Reaching the number is enough in each case: for whole numbers "> 24" is the same as ">= 25", so
// 24 reforges earn nothing and 25 earn the key. Higher values go on returning it.
std::string_view AchievementManager::CounterKey(Counter counter, int32_t val) {
  switch (counter) {
    case Counter::Treasure: return val >= 30 ? "VL_ACH_TREASURE_30" : "";
    case Counter::Reforge: return val > 24 ? "VL_ACH_REFORGE_25" : "";
    case Counter::Alchemy: return val > 9 ? "VL_ACH_ALCHEMY_10" : "";
    case Counter::LevelUp: return val >= 30 ? "VL_ACH_LEVEL_30" : "";
  }
  return {};
}

// The two battle counts exclude each other, while the bestiary is judged separately. 0 wins give
// no battle key, 1 to 99 give the first-battle key, and 100 with a complete bestiary gives the
// 100-battles key followed by the bestiary key.
std::vector<std::string_view> AchievementManager::BattleKeys(int32_t battlesWon, bool bestiaryComplete) {
  std::vector<std::string_view> keys;
  if (battlesWon >= 100) keys.push_back("VL_ACH_WIN_100_BATTLES");
  else if (battlesWon >= 1) keys.push_back("VL_ACH_FIRST_BATTLE");
  if (bestiaryComplete) keys.push_back("VL_ACH_BESTIARY");
  return keys;
}

void AchievementManager::CustomEvent(const std::string& eventName) { UnlockIfAny(CustomEventKey(eventName)); }
void AchievementManager::Quest(const std::string& questId) { UnlockIfAny(QuestKey(questId)); }
void AchievementManager::Treasure(int32_t val) { UnlockIfAny(CounterKey(Counter::Treasure, val)); }
void AchievementManager::Reforge(int32_t val) { UnlockIfAny(CounterKey(Counter::Reforge, val)); }
void AchievementManager::Alchemy(int32_t val) { UnlockIfAny(CounterKey(Counter::Alchemy, val)); }
void AchievementManager::LevelUp(int32_t val) { UnlockIfAny(CounterKey(Counter::LevelUp, val)); }
void AchievementManager::Kill(const std::string& enemyId) { UnlockIfAny(KillKey(enemyId)); }

void AchievementManager::Battles(int32_t val) {
  const Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  // A missing party or bestiary counts as an incomplete one, so the battle count is still
  // rewarded.
  const Rpg::Bestiary* bestiary = party ? party->bestiary() : nullptr;
  for (std::string_view key : BattleKeys(val, bestiary && bestiary->IsCompleted())) UnlockIfAny(key);
}

void AchievementManager::Instance_OnCollectQuestEvent(const Rpg::Item*, int32_t) {}

// The quantity is dropped: an event for three kills logs the same single line as an event for one.
void AchievementManager::Instance_OnKillQuestEvent(const std::string& enemyId, int32_t) { Kill(enemyId); }

}  // namespace Orv::Vellora
