#include "engine/core/Application.h"

#include <cstdlib>
#include <optional>

namespace Orv::Engine {

namespace {
std::optional<std::filesystem::path> g_dataPath;
std::optional<std::filesystem::path> g_contentPath;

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
void Application::SetPersistentDataPath(std::filesystem::path path) { g_dataPath = std::move(path); }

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
        if (i + 1 < argc) value = argv[++i];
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
