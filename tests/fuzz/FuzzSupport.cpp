#include "tests/fuzz/FuzzTarget.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

extern char** environ;

namespace Orv::Fuzz {

namespace {
std::vector<Target>& Registry() {
  static std::vector<Target> targets;
  return targets;
}

// A failing body aborts, a sanitizer ends the process, libFuzzer exits on a timeout: none of
// them runs the folder's destructor. A small watcher process reads a pipe whose writing end only
// this process holds; whichever way this process ends, the read returns and the watcher removes
// the folder. It runs in a process group of its own, so that a Ctrl-C to the fuzzer spares it.
void WatchScratch(const std::filesystem::path& path) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::string shell = "/bin/sh", dashC = "-c", script = "read -r _; rm -rf -- \"$1\"", name = "sh",
              folder = path.string();
  char* argv[] = {shell.data(), dashC.data(), script.data(), name.data(), folder.data(), nullptr};
  pid_t watcher = 0;
  if (posix_spawn(&watcher, shell.c_str(), &actions, &attributes, argv, environ) != 0)
    std::fprintf(stderr, "fuzz: no watcher for %s; a failing run leaves it behind\n", folder.c_str());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);  // the writing end stays open, unused, until this process ends
}

std::filesystem::path MakeScratch() {
  // Shared memory where there is one: the save code syncs every file it writes to the disk.
  std::error_code ec;
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                             : std::filesystem::temp_directory_path();
  std::random_device rd;
  auto path = base / ("vellora-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path);
  WatchScratch(path);
  return path;
}
}  // namespace

bool Register(const char* name, Body body) {
  Registry().push_back({name, body});
  return true;
}

const std::vector<Target>& Targets() { return Registry(); }

const std::filesystem::path& ScratchFolder() {
  // Removed by its own destructor, which runs after the last use: an exit handler registered
  // while the path was still being made would run after the path is gone.
  struct Scratch {
    std::filesystem::path path = MakeScratch();
    ~Scratch() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Scratch scratch;
  return scratch.path;
}

void Run(const Target& target, std::string_view input) {
  Engine::Application::SetPersistentDataPath(ScratchFolder() / "data");
  Engine::Log::Capture quiet(true);
  target.body(input);
}

void Fail(std::string_view what) {
  std::fprintf(stderr, "fuzz target failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

std::vector<std::string_view> Split(std::string_view input, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = input.find(separator, start);
    parts.push_back(input.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace Orv::Fuzz
