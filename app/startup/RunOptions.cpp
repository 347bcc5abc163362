/*
 * Turns the command line into a RunOptions and stops at the first argument it cannot accept, with
 * the reason in `error`. Parse walks the arguments once and tries each against the same chain:
 * --headless, the options with a text value, --speed and --seed, the folder options it steps over,
 * --seconds, and last the unknown-option message. The helpers check one value each and write their
 * output only on success. A field whose option is not given keeps what the caller's struct held.
 */
#include "app/startup/RunOptions.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

#include "engine/core/Runner.h"
#include "framework/game/SaveHelper.h"

namespace Orv::Vellora {

// The limit is INT_MAX frames of kFrame each. A double holds INT_MAX exactly, where a float would
// round it.
double RunOptions::MaxSeconds() { return static_cast<double>(INT_MAX) * Engine::Runner::kFrame; }

namespace {
bool ParseSeconds(std::string_view text, double& out, std::string* error) {
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use: "5s" reads 5 and leaves `end` at the
  // "s", so it is not whole. Empty text needs its own test, because there `end` already equals the
  // end of the text.
  const bool whole = !text.empty() && end == text.data() + text.size();
  std::string quoted = "'" + std::string(text) + "'";
  // A number such as 1e999 is well formed but does not fit a double. from_chars then leaves
  // `value` at 0, so only the error code tells it from a real 0.
  if (whole && ec == std::errc::result_out_of_range) {
    if (error) *error = "--seconds " + quoted + " is beyond the numbers it can read";
    return false;
  }
  // from_chars reads "inf" and "nan" without an error, and a NaN would also pass the test for
  // negative values, hence isfinite.
  if (!whole || ec != std::errc() || !std::isfinite(value) || value < 0.0) {
    if (error) *error = "--seconds needs a number of seconds of 0 or more, not " + quoted;
    return false;
  }
  // A started frame counts as a whole one, so the quotient is rounded up before the comparison. It
  // stays a double, since converting too large a value to int would be undefined.
  if (std::ceil(value / Engine::Runner::kFrame) > static_cast<double>(INT_MAX)) {
    if (error)
      *error = "--seconds " + quoted + " is longer than a run can last (at most " +
               std::to_string(static_cast<long long>(RunOptions::MaxSeconds())) + " seconds)";
    return false;
  }
  out = value;
  return true;
}

bool ParseSpeed(std::string_view text, double& out, std::string* error) {
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Unlike ParseSeconds, 0 is refused here, and a number out of range gets the same message as any
  // other bad text.
  if (text.empty() || end != text.data() + text.size() || ec != std::errc() || !std::isfinite(value) || !(value > 0.0)) {
    if (error) *error = "--speed needs a number above 0, not '" + std::string(text) + "'";
    return false;
  }
  out = value;
  return true;
}

bool ParseSeed(std::string_view text, std::optional<uint64_t>& out, std::string* error) {
  uint64_t value = 0;
  // For an unsigned type from_chars accepts no minus sign, so "-1" fails instead of wrapping round
  // to a huge seed. It reads base 10, so "0x10" stops at the "x" and is refused too.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size() || ec != std::errc()) {
    if (error) *error = "--seed needs a whole number of 0 to 18446744073709551615, not '" + std::string(text) + "'";
    return false;
  }
  out = value;
  return true;
}

bool ParseText(std::string_view option, std::string_view text, std::string& out, std::string* error) {
  if (text.empty()) {
    if (error) *error = std::string(option) + " needs a value";
    return false;
  }
  out = std::string(text);
  return true;
}
}  // namespace

