/*
 * Holds a hero's base stats and works out the growing ones on a straight line from level 1. MaxHp,
 * MaxMp, Atk, Mag and Spd each hand their own base and growth to CalcAdd; the remaining stats have
 * no growth figure here. Fields passes the values to a visitor under their member names.
 */
#pragma once
#include "engine/core/Assets.h"
#include "rpg/data/RuleLimits.h"

namespace Orv::Rpg {

// A hero's level-1 values and growth per level.
class HeroUnitStatsTemplate : public Engine::Asset {
 public:
  float maxHp = 50.0f;
  float maxMp = 8.0f;
  float atk = 10.0f;
  float mag = 10.0f;
  float spd = 10.0f;
  float castSpd = 1.0f;
  float armor = 0.0f;
  float spirit = 0.0f;
  float evade = 0.05f;
  float accuracy = 1.0f;
  float atkCrit = 0.05f;
  float magCrit = 0.05f;
  float luck = 0.0f;
  // Growth counts once for each level above 1: with the defaults, level 10 has 9 x 5 + 50 = 95 max
  // HP.
  float maxHpAdd = 5.0f;
  float maxMpAdd = 2.0f;
  float atkAdd = 1.0f;
  float magAdd = 1.0f;
  float spdAdd = 1.0f;
  float walkSpeed = 3.0f;  // kept in the data; movement reads UnitMoveStats
  float runSpeed = 6.0f;
  float sprintSpeed = 9.0f;

  // (level - 1) x growth + base.
  static float CalcAdd(float baseStat, float addStat, float level) { return (level - 1.0f) * addStat + baseStat; }
  // The level is not clamped, so level 0 lands one growth step below the base, 45 max HP with the
  // defaults.
  float MaxHp(float level) const { return CalcAdd(maxHp, maxHpAdd, level); }
  float MaxMp(float level) const { return CalcAdd(maxMp, maxMpAdd, level); }
  float Atk(float level) const { return CalcAdd(atk, atkAdd, level); }
  float Mag(float level) const { return CalcAdd(mag, magAdd, level); }
  float Spd(float level) const { return CalcAdd(spd, spdAdd, level); }

  template <class V>
  void Fields(V& v) {
    // This Fields hides the base class's one, so the asset's own fields are visited only through
    // this explicit call.
    Asset::Fields(v);
    v("maxHp", maxHp);
    v("maxMp", maxMp);
    v("atk", atk);
    v("mag", mag);
    Engine::RangedField(v, "spd", spd, Engine::Range{0.0f, kMaxSpeed});
    v("castSpd", castSpd);
    v("armor", armor);
    v("spirit", spirit);
    v("evade", evade);
    v("accuracy", accuracy);
    v("atkCrit", atkCrit);
    v("magCrit", magCrit);
    v("luck", luck);
    v("maxHpAdd", maxHpAdd);
    v("maxMpAdd", maxMpAdd);
    v("atkAdd", atkAdd);
    v("magAdd", magAdd);
    // Growth may be negative, unlike spd itself. The range bounds the step per level, not the
    // result of Spd(level).
    Engine::RangedField(v, "spdAdd", spdAdd, Engine::Range{-kMaxSpeed, kMaxSpeed});
    v("walkSpeed", walkSpeed);
    v("runSpeed", runSpeed);
    v("sprintSpeed", sprintSpeed);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
