/*
 * Finds enemy rank rows by level and checks the tuning data. The lookup returns a row by value in
 * every case, so its callers need no test for a missing one.
 */
#include "rpg/units/DB_EnemyRanks.h"

#include "engine/core/Log.h"
#include "framework/text/NumberText.h"

namespace Orv::Rpg {

EnemyRankTemplate DB_EnemyRanks::GetEnemyRankTemplate(float rankid) const {
  // The floats are compared exactly: with rows for 2 and 3, a level of 2.5 matches neither and
  // takes the fallback.
  for (const EnemyRankTemplate& row : ranks)
    if (row.rankid == rankid) return row;
  Engine::Log::Error("Enemy Rank: Can't find rankid " + Common::NumberText(rankid));
  return ranks.empty() ? EnemyRankTemplate{} : ranks.front();
}

void DB_EnemyRanks::Validate(const std::string& path, std::vector<std::string>& errors) const {
  if (ranks.empty()) errors.push_back("field '" + path + ".ranks': needs at least one row");
  // The negated comparison also reports a NaN, which a test for `<= 0` would let through.
  for (std::size_t i = 0; i < expValues.size(); ++i)
    if (!(expValues[i] > 0.0f))
      errors.push_back("field '" + path + ".expValues[" + std::to_string(i) + "]': " +
                       Common::NumberText(expValues[i]) + " is not above 0");
}

}  // namespace Orv::Rpg
