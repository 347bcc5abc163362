#pragma once
#include <algorithm>
#include <cstdint>

#include "rpg/units/StatSlotId.h"

namespace Orv::Rpg {

// One stat modifier: worth `val` at level 1 and `valPerLevel` more for each level above.
struct StatSlot {
  StatSlotId id = StatSlotId::maxHp;
  float val = 0.0f;
  float valPerLevel = 0.0f;

  StatSlot() = default;
  StatSlot(const StatSlot&) = default;
  StatSlot& operator=(const StatSlot&) = default;
  StatSlot(StatSlotId id, float val, float valPerLevel = 0.0f) : id(id), val(val), valPerLevel(valPerLevel) {}

  // Levels 0 and 1 both give `val`.
  float GetVal(int32_t level) const {
    return val + valPerLevel * static_cast<float>(std::max(level, 1) - 1);
  }

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("val", val);
    v("valPerLevel", valPerLevel);
  }
};

// A resolved modifier for display (an owned piece's enchantments summed by stat, for example).
struct StatValue {
  StatSlotId id = StatSlotId::maxHp;
  float val = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("val", val);
  }
};

}  // namespace Orv::Rpg
