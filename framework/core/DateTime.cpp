/*
 * Builds tick counts from calendar fields, shifts them by seconds and reads the current local
 * time. Both calendar paths count days from 1970, add the time of day, then move the origin to
 * year 1 before scaling to ticks. Local fields are counted as if they were UTC, so no zone offset
 * is stored.
 */
#include "framework/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/core/World.h"

namespace Orv::Common {

namespace {
// Seconds from 1 January of year 1 to 1 January 1970.
constexpr int64_t kEpochSeconds = 62'135'596'800;
}  // namespace

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  // A day past the month's end carries over: 30 February 2023 becomes 2 March.
  const sys_days date = std::chrono::year{year} / std::chrono::month(static_cast<unsigned>(month)) /
                        std::chrono::day(static_cast<unsigned>(day));
  const int64_t seconds = static_cast<int64_t>(date.time_since_epoch().count()) * 86'400 + hour * 3'600 + minute * 60 + second;
  return FromTicks((seconds + kEpochSeconds) * kTicksPerSecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
  const double sum = static_cast<double>(ticks) + seconds * static_cast<double>(kTicksPerSecond);
  constexpr double kMax = 9.2233720368547748e18;  // the largest double below 2^63
  // NaN leaves the time unchanged; the range checks must precede the cast, because converting an
  // out-of-range double to an integer is undefined.
  if (std::isnan(sum)) return *this;
  if (sum >= kMax) return FromTicks(std::numeric_limits<int64_t>::max());
  if (sum <= -kMax) return FromTicks(std::numeric_limits<int64_t>::min());
  return FromTicks(static_cast<int64_t>(sum));
}

DateTime DateTime::Now() {
  using namespace std::chrono;
  if (Engine::World::HasCurrent())
    if (const LocalClock* clock = Engine::World::Current().FindSystem<LocalClock>(); clock && clock->fixed)
      return *clock->fixed;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const sys_days day = year{local.tm_year + 1900} / month(static_cast<unsigned>(local.tm_mon + 1)) /
                       std::chrono::day(static_cast<unsigned>(local.tm_mday));
  const int64_t seconds = static_cast<int64_t>(day.time_since_epoch().count()) * 86'400 + local.tm_hour * 3'600 +
                          local.tm_min * 60 + local.tm_sec;
  const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
  // The second modulo keeps the fraction non-negative before 1970: -1 ns becomes 999,999,999 ns,
  // giving 9,999,999 ticks.
  const int64_t subTicks = (sinceEpoch % 1'000'000'000 + 1'000'000'000) % 1'000'000'000 / 100;
  return FromTicks((seconds + kEpochSeconds) * kTicksPerSecond + subTicks);
}

}  // namespace Orv::Common
