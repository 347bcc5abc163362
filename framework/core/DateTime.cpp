#include "framework/core/DateTime.h"

#include <chrono>
#include <ctime>

namespace Orv::Common {

DateTime DateTime::Now() {
  using namespace std::chrono;
  // Seconds from 1 January of year 1 to 1 January 1970.
  constexpr int64_t kEpochSeconds = 62'135'596'800;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const sys_days day = year{local.tm_year + 1900} / month(static_cast<unsigned>(local.tm_mon + 1)) /
                       std::chrono::day(static_cast<unsigned>(local.tm_mday));
  const int64_t seconds = static_cast<int64_t>(day.time_since_epoch().count()) * 86'400 + local.tm_hour * 3'600 +
                          local.tm_min * 60 + local.tm_sec;
  const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
  const int64_t subTicks = (sinceEpoch % 1'000'000'000 + 1'000'000'000) % 1'000'000'000 / 100;
  return FromTicks((seconds + kEpochSeconds) * kTicksPerSecond + subTicks);
}

}  // namespace Orv::Common
