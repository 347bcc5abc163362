#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Assets.h"
#include "rpg/items/Item.h"
#include "rpg/items/ShopItem.h"

namespace Orv::Rpg {

// One line of a recipe: an item and how many of it.
using AlchemyItem = ShopItem;

// An alchemy recipe (data asset "Alchemy", listed in the registry's recipies): what it makes from
// which ingredients, for how much gold, and from which story chapter on the shop offers it.
class Alchemy : public Engine::Asset {
 public:
  int32_t rank = 1;  // the chapter rank the recipe belongs to
  AlchemyItem result;
  int32_t price = 0;  // fixed gold cost
  bool addResultPrice = false;  // add a share of the result's buy price to the cost
  float resultPriceMultiplier = 1.0f;
  std::vector<AlchemyItem> requirements;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("rank", rank);
    v("result", result);
    v("price", price);
    v("addResultPrice", addResultPrice);
    v("resultPriceMultiplier", resultPriceMultiplier);
    v("requirements", requirements);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
