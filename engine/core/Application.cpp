#include "engine/core/Application.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Orv::Engine {

namespace {
std::optional<std::filesystem::path> g_dataPath;
std::optional<std::filesystem::path> g_contentPath;

// The lock of the data folder, once asked for.
struct FolderLock {
  int fd = -1;
  bool refused = false;
  std::string reason;
  bool asked = false;
} g_lock;

void ReleaseLock() {
  if (g_lock.fd >= 0) ::close(g_lock.fd);
  g_lock = {};
}

// The process that holds the lock writes its id in the file, for the other one's message.
std::string Holder(const std::filesystem::path& file) {
  char buf[32] = {};
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "another running game";
  ssize_t n = ::read(fd, buf, sizeof buf - 1);
  ::close(fd);
  std::string pid(buf, n > 0 ? static_cast<size_t>(n) : 0);
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return pid.empty() ? "another running game" : "another running game (process " + pid + ")";
}

std::filesystem::path DefaultDataPath() {
  if (const char* env = std::getenv("VELLORA_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vellora";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "vellora";
  return std::filesystem::current_path() / "vellora-data";
}
}  // namespace

std::string Application::Version() { return ORV_VERSION; }

const std::filesystem::path& Application::PersistentDataPath() {
  if (!g_dataPath) g_dataPath = DefaultDataPath();
  return *g_dataPath;
}
void Application::SetPersistentDataPath(std::filesystem::path path) {
  if (!g_dataPath || *g_dataPath != path) ReleaseLock();
  g_dataPath = std::move(path);
}

void Application::Quit() {
  if (World::HasCurrent()) World::Current().RequestQuit();
}

bool Application::QuitRequested() { return World::HasCurrent() && World::Current().QuitRequested(); }

bool Application::ClaimPersistentData(std::string* error) {
  if (g_lock.fd >= 0) return true;
  if (g_lock.refused) {
    if (error) *error = g_lock.reason;
    return false;
  }
  const auto& folder = PersistentDataPath();
  const auto file = folder / kLockFileName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    // Not cached: the folder may become writable; the write itself will then say what failed.
    if (error) *error = "cannot lock the data folder " + folder.string() + ": " +
                        std::error_code(errno, std::generic_category()).message();
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    if (err == EWOULDBLOCK) {
      ::close(fd);
      g_lock.refused = true;
      g_lock.reason = Holder(file) + " is using the data folder " + folder.string();
      if (error) *error = g_lock.reason;
      return false;
    }
    // A file system without locks: nothing can be guarded there, so the game writes as before.
    if (!g_lock.asked)
      Log::Warning("Application: the data folder " + folder.string() + " cannot be locked (" +
                   std::error_code(err, std::generic_category()).message() + ")");
    g_lock.asked = true;
    ::close(fd);
    return true;
  }
  g_lock.fd = fd;
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)!::write(fd, pid.data(), pid.size());
  // Holding the folder, this game is its one writer: what writes of ended games left can go.
  Files::SweepPartialFiles(folder);
  return true;
}

const std::filesystem::path& Application::ContentPath() {
  if (!g_contentPath) {
    const char* env = std::getenv("VELLORA_CONTENT");
    g_contentPath = (env && *env) ? std::filesystem::path(env) : std::filesystem::path(ORV_DEFAULT_CONTENT_DIR);
  }
  return *g_contentPath;
}
void Application::SetContentPath(std::filesystem::path path) { g_contentPath = std::move(path); }

bool Application::ParseFolderOptions(int argc, char** argv, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto take = [&](std::string_view flag, auto setter) -> int {
      std::string_view value;
      const std::string prefix = std::string(flag) + "=";
      if (arg == flag) {
        // The next option is not a folder ("--data-dir --seconds 1"); a folder named like an
        // option is given as "--data-dir=--odd".
        if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) value = argv[++i];
      } else if (arg.starts_with(prefix)) {
        value = arg.substr(prefix.size());
      } else {
        return 0;
      }
      // An empty folder would quietly mean the working directory.
      if (value.empty()) {
        if (error) *error = std::string(flag) + " needs a folder";
        return -1;
      }
      setter(std::filesystem::path(value));
      return 1;
    };
    int r = take("--data-dir", [](std::filesystem::path p) { SetPersistentDataPath(std::move(p)); });
    if (r == 0) r = take("--content", [](std::filesystem::path p) { SetContentPath(std::move(p)); });
    if (r < 0) return false;
  }
  return true;
}

}  // namespace Orv::Engine
