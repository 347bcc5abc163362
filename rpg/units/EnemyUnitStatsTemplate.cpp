/*
 * Scales one column of a level's rank row by the template's own figures to get each enemy stat.
 * The forms without a rank table pass the current tuning table to the forms with one, so each
 * formula exists once. Nothing is cached: every call looks up the row again, and Gold also rolls
 * again, so two calls can differ.
 */
#include "rpg/units/EnemyUnitStatsTemplate.h"

#include "framework/core/Tools.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/Inventory.h"

namespace Orv::Rpg {

namespace {
const DB_EnemyRanks& Ranks() { return RpgValues::Current().dB_EnemyRanks; }
}  // namespace

float EnemyUnitStatsTemplate::Exp(float level, const DB_EnemyRanks& ranks) const {
  return ranks.GetEnemyRankTemplate(level).exp * expMultiplier;
}

float EnemyUnitStatsTemplate::Gold(float level, const DB_EnemyRanks& ranks) const {
  // With g at 100 and goldFluc at 0.2, a k of -1 gives 80 and a k of 0 leaves 100; KeptGold has
  // the last word on the amount.
  const float g = ranks.GetEnemyRankTemplate(level).gold * goldMultiplier;
  const auto k = static_cast<float>(Common::Tools::Random(-1, 1));
  return Inventory::KeptGold(g + g * goldFluc * k);
}

float EnemyUnitStatsTemplate::MaxHp(float level, const DB_EnemyRanks& ranks) const {
  // A row dmg of 12 and a hitsUntilDeath of 3 give 36 HP.
  return ranks.GetEnemyRankTemplate(level).dmg * hitsUntilDeath;
}

float EnemyUnitStatsTemplate::Atk(float level, const DB_EnemyRanks& ranks) const {
  const float hp = ranks.GetEnemyRankTemplate(level).hp;
  // A row hp of 100 over the default 10 attacks gives 10. AfterRead reports a zero divisor but
  // does not replace it, so the test here is still what keeps the division from running on 0.
  return atksToKillHero == 0.0f ? 0.0f : hp / atksToKillHero;
}

float EnemyUnitStatsTemplate::Mag(float level, const DB_EnemyRanks& ranks) const {
  const float hp = ranks.GetEnemyRankTemplate(level).hp;
  return magsToKillHero == 0.0f ? 0.0f : hp / magsToKillHero;
}

float EnemyUnitStatsTemplate::Spd(float level, const DB_EnemyRanks& ranks) const {
  return ranks.GetEnemyRankTemplate(level).spd * spdAverage;
}

float EnemyUnitStatsTemplate::Exp(float level) const { return Exp(level, Ranks()); }
float EnemyUnitStatsTemplate::Gold(float level) const { return Gold(level, Ranks()); }
float EnemyUnitStatsTemplate::MaxHp(float level) const { return MaxHp(level, Ranks()); }
float EnemyUnitStatsTemplate::Atk(float level) const { return Atk(level, Ranks()); }
float EnemyUnitStatsTemplate::Mag(float level) const { return Mag(level, Ranks()); }
float EnemyUnitStatsTemplate::Spd(float level) const { return Spd(level, Ranks()); }

void EnemyUnitStatsTemplate::AfterRead(std::vector<std::string>& problems) {
  if (atksToKillHero == 0.0f) problems.push_back("field 'atksToKillHero': must not be 0");
  if (magsToKillHero == 0.0f) problems.push_back("field 'magsToKillHero': must not be 0");
}

}  // namespace Orv::Rpg
