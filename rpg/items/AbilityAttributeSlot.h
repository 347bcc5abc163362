#pragma once
#include <cstdint>

#include "rpg/items/AbilityEnums.h"

namespace Orv::Rpg {

// One row of an ability's value table.
struct AbilityAttributeSlot {
  AbilityAttributeSlotId id = AbilityAttributeSlotId::useCostSta;
  float val = 0.0f;
  float valPerLevel = 0.0f;
  float percIncrease = 0.0f;  // read only by this row's own GetVal, which nothing calls

  AbilityAttributeSlot() = default;
  AbilityAttributeSlot(AbilityAttributeSlotId id, float val, float valPerLevel = 0.0f)
      : id(id), val(val), valPerLevel(valPerLevel) {}

  float GetVal(int32_t level) const {
    const auto l = static_cast<float>(level);
    return (val + percIncrease * l * l) + valPerLevel * l;
  }

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("val", val);
    v("valPerLevel", valPerLevel);
    v("percIncrease", percIncrease);
  }
};

}  // namespace Orv::Rpg
