#pragma once
#include <compare>
#include <cstdint>

namespace Orv::Common {

// A local date and time as a count of 100-nanosecond ticks since midnight of 1 January of
// year 1, the form in which save files store it.
struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  int64_t ticks = 0;

  // Tick 0: earlier than any stored time.
  static constexpr DateTime MinValue() { return DateTime{}; }
  static constexpr DateTime FromTicks(int64_t t) { return DateTime{t}; }
  // The current local date and time.
  static DateTime Now();

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace Orv::Common
