#pragma once
#include "rpg/items/ItemAttribute.h"

namespace Orv::Rpg {

// Marks an unidentified piece that reforging turns into equipment. Its loot tables and the
// reforge roll come with the loot rules.
class UnidentifiedItemAttribute : public ItemAttribute {
 public:
  std::string GetItemAttributeName() const override { return "Unidentified"; }
  template <class V>
  void Fields(V& v) {
    ItemAttribute::Fields(v);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
