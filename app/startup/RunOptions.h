#pragma once
#include <cstdint>
#include <optional>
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
  // Records the player's input into this file as the run goes (see PlayRecording.h), from the
  // title, or from a new game or a slot (`start`: "title", "new" or a slot name).
  std::string record;
  std::string start = "title";
  // The random seed of a recorded run; drawn from the system when not given.
  std::optional<uint64_t> seed;
  // Plays a recording back (headless as fast as it goes; in the window at `speed` times its
  // pace) and tells whether it ran as recorded.
  std::string replay;
  double speed = 1.0;
  // --data-dir was given (a replay then runs in that folder, which must be empty).
  bool dataDirGiven = false;
  // The longest span whose frames an int counts, so that a run never stops short of the span.
  static double MaxSeconds();

  // Reads --headless, --seconds N, --screenshot FILE, --scene NAME, --store KIND, --record FILE,
  // --start WHAT, --seed N, --replay FILE and --speed X (each also as --opt=value) and steps over
  // the folder options. False, with the reason in `error`, for a missing or non-numeric value, a
  // negative, infinite or too long span, a speed not above 0, an empty file or scene name, a store
  // other than the two, a start that is no slot, recording and replaying at once, or an unknown
  // option, so that a typing slip is not silently run otherwise. No option is taken as another
  // one's value.
  static bool Parse(int argc, char** argv, RunOptions& out, std::string* error);
};

}  // namespace Orv::Vellora
