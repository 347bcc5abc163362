#pragma once
#include <string>

namespace Orv::Vellora {

// What the `vellora` command line asks for, beyond the folders (Application::ParseFolderOptions).
struct RunOptions {
  // Game time the run lasts: headless always (5 s unless given), in a window only when given;
  // whole frames of Runner::kFrame for at least this long.
  double seconds = 5.0;
  bool secondsGiven = false;
  // No window, even where a display exists.
  bool headless = false;
  // A PNG of the window, written after `seconds` of game time; the run then ends.
  std::string screenshot;
  // The scene the run starts in.
  std::string scene = "MainScene";
  // The purchase service of the support store: "offline" (never ready) or "sandbox" (every
  // purchase completes at once, nothing is paid).
  std::string store = "offline";
  // The longest span whose frames an int counts, so that a run never stops short of the span.
  static double MaxSeconds();

  // Reads --headless, --seconds N, --screenshot FILE, --scene NAME and --store KIND (each also as
  // --opt=value) and steps over the folder options. False, with the reason in `error`, for a
  // missing or non-numeric value, a negative, infinite or too long span, an empty file or scene
  // name, a store other than the two, or an unknown option, so that a typing slip is not silently run otherwise. No option is taken as
  // another one's value.
  static bool Parse(int argc, char** argv, RunOptions& out, std::string* error);
};

}  // namespace Orv::Vellora
