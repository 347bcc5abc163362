#pragma once
#include <cstddef>
#include <span>

#include "rpg/units/StatSlotId.h"

namespace Orv::Rpg {

// A unit's base values, in declared order with their defaults. The save file stores the record
// whole under these names, so names, order and the float type are part of the save format.
#define ORV_UNIT_STATS_DATA_FIELDS(X)                                                                     \
  X(maxLevel, 30) X(level, 1) X(exp, 0) X(tp, 0) X(gold, 0) X(hp, 1) X(mp, 1) X(maxHp, 1) X(maxMp, 1)      \
  X(atk, 0) X(mag, 0) X(spd, 1) X(castSpd, 1) X(armor, 0) X(spirit, 0) X(evade, 0) X(accuracy, 100)       \
  X(atkCrit, 0) X(magCrit, 0) X(luck, 0) X(fireRes, 0) X(iceRes, 0) X(lightningRes, 0) X(waterRes, 0)     \
  X(windRes, 0) X(earthRes, 0) X(poisonRes, 0) X(burnRes, 0) X(silenceRes, 0) X(confuseRes, 0)            \
  X(charmRes, 0) X(sleepRes, 0) X(stunRes, 0) X(blindRes, 0) X(slowRes, 0) X(statRes, 0) X(fireMult, 0)   \
  X(iceMult, 0) X(lightningMult, 0) X(waterMult, 0) X(windMult, 0) X(earthMult, 0) X(defense, 50)         \
  X(burstLicense, 0) X(defensePlus, 0) X(vampiricMult, 0) X(itemCastSpeed, 0) X(itemPotency, 0)           \
  X(nerfPlusDuration, 0) X(buffPlusDuration, 0) X(nerfResist, 0) X(healMult, 0) X(mpMinusMult, 0)         \
  X(hpMultAfterKill, 0) X(mpMultAfterKill, 0) X(hpMultAfterBattle, 0) X(mpMultAfterBattle, 0)             \
  X(atkMultLowHp, 0) X(magMultLowHp, 0) X(spdMultLowHp, 0) X(armorPlusLowHp, 0) X(spiritPlusLowHp, 0)     \
  X(evadePlusLowHp, 0) X(hpPerHit, 0) X(mpPerHit, 0) X(thorns, 0) X(hpRegen, 0) X(mpRegen, 0)             \
  X(poisonSlipDmg, 0) X(burnSlipDmg, 0) X(goldMult, 0) X(expMult, 0)

// The base fields that a stat modifier of the same name adds to (`burstLicense` is compared with
// the layers' `burst` instead, and `exp` here is collected experience, not a modifier).
#define ORV_UNIT_STATS_DATA_STAT_BASES(X)                                                                 \
  X(maxHp) X(maxMp) X(atk) X(mag) X(spd) X(castSpd) X(armor) X(spirit) X(evade) X(accuracy) X(atkCrit)    \
  X(magCrit) X(luck) X(fireRes) X(iceRes) X(lightningRes) X(waterRes) X(windRes) X(earthRes) X(poisonRes) \
  X(burnRes) X(silenceRes) X(confuseRes) X(charmRes) X(sleepRes) X(stunRes) X(blindRes) X(slowRes)        \
  X(statRes) X(fireMult) X(iceMult) X(lightningMult) X(waterMult) X(windMult) X(earthMult) X(defensePlus) \
  X(vampiricMult) X(itemCastSpeed) X(itemPotency) X(nerfPlusDuration) X(buffPlusDuration) X(nerfResist)   \
  X(healMult) X(mpMinusMult) X(hpMultAfterKill) X(mpMultAfterKill) X(hpMultAfterBattle)                   \
  X(mpMultAfterBattle) X(atkMultLowHp) X(magMultLowHp) X(spdMultLowHp) X(armorPlusLowHp)                  \
  X(spiritPlusLowHp) X(evadePlusLowHp) X(hpPerHit) X(mpPerHit) X(thorns) X(goldMult) X(expMult)

struct UnitStatsData {
#define ORV_UNIT_STATS_DATA_MEMBER(name, value) float name = static_cast<float>(value);
  ORV_UNIT_STATS_DATA_FIELDS(ORV_UNIT_STATS_DATA_MEMBER)
#undef ORV_UNIT_STATS_DATA_MEMBER

  struct Field {
    const char* name;
    float UnitStatsData::*member;
  };
  // Every field, in declared order.
  static std::span<const Field> FieldTable();
  static constexpr std::size_t kFieldCount = 72;

  // The base field that the modifier `id` adds to; nullptr when the record has none for it.
  float* Find(StatSlotId id);
  const float* Find(StatSlotId id) const;
  // Its value; 0 when the record has no field for it.
  float Get(StatSlotId id) const;

  template <class V>
  void Fields(V& v) {
    for (const Field& f : FieldTable()) v(f.name, this->*f.member);
  }
};

}  // namespace Orv::Rpg
