#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "tests/support/engine/core/EngineFixtures.h"

using namespace Orv::Engine;
namespace fs = std::filesystem;

namespace {

// A writer in a process of its own that stops inside its write: at the step "write" it tells
// the test, then either dies there (a crash or a kill) or waits until the test lets it finish.
struct Writer {
  pid_t pid = -1;
  int ready[2] = {-1, -1};
  int release[2] = {-1, -1};

  Writer(const fs::path& file, bool dies) {
    EXPECT_EQ(pipe(ready), 0);
    EXPECT_EQ(pipe(release), 0);
    pid = fork();
    if (pid != 0) return;
    Files::stepObserver = [&](std::string_view step, const fs::path&) {
      if (step != "write") return;
      (void)!write(ready[1], "x", 1);
      if (dies) _exit(0);
      char go;
      (void)!read(release[0], &go, 1);
    };
    Files::ReplaceDurably(file, "whole");
    _exit(0);
  }
  void WaitUntilWriting() {
    char x;
    EXPECT_EQ(read(ready[0], &x, 1), 1);
  }
  void Finish() {
    (void)!write(release[1], "x", 1);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  ~Writer() {
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
  }
};

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory()) names.push_back(fs::relative(entry.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Claiming the data folder removes what writes of ended games left, in subfolders too, and
// leaves a running writer's temporary file, and files not made by the game, alone.
TEST(Files, ClaimingTheFolderSweepsUnfinishedWritesOfEndedGamesOnly) {
  const fs::path before = Application::PersistentDataPath();
  Orv::Testing::TempFolder folder;
  fs::create_directories(folder.path() / "Save");
  {
    Writer dead(folder.path() / "Save" / "saveslot1.sav", true);
    dead.WaitUntilWriting();
    waitpid(dead.pid, nullptr, 0);
  }
  Writer running(folder.path() / "settings.txt", false);
  running.WaitUntilWriting();
  for (const char* other : {"notes.partial", "Save/saveslot2.sav.x-1-2.partial"})
    Files::ReplaceDurably(folder.path() / other, "");
  ASSERT_EQ(Names(folder.path()).size(), 4u);

  Application::SetPersistentDataPath(folder.path());
  ASSERT_TRUE(Application::ClaimPersistentData());
  auto left = Names(folder.path());
  ASSERT_EQ(left.size(), 4u) << "the lock file came, the dead writer's file went";
  EXPECT_EQ(left[0], "Save/saveslot2.sav.x-1-2.partial");
  EXPECT_EQ(left[1], "notes.partial");
  EXPECT_TRUE(left[2].starts_with("settings.txt." + std::to_string(running.pid) + "-")) << left[2];
  EXPECT_EQ(left[3], Application::kLockFileName);

  running.Finish();
  EXPECT_EQ(Files::ReadRegular(folder.path() / "settings.txt", 64), "whole") << "the running writer finished its file";
  Application::SetPersistentDataPath(before);
}
