#include "engine/core/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>
#include <random>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace Orv::Engine::Files {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Throw(const char* what, const fs::path& path, int err) {
  throw fs::filesystem_error(what, path, std::error_code(err, std::generic_category()));
}

void Step(std::string_view step, const fs::path& path) {
  if (stepObserver) stepObserver(step, path);
}

// Closes on every way out.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int Release() { return std::exchange(fd, -1); }
};

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

constexpr std::string_view kPartial = ".partial";

// A name no other writer uses: this process, a counter and a random part. The process id comes
// first, so that a sweep can tell whose file it is.
fs::path TemporaryName(const fs::path& path) {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  fs::path temp = path;
  temp += "." + std::to_string(::getpid()) + "-" + std::to_string(salt) + "-" + std::to_string(counter++) +
          std::string(kPartial);
  return temp;
}

// The writer's process id in a temporary file's name; 0 when the name is not one of ours.
pid_t WriterOf(std::string_view name) {
  if (!name.ends_with(kPartial)) return 0;
  name.remove_suffix(kPartial.size());
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return 0;
  name.remove_prefix(dot + 1);
  long long parts[3] = {};
  const char* at = name.data();
  const char* end = name.data() + name.size();
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && (at == end || *at++ != '-')) return 0;
    auto [next, ec] = std::from_chars(at, end, parts[i]);
    if (ec != std::errc() || next == at) return 0;
    at = next;
  }
  if (at != end || parts[0] <= 0 || parts[0] > std::numeric_limits<pid_t>::max()) return 0;
  return static_cast<pid_t>(parts[0]);
}

// A process that exists, even one of another user, may still be writing.
bool Running(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

// The new file is in place by now, so a folder that cannot be flushed is told, not thrown.
void SyncFolder(const fs::path& folder) {
  Step("sync folder", folder);
  Fd dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0 || (::fsync(dir.fd) != 0 && errno != EINVAL && errno != ENOTSUP))
    Log::Warning("Files: the folder " + folder.string() + " could not be flushed to the disk: " +
                 std::error_code(errno, std::generic_category()).message());
}

}  // namespace

std::string ReadRegular(const fs::path& path, std::size_t maxBytes) {
  // Non-blocking open, so that a pipe in the file's place does not wait for a writer.
  Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) Throw("cannot open for reading", path, errno);
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) Throw("cannot read", path, errno);
  if (!S_ISREG(st.st_mode)) Throw("not a regular file", path, EINVAL);
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) Throw("file too large", path, EFBIG);
  std::string content;
  content.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  // The file may change while it is read: never past the cap, whatever it grows to.
  for (;;) {
    if (got == content.size()) {
      if (content.size() >= maxBytes + 1) break;
      content.resize(std::min(maxBytes + 1, std::max<std::size_t>(content.size() * 2, 4096)));
    }
    ssize_t n = ::read(file.fd, content.data() + got, content.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Throw("read failed", path, errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > maxBytes) Throw("file too large", path, EFBIG);
  content.resize(got);
  return content;
}

void ReplaceDurably(const fs::path& path, std::string_view content) {
  fs::path temp;
  Fd out;
  for (int attempt = 0; out.fd < 0; ++attempt) {
    temp = TemporaryName(path);
    out.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out.fd < 0 && (errno != EEXIST || attempt >= 16)) Throw("cannot open for writing", temp, errno);
  }
  Step("create", temp);
  auto fail = [&](const char* what, int err) {
    if (out.fd >= 0) ::close(out.Release());
    std::error_code ignored;
    fs::remove(temp, ignored);
    Throw(what, path, err);
  };
  Step("write", temp);
  if (!WriteAll(out.fd, content)) fail("write failed", errno ? errno : EIO);
  Step("sync file", temp);
  if (::fsync(out.fd) != 0) fail("cannot flush the file to the disk", errno);
  if (::close(out.Release()) != 0) fail("write failed", errno);
  Step("rename", path);
  if (::rename(temp.c_str(), path.c_str()) != 0) fail("cannot replace the file", errno);
  SyncFolder(path.parent_path());
}

int SweepPartialFiles(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const pid_t writer = WriterOf(it->path().filename().native());
    std::error_code statEc;
    if (writer == 0 || !it->is_regular_file(statEc) || it->is_symlink(statEc) || Running(writer)) continue;
    std::error_code removeEc;
    if (fs::remove(it->path(), removeEc)) ++removed;
    else if (removeEc)
      Log::Warning("Files: the unfinished write " + it->path().string() + " cannot be removed: " + removeEc.message());
  }
  if (removed > 0)
    Log::Info("Files: removed " + std::to_string(removed) + " unfinished write" + (removed == 1 ? "" : "s") +
              " left in " + folder.string() + " by games that ended");
  return removed;
}

}  // namespace Orv::Engine::Files
