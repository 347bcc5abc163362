#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Orv::Engine {

// Process-level facts: version and folders; and the quit request, which belongs to the running
// world (a quit asked in one world does not carry into the next).
class Application {
 public:
  static std::string Version();

  // Where saves and settings live: --data-dir, else $VELLORA_DATA_DIR, else the XDG data folder.
  static const std::filesystem::path& PersistentDataPath();
  // Moving to another folder lets go of the old folder's lock.
  static void SetPersistentDataPath(std::filesystem::path path);

  // One running game writes to a data folder at a time: the first call for a folder takes a lock
  // on it (the file "vellora.lock" in it, held until the process ends or the folder changes) and
  // answers true. While another process holds it the answer is false, with the reason, for the
  // rest of the run with that folder: that game may go on, but must not write there. Taking the
  // lock sweeps the folder of the unfinished writes that ended games left (Files::SweepPartialFiles).
  static bool ClaimPersistentData(std::string* error = nullptr);
  static constexpr const char* kLockFileName = "vellora.lock";

  // The game's shipped data: --content, else $VELLORA_CONTENT, else the source tree's content/.
  static const std::filesystem::path& ContentPath();
  static void SetContentPath(std::filesystem::path path);

  // Reads the folder options above from the command line; returns false on a bad option.
  static bool ParseFolderOptions(int argc, char** argv, std::string* error);

  // Asks the current world to end; nothing without one.
  static void Quit();
  // The current world asked to end; false without one.
  static bool QuitRequested();
};

}  // namespace Orv::Engine
