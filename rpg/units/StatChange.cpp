/*
 * Resets and sums whole modifier records by walking one table built from the field list, so no
 * function here names a stat. Stat slots and enchantments both go through AddStatSlot, which
 * resolves the id with Find.
 */
#include "rpg/units/StatChange.h"

#include <array>

#include "rpg/items/Enchantment.h"

namespace Orv::Rpg {

namespace {
// kFieldCount must match the list: too many rows fail to compile, while too few would leave
// trailing rows with a null name and member pointer.
constexpr std::array<StatChange::Field, StatChange::kFieldCount> kFields{{
#define ORV_STAT_CHANGE_ROW(name) {#name, StatSlotId::name, &StatChange::name},
    ORV_STAT_CHANGE_FIELDS(ORV_STAT_CHANGE_ROW)
#undef ORV_STAT_CHANGE_ROW
}};
}  // namespace

std::span<const StatChange::Field> StatChange::FieldTable() { return kFields; }

void StatChange::Reset() {
  for (const Field& f : kFields) this->*f.member = 0.0f;
}

void StatChange::Add(const StatChange& other) {
  for (const Field& f : kFields) this->*f.member += other.*f.member;
}

void StatChange::AddStatSlot(const StatSlot& statSlot, int32_t level) {
  if (float* f = Find(statSlot.id)) *f += statSlot.GetVal(level);
}

void StatChange::AddStatSlots(const std::vector<StatSlot>& statSlots, int32_t level) {
  for (const StatSlot& slot : statSlots) AddStatSlot(slot, level);
}

void StatChange::AddEnchantmentSlots(const std::vector<EnchantmentSlot>& enchantmentSlots) {
  for (const EnchantmentSlot& slot : enchantmentSlots)
    if (const Enchantment* enchantment = slot.enchantment.Get()) AddStatSlot(enchantment->statSlot, slot.level);
}

}  // namespace Orv::Rpg
