#pragma once
#include "rpg/items/ItemAttribute.h"

namespace Orv::Rpg {

// The behaviour of an ability: the base of every ability kind. Its per-level values, targeting
// and battle steps come with the ability rules.
class AbilityItemAttribute : public ItemAttribute, public IRequirementItemAttribute {
 public:
  template <class V>
  void Fields(V& v) {
    ItemAttribute::Fields(v);
  }
};

}  // namespace Orv::Rpg
