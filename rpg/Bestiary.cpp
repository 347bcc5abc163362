/*
 * Counts kills in a plain vector searched from the front, so records stay in the order they were
 * added. Asking for a count adds no record. Completion compares how many records there are with
 * the size of the registry's list, leaving the excluded bosses out.
 */
#include "rpg/Bestiary.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "rpg/data/RpgDatabase.h"

namespace Orv::Rpg {

namespace {
void CheckId(const std::string& id) {
  if (id.empty()) Engine::Log::Error("Enemy Id is missing");
}
}  // namespace

void Bestiary::KillMonster(const std::string& id, int32_t num) {
  CheckId(id);
  auto it = std::ranges::find(monsters, id, &BestiaryInfo::enemyId);
  if (it != monsters.end()) it->killed += num;
  else monsters.push_back({id, num});
}

int32_t Bestiary::GetMonsterKills(const std::string& id) const {
  CheckId(id);
  auto it = std::ranges::find(monsters, id, &BestiaryInfo::enemyId);
  return it != monsters.end() ? it->killed : 0;
}

bool Bestiary::IsCompleted() const {
  RpgDatabase* database = RpgDatabase::Instance();
  if (!database) return false;
  return IsCompleted(monsters, database->bestiaryEnemies().size(), RpgDatabase::bestiaryExcludedBosses());
}

bool Bestiary::IsCompleted(const std::vector<BestiaryInfo>& monsters, std::size_t bestiaryEnemies,
                           const std::vector<std::string>& excludedBosses) {
  // Three records, one of them an excluded boss, count as 2, which completes a list of two enemies
  // but not one of three.
  const auto counted = std::ranges::count_if(monsters, [&](const BestiaryInfo& m) {
    return std::ranges::find(excludedBosses, m.enemyId) == excludedBosses.end();
  });
  return static_cast<std::size_t>(counted) >= bestiaryEnemies;
}

}  // namespace Orv::Rpg
