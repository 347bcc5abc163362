#pragma once
#include "rpg/items/ItemAttribute.h"

namespace Orv::Rpg {

// Gives an item its prices. The price fields and rules come with the shop rules.
class ShopItemAttribute : public ItemAttribute {
 public:
  std::string GetItemAttributeName() const override { return "Shop"; }
  template <class V>
  void Fields(V& v) {
    ItemAttribute::Fields(v);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