// When this returns false, `out` may already hold the options read before the bad one. When an
// option is repeated, the last value wins.
bool RunOptions::Parse(int argc, char** argv, RunOptions& out, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") {
      out.headless = true;
      continue;
    }
    bool handled = false;
    for (auto [name, field] : {std::pair<std::string_view, std::string*>{"--screenshot", &out.screenshot},
                               std::pair<std::string_view, std::string*>{"--scene", &out.scene},
                               std::pair<std::string_view, std::string*>{"--store", &out.store},
                               std::pair<std::string_view, std::string*>{"--record", &out.record},
                               std::pair<std::string_view, std::string*>{"--replay", &out.replay},
                               std::pair<std::string_view, std::string*>{"--start", &out.start}}) {
      if (arg == name) {
        // A following argument that starts with "--" is left for its own turn: "--scene
        // --headless" passes an empty value on, and ParseText refuses it.
        const bool hasValue = i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--");
        if (!ParseText(name, hasValue ? std::string_view(argv[++i]) : std::string_view(), *field, error))
          return false;
        // The loop runs on through the other names, but `arg` still views the option itself, not
        // the value just taken, so none of them can match.
        handled = true;
      } else if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
        // "--scene=" gives an empty value and is refused. "--scenery" has no "=" right after the
        // name, matches nothing and ends as an unknown option.
        if (!ParseText(name, arg.substr(name.size() + 1), *field, error)) return false;
        handled = true;
      }
    }
    // This check and the two below look at the result so far rather than at `arg`, which works
    // because the defaults in RunOptions pass them.
    if (handled && out.store != "offline" && out.store != "sandbox") {
      if (error) *error = "--store is 'offline' or 'sandbox', not '" + out.store + "'";
      return false;
    }
    if (handled && out.start != "title" && out.start != "new" && !Common::SaveHelper::IsValidSlotName(out.start)) {
      if (error) *error = "--start is 'title', 'new' or a slot name (autosave1, saveslot2, ...), not '" + out.start + "'";
      return false;
    }
    // The order on the command line does not matter: whichever of the two comes second finds the
    // other already filled.
    if (handled && !out.record.empty() && !out.replay.empty()) {
      if (error) *error = "--record and --replay cannot be given together";
      return false;
    }
    if (handled) continue;
    bool numeric = false;
    for (std::string_view name : {"--speed", "--seed"}) {
      std::string_view value;
      if (arg == name) {
        if (i + 1 >= argc) {
          if (error) *error = std::string(name) + " needs a value";
          return false;
        }
        // The next argument is taken whatever it looks like; in "--speed --headless" the number
        // parser then refuses "--headless".
        value = argv[++i];
      } else if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
      } else {
        continue;
      }
      if (name == "--speed" ? !ParseSpeed(value, out.speed, error) : !ParseSeed(value, out.seed, error)) return false;
      numeric = true;
    }
    if (numeric) continue;
    if (arg == "--data-dir" || arg.starts_with("--data-dir=")) out.dataDirGiven = true;
    if (arg == "--data-dir" || arg == "--content") {
      // Its folder was read with the other folder options, which never take an option for one.
      if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) ++i;
      continue;
    }
    if (arg.starts_with("--data-dir=") || arg.starts_with("--content=")) continue;
    if (arg == "--seconds") {
      if (i + 1 >= argc) {
        if (error) *error = "--seconds needs a number of seconds";
        return false;
      }
      if (!ParseSeconds(argv[++i], out.seconds, error)) return false;
      out.secondsGiven = true;
      continue;
    }
    if (arg.starts_with("--seconds=")) {
      // 10 is the length of "--seconds=", so the rest is the value; an empty rest is refused by
      // ParseSeconds.
      if (!ParseSeconds(arg.substr(10), out.seconds, error)) return false;
      out.secondsGiven = true;
      continue;
    }
    if (error)
      *error = "unknown option '" + std::string(arg) +
               "' (options: --headless, --seconds N, --screenshot FILE, --scene NAME, --store offline|sandbox, --record FILE, "
               "--start title|new|SLOT, --seed N, --replay FILE, --speed X, --data-dir DIR, --content DIR)";
    return false;
  }
  return true;
}

}  // namespace Orv::Vellora
