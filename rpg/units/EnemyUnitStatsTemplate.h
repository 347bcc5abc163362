#pragma once
#include "engine/core/Assets.h"
#include "rpg/data/RuleLimits.h"
#include "rpg/units/DB_EnemyRanks.h"

namespace Orv::Rpg {

// The template fields that an enemy's base record copies under the same names.
#define ORV_ENEMY_TEMPLATE_COPIED_FIELDS(X)                                                              \
  X(armor, 0) X(spirit, 0) X(castSpd, 1) X(evade, 0) X(accuracy, 1) X(fireRes, 0) X(iceRes, 0)          \
  X(lightningRes, 0) X(waterRes, 0) X(windRes, 0) X(earthRes, 0) X(poisonRes, 0) X(burnRes, 0)          \
  X(silenceRes, 0) X(confuseRes, 0) X(charmRes, 0) X(sleepRes, 0) X(stunRes, 0) X(blindRes, 0)          \
  X(slowRes, 0) X(statRes, 0) X(nerfResist, 0) X(vampiricMult, 0) X(nerfPlusDuration, 0)                \
  X(buffPlusDuration, 0) X(hpMultAfterKill, 0) X(mpMultAfterKill, 0) X(atkMultLowHp, 0)                 \
  X(magMultLowHp, 0) X(spdMultLowHp, 0) X(armorPlusLowHp, 0) X(spiritPlusLowHp, 0) X(evadePlusLowHp, 0) \
  X(thorns, 0)

// An enemy expressed against the rank row of its level: how many hero hits it survives and how
// many of its own attacks (or spells) kill a hero.
class EnemyUnitStatsTemplate : public Engine::Asset {
 public:
  float expMultiplier = 1.0f;
  float goldMultiplier = 1.0f;
  float goldFluc = 0.2f;
  float hitsUntilDeath = 1.0f;
  float atksToKillHero = 10.0f;
  float magsToKillHero = 10.0f;
  float spdAverage = 1.0f;
  float mp = 100.0f;
#define ORV_ENEMY_TEMPLATE_MEMBER(name, value) float name = static_cast<float>(value);
  ORV_ENEMY_TEMPLATE_COPIED_FIELDS(ORV_ENEMY_TEMPLATE_MEMBER)
#undef ORV_ENEMY_TEMPLATE_MEMBER

  // Each looks up the rank row of the level first; none is floored. The forms without a rank
  // table read the tuning values' table.
  float Exp(float level, const DB_EnemyRanks& ranks) const;
  // Either g or g x (1 - goldFluc), g = row gold x goldMultiplier, with equal chance.
  float Gold(float level, const DB_EnemyRanks& ranks) const;
  float MaxHp(float level, const DB_EnemyRanks& ranks) const;
  // Row hp over the attacks (spells) needed; 0 for a template that needs none.
  float Atk(float level, const DB_EnemyRanks& ranks) const;
  float Mag(float level, const DB_EnemyRanks& ranks) const;
  float Spd(float level, const DB_EnemyRanks& ranks) const;
  float Exp(float level) const;
  float Gold(float level) const;
  float MaxHp(float level) const;
  float Atk(float level) const;
  float Mag(float level) const;
  float Spd(float level) const;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    Engine::RangedField(v, "expMultiplier", expMultiplier, kRewardMultiplierRange);
    Engine::RangedField(v, "goldMultiplier", goldMultiplier, kRewardMultiplierRange);
    Engine::RangedField(v, "goldFluc", goldFluc, Engine::Range{0.0f, 1.0f});
    v("hitsUntilDeath", hitsUntilDeath);
    v("atksToKillHero", atksToKillHero);
    v("magsToKillHero", magsToKillHero);
    Engine::RangedField(v, "spdAverage", spdAverage, Engine::Range{0.0f, kMaxSpeed});
    v("mp", mp);
#define ORV_ENEMY_TEMPLATE_FIELD(name, value) v(#name, name);
    ORV_ENEMY_TEMPLATE_COPIED_FIELDS(ORV_ENEMY_TEMPLATE_FIELD)
#undef ORV_ENEMY_TEMPLATE_FIELD
  }
  // A zero number of attacks or spells to kill a hero is a data error.
  void AfterRead(std::vector<std::string>& problems) override;
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
