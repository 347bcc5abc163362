#pragma once
#include <string>

namespace Orv::Vellora {

// What the `vellora` command line asks for, beyond the folders (Application::ParseFolderOptions).
struct RunOptions {
  // Game time the headless run lasts.
  float seconds = 5.0f;

  // Reads --headless and --seconds N (or --seconds=N) and steps over the folder options. False,
  // with the reason in `error`, for a missing or non-numeric value, a negative or infinite span,
  // or an unknown option, so that a typing slip is not silently run with the defaults.
  static bool Parse(int argc, char** argv, RunOptions& out, std::string* error);
};

}  // namespace Orv::Vellora
