#pragma once
#include <compare>
#include <cstdint>
#include <optional>

namespace Orv::Common {

// A local date and time as a count of 100-nanosecond ticks since midnight of 1 January of
// year 1, the form in which save files store it.
struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  int64_t ticks = 0;

  // Tick 0: earlier than any stored time.
  static constexpr DateTime MinValue() { return DateTime{}; }
  // The last tick of 31 December 9999, the latest date the calendar texts can show.
  static constexpr DateTime MaxValue() { return DateTime{3'155'378'975'999'999'999}; }
  static constexpr DateTime FromTicks(int64_t t) { return DateTime{t}; }
  // The current local date and time: the system's, or the time the current world's LocalClock
  // is set to.
  static DateTime Now();
  // Midnight-based local date and time; fields are not checked beyond what the calendar needs.
  static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Later (or earlier, for a negative span) by `seconds`; saturates at the range of ticks.
  DateTime AddSeconds(double seconds) const;

  auto operator<=>(const DateTime&) const = default;
};

// The wall clock of a world. By default DateTime::Now reads the system; a test sets a fixed
// time (World::System<LocalClock>().Set(...)) and moves it on by hand.
class LocalClock {
 public:
  std::optional<DateTime> fixed;

  void Set(DateTime time) { fixed = time; }
  void Advance(double seconds) {
    if (fixed) fixed = fixed->AddSeconds(seconds);
  }
};

}  // namespace Orv::Common
