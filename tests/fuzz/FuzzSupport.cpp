#include "tests/fuzz/FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Orv::Fuzz {

namespace {
std::vector<Target>& Registry() {
  static std::vector<Target> targets;
  return targets;
}

std::filesystem::path MakeScratch() {
  // Shared memory where there is one: the save code syncs every file it writes to the disk.
  std::error_code ec;
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                             : std::filesystem::temp_directory_path();
  std::random_device rd;
  auto path = base / ("vellora-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path);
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
