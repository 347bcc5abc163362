#pragma once
#include <limits>

namespace Orv::Engine::Math {

// Whole-number sums that stop at the type's limits instead of wrapping (counters, stacks, levels).
template <class Int>
constexpr Int SaturatingAdd(Int a, Int b) {
  Int sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

}  // namespace Orv::Engine::Math
