/*
 * Checks the application's process-wide side: quit requests, the folder options of the command
 * line and the claim on the data folder. A quit is kept by the current world, while the folders
 * outlive a test, so tests that change them hold a FolderGuard. The claim is tested with a forked
 * child playing the first game, and two pipes fix the order of the two processes' steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "tests/support/engine/core/EngineFixtures.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace Orv::Engine;

namespace {
// Restores the process-wide folders that a parse may change.
struct FolderGuard {
  std::filesystem::path data = Application::PersistentDataPath();
  std::filesystem::path content = Application::ContentPath();
  ~FolderGuard() {
    Application::SetPersistentDataPath(data);
    Application::SetContentPath(content);
  }
};

// Puts a program name in front, as argv[0] is not an option. The arguments are taken by value and
// the pointers collected after the insert, because inserting moves the strings; they stay valid
// until the call returns.
bool Parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "vellora");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return Application::ParseFolderOptions(static_cast<int>(argv.size()), argv.data(), &error);
}
}  // namespace

TEST(Application, AQuitBelongsToTheWorldThatAskedAndDoesNotCarryIntoTheNext) {
  Application::Quit();  // no world: nothing to end
  EXPECT_FALSE(Application::QuitRequested());
  {
    World first;
    Application::Quit();
    EXPECT_TRUE(first.QuitRequested());
    EXPECT_TRUE(Application::QuitRequested());
    {
      World inner;  // current while it lives
      // The outer world's request still stands, but the static query answers for the inner world.
      EXPECT_FALSE(Application::QuitRequested());
    }
  }
  World next;
  EXPECT_FALSE(next.QuitRequested());
  EXPECT_FALSE(Application::QuitRequested());
}

TEST(Application, FolderOptionsSetTheFoldersAndRefuseAnEmptyOne) {
  FolderGuard guard;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--data-dir", "/tmp/saves", "--content=/tmp/game", "--seconds", "2"}, error));
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/saves");
  EXPECT_EQ(Application::ContentPath(), "/tmp/game");
  ASSERT_TRUE(Parse({"--data-dir=/tmp/other"}, error));
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/other");

  // In the last case the word after the option starts with dashes and is read as the next option,
  // not as a folder. A name like that has to be given with '='.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--data-dir"}, {"--data-dir="},
                                               {"--content", ""}, {"--data-dir", "--seconds", "0.1"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    error.clear();
    EXPECT_FALSE(Parse(args, error));
    EXPECT_NE(error.find("needs a folder"), std::string::npos) << error;
  }
  // The refused parses have left the folder as the last good one set it.
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/other");
  ASSERT_TRUE(Parse({"--data-dir=--odd"}, error)) << "a folder named like an option, given with '='";
  EXPECT_EQ(Application::PersistentDataPath(), "--odd");
}

// A second running game on the same data folder learns that the folder is taken, for the rest of
// its run, while the first one can write; the lock goes with the process that held it.
TEST(Application, OneRunningGameAtATimeClaimsTheDataFolder) {
  FolderGuard guard;
  Orv::Testing::TempFolder folder;
  // The child reports on the first pipe that its claim is settled, and waits on the second, so it
  // keeps the lock until the parent has tried.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {  // the first game
    Application::SetPersistentDataPath(folder.path());
    char answer = Application::ClaimPersistentData() ? 'y' : 'n';
    (void)!write(ready[1], &answer, 1);
    char done;
    (void)!read(release[0], &done, 1);
    // Ends the child at once, without running the test framework's remaining tests or exit
    // handlers in the copied process.
    _exit(0);
  }
  char answer = 0;
  // Blocks until the child has made its claim; without this wait the parent could claim the folder
  // first.
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y');

  Application::SetPersistentDataPath(folder.path());
  std::string error;
  EXPECT_FALSE(Application::ClaimPersistentData(&error));
  EXPECT_NE(error.find("another running game (process " + std::to_string(first) + ") is using the data folder " +
                       folder.path().string()),
            std::string::npos)
      << error;

  (void)!write(release[1], "x", 1);
  int status = 0;
  // Waits until the child has ended and its lock is released, so the refusal that follows comes
  // from the remembered answer and not from a lock still held.
  waitpid(first, &status, 0);
  EXPECT_FALSE(Application::ClaimPersistentData()) << "still refused for this run with that folder";
  // Moving to another folder and back drops the remembered refusal, so the next claim tries the
  // lock anew.
  Application::SetPersistentDataPath(folder.path() / "other");
  Application::SetPersistentDataPath(folder.path());
  EXPECT_TRUE(Application::ClaimPersistentData()) << "free again once the first game ended";
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}
