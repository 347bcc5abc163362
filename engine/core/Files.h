#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Orv::Engine {

// Whole-file reads and writes for the player's files and the game's data.
namespace Files {

// Reads a regular file whole. A missing file, one that is not a regular file (a folder, a pipe,
// a device) or one larger than `maxBytes` throws std::filesystem::filesystem_error, without
// blocking on a pipe or reading without end from a device.
std::string ReadRegular(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces the file whole or not at all, and so that a power cut leaves either the old or the
// new content: the bytes go to a new temporary file beside it (created exclusively, so that two
// writers never share one), which is flushed to the disk, renamed over the file, and the folder
// flushed after. Throws std::filesystem::filesystem_error; the old file then stays as it was.
void ReplaceDurably(const std::filesystem::path& path, std::string_view content);

// The temporary files of ReplaceDurably are named "<file>.<process id>-<salt>-<count>.partial".
// A write cut short by a crash or a kill leaves one behind; this removes those below `folder`
// whose writer process has ended (never a running writer's) and answers how many went.
int SweepPartialFiles(const std::filesystem::path& folder);

// Tests see the steps of ReplaceDurably ("create", "write", "sync file", "rename", "sync folder")
// with the path each one touches. Empty by default.
inline std::function<void(std::string_view step, const std::filesystem::path&)> stepObserver;

}  // namespace Files

}  // namespace Orv::Engine
