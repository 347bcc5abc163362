#pragma once

namespace Orv::Common {

// Anything chosen by Tools::WeightedRandom: its weight relative to the others.
class IWeightedItem {
 public:
  virtual ~IWeightedItem() = default;
  virtual float GetChance() const = 0;
};

// A value with a weight, as data tables hold them (quality weights of loot rules and the like).
template <class T>
class GenericWeightedItem : public IWeightedItem {
 public:
  T item{};
  float chance = 0.0f;

  float GetChance() const override { return chance; }
  template <class V>
  void Fields(V& v) {
    v("item", item);
    v("chance", chance);
  }
};

}  // namespace Orv::Common
