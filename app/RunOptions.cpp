/*
 * Turns the words after the program name into run settings in one pass from left to right. An
 * option whose value is the next word moves the index past it too, so that value is not taken for
 * an option itself. Both spellings of the seconds option go through the same number check, and the
 * first refused word ends the pass.
 */
#include "app/RunOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Orv::Vellora {

namespace {
bool ParseSeconds(std::string_view text, float& out, std::string* error) {
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Reading stops at the first character that fits no number, so the end check is what refuses
  // "5s". "inf" and "nan" do parse, hence the finite test.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0f) {
    if (error) *error = "--seconds needs a number of seconds of 0 or more, not '" + std::string(text) + "'";
    return false;
  }
  out = value;
  return true;
}
}  // namespace

bool RunOptions::Parse(int argc, char** argv, RunOptions& out, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") continue;
    if (arg == "--data-dir" || arg == "--content") {
      ++i;  // its folder was read with the other folder options
      continue;
    }
    if (arg.starts_with("--data-dir=") || arg.starts_with("--content=")) continue;
    if (arg == "--seconds") {
      if (i + 1 >= argc) {
        if (error) *error = "--seconds needs a number of seconds";
        return false;
      }
      if (!ParseSeconds(argv[++i], out.seconds, error)) return false;
      continue;
    }
    if (arg.starts_with("--seconds=")) {
      // The prefix is ten characters long: "--seconds=2.5" leaves "2.5", and "--seconds=" leaves
      // an empty text, which is refused.
      if (!ParseSeconds(arg.substr(10), out.seconds, error)) return false;
      continue;
    }
    if (error)
      *error = "unknown option '" + std::string(arg) +
               "' (options: --headless, --seconds N, --data-dir DIR, --content DIR)";
    return false;
  }
  return true;
}

}  // namespace Orv::Vellora
