#pragma once
#include <string>
#include <vector>

#include "rpg/data/RuleLimits.h"

namespace Orv::Rpg {

// One row of the rank table: what an enemy of level `rankid` is measured against.
struct EnemyRankTemplate {
  float rankid = 0.0f;
  float exp = 0.0f;   // experience it gives, before its multiplier
  float gold = 0.0f;  // gold it drops, before its multiplier
  float hp = 0.0f;    // reference hero HP: enemy attack and magic are this over the hits to kill
  float dmg = 0.0f;   // reference hero damage per hit: enemy HP is this times its hits until death
  float spd = 0.0f;   // reference speed

  template <class V>
  void Fields(V& v) {
    v("rankid", rankid);
    v("exp", exp);
    Engine::RangedField(v, "gold", gold, Engine::Range{0.0f, kMaxGold});
    v("hp", hp);
    v("dmg", dmg);
    Engine::RangedField(v, "spd", spd, Engine::Range{0.0f, kMaxSpeed});
  }
};

// The enemy rank rows and the hero experience table, held by the tuning values.
struct DB_EnemyRanks {
  float xp1 = 10.0f;  // xp1..xp5: kept in the data; no rule reads them
  float xp2 = 30.0f;
  float xp3 = 70.0f;
  float xp4 = 150.0f;
  float xp5 = 350.0f;
  std::vector<EnemyRankTemplate> ranks;
  // The experience a hero needs to leave each level: index level - 1.
  std::vector<float> expValues;

  // The first row for exactly this level. A missing row is logged and the first row stands in;
  // with no rows at all a zero row does.
  EnemyRankTemplate GetEnemyRankTemplate(float rankid) const;
  // Data errors: no rank rows, or a threshold that is not above 0. Each names its field under `path`.
  void Validate(const std::string& path, std::vector<std::string>& errors) const;

  template <class V>
  void Fields(V& v) {
    v("xp1", xp1);
    v("xp2", xp2);
    v("xp3", xp3);
    v("xp4", xp4);
    v("xp5", xp5);
    v("ranks", ranks);
    v("expValues", expValues);
  }
};

}  // namespace Orv::Rpg
