#pragma once
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "framework/core/IWeightedItem.h"
#include "framework/core/ObjectCopier.h"
#include "framework/core/RandomSource.h"

namespace Orv::Common {

// Chance rolls, random ranges, picks, shuffles and weighted choice, all drawn from one
// process-wide source (seeded from the system at start), plus small text and list helpers.
class Tools {
 public:
  Tools() = delete;

  // ---- The random source ----
  static RandomSource& Source();
  // Restarts the process generator from `seed` (tests, replays).
  static void SeedRandom(uint64_t seed);
  // Draws from `source` instead until it is called again; nullptr goes back to the generator.
  // The caller keeps `source` alive while it is in use.
  static void SetRandomSource(RandomSource* source);

  // ---- Chances and ranges ----
  // Success when a whole number drawn from 0..99 is <= chance: 0 still wins 1 time in 100,
  // 99 and more always win, a negative chance never does. Tuning relies on this.
  static bool Roll(float chance);
  // A uniformly chosen element; throws std::out_of_range for an empty list.
  template <class List>
    requires requires(List& l) { std::size(l); }
  static decltype(auto) Roll(List& list) {
    const auto count = std::size(list);
    if (count == 0) throw std::out_of_range("Tools::Roll: the list is empty");
    return list[static_cast<std::size_t>(Random(0, static_cast<int32_t>(count)))];
  }
  // An integer in [min, max): max is excluded; min when they are equal. With max < min the
  // range is (max, min].
  static int32_t Random(int32_t min, int32_t max);
  // A float in [0, max] or [min, max], both bounds included.
  static float Random(float max);
  static float Random(float min, float max);

  // An index drawn by weight: r in [0, sum of chances]; the first item whose chance exceeds
  // what is left of r wins; when none does, the last index (-1 for no items). Items may be
  // objects, pointers or shared pointers to IWeightedItem.
  template <class List>
  static int32_t WeightedRandom(const List& items) {
    float sum = 0.0f;
    for (const auto& it : items) sum += ChanceOf(it);
    float r = Random(0.0f, sum);
    int32_t k = 0;
    for (const auto& it : items) {
      const float chance = ChanceOf(it);
      if (r < chance) return k;
      r -= chance;
      ++k;
    }
    return static_cast<int32_t>(std::size(items)) - 1;
  }

  // In place; every ordering is equally likely.
  template <class List>
  static void Shuffle(List& list) {
    auto n = static_cast<int32_t>(std::size(list));
    while (n > 1) {
      const int32_t k = Random(0, n);
      --n;
      using std::swap;
      swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }
  // Exchanges two elements; throws std::out_of_range for an index outside the list.
  template <class List>
  static List& Swap(List& list, int32_t indexA, int32_t indexB) {
    const auto count = static_cast<int64_t>(std::size(list));
    if (indexA < 0 || indexB < 0 || indexA >= count || indexB >= count)
      throw std::out_of_range("Tools::Swap: index " + std::to_string(indexA < 0 || indexA >= count ? indexA : indexB) +
                              " is outside a list of " + std::to_string(count));
    using std::swap;
    swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
    return list;
  }

  // A random identifier: 32 lower-case hex digits grouped 8-4-4-4-12.
  static std::string GenerateGUID();

  // ---- Lists ----
  // The same elements (for shared objects: the same objects) in the same order.
  template <class T>
  static std::vector<T> ShallowCopyList(const std::vector<T>& oldList) {
    return oldList;
  }
  // An independent copy of each element, in order; throws std::invalid_argument at a null one.
  template <class T>
  static std::vector<std::shared_ptr<T>> DeepCopyList(const std::vector<std::shared_ptr<T>>& oldList) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(oldList.size());
    for (std::size_t i = 0; i < oldList.size(); ++i) {
      if (!oldList[i]) throw std::invalid_argument("Tools::DeepCopyList: element " + std::to_string(i) + " is null");
      out.push_back(ObjectCopier::DeepCopy(oldList[i]));
    }
    return out;
  }

  // ---- Small helpers ----
  // The mean of the points; zero for none.
  static Engine::Vector3 GetCenterPosition(const std::vector<Engine::Vector3>& list);
  // Equal ignoring letter case (Latin, Greek and Cyrillic letters of UTF-8 text).
  static bool IsEqualString(std::string_view s1, std::string_view s2);
  // Seconds as hh:mm:ss with all whole hours of the span (90061 gives 25:01:01).
  static std::string ToTimeStampString(int64_t time);

 private:
  template <class Item>
  static float ChanceOf(const Item& item) {
    if constexpr (requires { item->GetChance(); }) return item->GetChance();
    else return item.GetChance();
  }
};

}  // namespace Orv::Common
