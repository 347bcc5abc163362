/*
 * Expands the field lists into a name-to-member table for walking the whole record and a switch
 * that finds one stat's base value by id.
 */
#include "rpg/units/UnitStatsData.h"

#include <array>

namespace Orv::Rpg {

namespace {
// A field list longer than kFieldCount fails to compile, but a shorter one leaves null names and
// members at the end, so change both together.
constexpr std::array<UnitStatsData::Field, UnitStatsData::kFieldCount> kFields{{
#define ORV_UNIT_STATS_DATA_ROW(name, value) {#name, &UnitStatsData::name},
    ORV_UNIT_STATS_DATA_FIELDS(ORV_UNIT_STATS_DATA_ROW)
#undef ORV_UNIT_STATS_DATA_ROW
}};
}  // namespace

std::span<const UnitStatsData::Field> UnitStatsData::FieldTable() { return kFields; }

float* UnitStatsData::Find(StatSlotId id) {
  switch (id) {
#define ORV_UNIT_STATS_DATA_CASE(name) \
  case StatSlotId::name:               \
    return &name;
    ORV_UNIT_STATS_DATA_STAT_BASES(ORV_UNIT_STATS_DATA_CASE)
#undef ORV_UNIT_STATS_DATA_CASE
    default:
      return nullptr;
  }
}

// The cast is sound because the other overload only takes an address and writes nothing.
const float* UnitStatsData::Find(StatSlotId id) const { return const_cast<UnitStatsData*>(this)->Find(id); }

float UnitStatsData::Get(StatSlotId id) const {
  const float* f = Find(id);
  return f ? *f : 0.0f;
}

}  // namespace Orv::Rpg
