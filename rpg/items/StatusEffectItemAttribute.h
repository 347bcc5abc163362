#pragma once
#include <string>
#include <vector>

#include "rpg/items/ItemAttribute.h"
#include "rpg/units/StatChange.h"
#include "rpg/units/StatusEffect.h"

namespace Orv::Rpg {

// The tuning of a status effect carried by an item. No battle rule reads it: statuses in battle
// always come from StatusEffect assets.
class StatusEffectItemAttribute : public ItemAttribute, public StatusEffectTuning {
 public:
  std::vector<StatSlot> statSlots;
  StatChange statChange;
  std::string fx;
  AreaPointsLocation location = AreaPointsLocation::top;

  std::string GetItemAttributeName() const override { return "Status Effect"; }

  template <class V>
  void Fields(V& v) {
    ItemAttribute::Fields(v);
    StatusEffectTuning::Fields(v);
    v("statSlots", statSlots);
    v("statChange", statChange);
    v("fx", fx);
    v("location", location);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
