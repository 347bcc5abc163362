#pragma once
#include <cstdint>

#include "rpg/items/ItemAttribute.h"

namespace Orv::Rpg {

// A catch of the fishing game: the model it shows and how it fights on the line.
class FishItemAttribute : public ItemAttribute {
 public:
  enum class FishSize : int32_t { small = 0, medium = 1, large = 2, rare = 3 };

  FishSize size = FishSize::medium;
  float strength = 5.0f;
  float agility = 5.0f;

  std::string GetItemAttributeName() const override { return "Fish"; }

  template <class V>
  void Fields(V& v) {
    ItemAttribute::Fields(v);
    v("size", size);
    v("strength", strength);
    v("agility", agility);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
