#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "rpg/units/StatSlot.h"

namespace Orv::Rpg {

struct EnchantmentSlot;

// The modifier record's fields in declared order; each is also the name of its StatSlotId.
#define ORV_STAT_CHANGE_FIELDS(X)                                                                          \
  X(maxHp) X(maxMp) X(atk) X(mag) X(spd) X(castSpd) X(armor) X(spirit) X(maxHpMult) X(maxMpMult)           \
  X(atkMult) X(magMult) X(spdMult) X(evade) X(accuracy) X(atkCrit) X(magCrit) X(luck) X(burst) X(counter)  \
  X(defensePlus) X(vampiricMult) X(itemCastSpeed) X(itemPotency) X(nerfPlusDuration) X(buffPlusDuration)   \
  X(nerfResist) X(healMult) X(mpMinusMult) X(hpMultAfterKill) X(mpMultAfterKill) X(hpMultAfterBattle)      \
  X(mpMultAfterBattle) X(atkMultLowHp) X(magMultLowHp) X(spdMultLowHp) X(armorPlusLowHp)                  \
  X(spiritPlusLowHp) X(evadePlusLowHp) X(hpPerHit) X(mpPerHit) X(thorns) X(fireRes) X(iceRes)              \
  X(lightningRes) X(waterRes) X(windRes) X(earthRes) X(fireMult) X(iceMult) X(lightningMult) X(waterMult)  \
  X(windMult) X(earthMult) X(poisonRes) X(burnRes) X(silenceRes) X(confuseRes) X(charmRes) X(sleepRes)     \
  X(stunRes) X(blindRes) X(slowRes) X(statRes) X(silence) X(confuse) X(charm) X(sleep) X(stun) X(guard)    \
  X(autoRaise) X(firstStrike) X(goldMult) X(expMult) X(exp)

// One additive value per modifiable stat, shared by equipment, passives, status effects and
// consumables. Flags are counts: two sources of stun give `stun` 2. Nothing here clamps or rounds.
struct StatChange {
#define ORV_STAT_CHANGE_MEMBER(name) float name = 0.0f;
  ORV_STAT_CHANGE_FIELDS(ORV_STAT_CHANGE_MEMBER)
#undef ORV_STAT_CHANGE_MEMBER

  struct Field {
    const char* name;
    StatSlotId id;
    float StatChange::*member;
  };
  // Every field, in declared order.
  static std::span<const Field> FieldTable();
  static constexpr std::size_t kFieldCount = 75;

  // The field a stat id names; nullptr for a number that names no stat. Inline, as a unit's stat
  // reads (several a frame in battle) come down to these.
  float* Find(StatSlotId id) {
    switch (id) {
#define ORV_STAT_CHANGE_CASE(name) \
  case StatSlotId::name:           \
    return &name;
      ORV_STAT_CHANGE_FIELDS(ORV_STAT_CHANGE_CASE)
#undef ORV_STAT_CHANGE_CASE
    }
    return nullptr;
  }
  const float* Find(StatSlotId id) const { return const_cast<StatChange*>(this)->Find(id); }
  // The value of that field; 0 for a number that names no stat.
  float Get(StatSlotId id) const {
    const float* f = Find(id);
    return f ? *f : 0.0f;
  }

  void Reset();
  void Add(const StatChange& other);
  // Adds the slot's value at `level` to its field; an unknown id changes nothing.
  void AddStatSlot(const StatSlot& statSlot, int32_t level);
  void AddStatSlots(const std::vector<StatSlot>& statSlots, int32_t level);
  // Each enchantment's stat at its slot's level; a slot without an enchantment adds nothing.
  void AddEnchantmentSlots(const std::vector<EnchantmentSlot>& enchantmentSlots);

  template <class V>
  void Fields(V& v) {
    for (const Field& f : FieldTable()) v(f.name, this->*f.member);
  }
};

}  // namespace Orv::Rpg
